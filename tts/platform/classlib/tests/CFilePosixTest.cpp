// CFile on POSIX: the share modes among the openers of the process, and
// errors of the system raising CFileException with errno.
#include <gtest/gtest.h>
#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "CFileTestSupport.h"
#include "posix/Kernel32.h"
#include "posix/WinError.h"

namespace {

TEST(CFilePosixTest, ShareModesAmongTheOpenersOfTheProcess) {
  TempFile temp("shared");
  const std::string link = std::string(temp.path()) + ".link";
  ASSERT_EQ(0, ::link(temp.path(), link.c_str()));
  const UINT kAlone = CFile::modeRead;
  const UINT kShared = CFile::modeRead | CFile::shareDenyNone;
  struct Case {
    UINT held;    // flags of the file already open
    UINT second;  // flags of the second open
    bool opens;   // whether the second open succeeds
  };
  for (const Case& c :
       {Case{kAlone, kAlone, false}, Case{kAlone, kShared, false},
        Case{kShared, kAlone, false}, Case{kShared, kShared, true}}) {
    SCOPED_TRACE(::testing::Message() << c.held << " then " << c.second);
    CFile held;
    ASSERT_TRUE(held.Open(temp.path(), c.held));
    for (const char* name : {temp.path(), link.c_str()}) {  // one file
      CFile second;
      SetLastError(0);
      EXPECT_EQ(c.opens ? TRUE : FALSE, second.Open(name, c.second));
      if (!c.opens) {
        EXPECT_EQ(DWORD(ERROR_SHARING_VIOLATION), GetLastError());
      }
    }
    held.Close();
    CFile after;
    EXPECT_TRUE(after.Open(temp.path(), c.second));  // free again
  }
  std::remove(link.c_str());
}

TEST(CFilePosixTest, ErrorsOfTheSystemRaiseCFileException) {
  CFile file;
  char buffer[16];
  EXPECT_EQ(CaughtOsError([&] { file.Read(buffer, 16); }), EBADF);
  EXPECT_EQ(CaughtOsError([&] { file.GetLength(); }), EBADF);
  // Reading the process's own memory at address 0 fails with EIO.
  ASSERT_TRUE(file.Open("/proc/self/mem", CFile::modeRead));
  EXPECT_EQ(CaughtOsError([&] { file.Read(buffer, 16); }), EIO);
  file.Close();
}

}  // namespace
