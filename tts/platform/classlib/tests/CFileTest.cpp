// CFile on real files: reading, a missing file, and errors of the system.
#include <gtest/gtest.h>
#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "classlib/CFile.h"
#include "posix/WinError.h"

namespace {

// A temporary file holding `content`, removed on destruction.
class TempFile {
 public:
  explicit TempFile(const std::string& content) {
    char name[] = "/tmp/classlib_cfile_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return;
    path_ = name;
    const ssize_t n = write(fd, content.data(), content.size());
    close(fd);
    if (n != static_cast<ssize_t>(content.size())) path_.clear();
  }
  ~TempFile() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

// The OS error code of the CFileException that `action` raises, or 0.
template <class Action>
LONG CaughtOsError(Action action) {
  try {
    action();
  } catch (CFileException* e) {
    const LONG error = e->m_lOsError;
    e->Delete();
    return error;
  }
  return 0;
}

TEST(CFileTest, ReadsAWholeFileInPieces) {
  std::string content;
  for (int i = 0; i < 5000; ++i) content += static_cast<char>(i * 7);
  TempFile temp(content);
  for (UINT flags : {UINT(CFile::modeRead),
                     UINT(CFile::modeRead | CFile::shareDenyNone)}) {
    CFile file;
    ASSERT_TRUE(file.Open(temp.path(), flags));
    EXPECT_FALSE(file.Open(temp.path(), flags));  // already open
    EXPECT_EQ(file.GetLength(), 5000u);
    std::vector<char> buffer(4096);
    EXPECT_EQ(file.Read(buffer.data(), 46), 46u);
    EXPECT_EQ(std::string(buffer.data(), 46), content.substr(0, 46));
    EXPECT_EQ(file.Read(buffer.data(), 4096), 4096u);
    EXPECT_EQ(file.Read(buffer.data(), 4096), 5000u - 46 - 4096);
    EXPECT_EQ(std::string(buffer.data(), 5000 - 46 - 4096),
              content.substr(46 + 4096));
    EXPECT_EQ(file.Read(buffer.data(), 4096), 0u);  // end of file
    EXPECT_EQ(file.Read(nullptr, 0), 0u);
    file.Close();
    file.Close();  // closing a closed file does nothing
  }
  CFile empty;
  TempFile none("");
  ASSERT_TRUE(empty.Open(none.path(), CFile::modeRead));
  EXPECT_EQ(empty.GetLength(), 0u);
  char byte;
  EXPECT_EQ(empty.Read(&byte, 1), 0u);
}

TEST(CFileTest, OpenAnswersFalseWithoutRaising) {
  TempFile temp("x");
  CFile file;
  EXPECT_FALSE(file.Open("/nonexistent-dir/Temp.wav", CFile::modeRead));
  EXPECT_FALSE(file.Open("/tmp", CFile::modeRead));  // a directory
  EXPECT_FALSE(file.Open(nullptr, CFile::modeRead));
  EXPECT_FALSE(file.Open(temp.path(), 0x1));  // write access: not offered
  // The object stays usable after failed opens.
  EXPECT_TRUE(file.Open(temp.path(), CFile::modeRead));
}

TEST(CFileTest, ShareModesAmongTheOpenersOfTheProcess) {
  TempFile temp("shared");
  const std::string link = std::string(temp.path()) + ".link";
  ASSERT_EQ(0, ::link(temp.path(), link.c_str()));
  const UINT kAlone = CFile::modeRead;
  const UINT kShared = CFile::modeRead | CFile::shareDenyNone;
  struct Case {
    UINT held;     // flags of the file already open
    UINT second;   // flags of the second open
    bool opens;    // whether the second open succeeds
  };
  for (const Case& c : {Case{kAlone, kAlone, false}, Case{kAlone, kShared, false},
                        Case{kShared, kAlone, false}, Case{kShared, kShared, true}}) {
    SCOPED_TRACE(::testing::Message() << c.held << " then " << c.second);
    CFile held;
    ASSERT_TRUE(held.Open(temp.path(), c.held));
    for (const char* name : {temp.path(), link.c_str()}) {  // one file
      CFile second;
      SetLastError(0);
      EXPECT_EQ(c.opens ? TRUE : FALSE, second.Open(name, c.second));
      if (!c.opens) EXPECT_EQ(DWORD(ERROR_SHARING_VIOLATION), GetLastError());
    }
    held.Close();
    CFile after;
    EXPECT_TRUE(after.Open(temp.path(), c.second));  // free again
  }
  std::remove(link.c_str());
}

TEST(CFileTest, ErrorsOfTheSystemRaiseCFileException) {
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
