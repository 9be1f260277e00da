// CFile on Windows: whom each open mode lets open the file as well, and
// errors of the system raising CFileException with the Win32 error code.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "CFileTestSupport.h"

namespace {

// Opens `path` for writing as another opener would, sharing `share`.
HANDLE OpenWriter(const char* path, DWORD share) {
  return CreateFileA(path, GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

TEST(CFileWin32Test, ModeReadSharesWithNoOneShareDenyNoneWithEveryone) {
  TempFile temp("data");
  ASSERT_STRNE(temp.path(), "");
  {
    CFile file;
    ASSERT_TRUE(file.Open(temp.path(), CFile::modeRead));
    CFile other;
    EXPECT_FALSE(
        other.Open(temp.path(), CFile::modeRead | CFile::shareDenyNone));
    EXPECT_EQ(OpenWriter(temp.path(), kShareAll), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  }
  {
    CFile file;
    ASSERT_TRUE(file.Open(temp.path(), CFile::modeRead | CFile::shareDenyNone));
    const HANDLE writer = OpenWriter(temp.path(), kShareAll);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE);
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    CFile other;
    EXPECT_TRUE(
        other.Open(temp.path(), CFile::modeRead | CFile::shareDenyNone));
  }
  // A file that a writer still holds, sharing it for reading only: modeRead
  // may not open it, shareDenyNone may.
  const HANDLE writer = OpenWriter(temp.path(), FILE_SHARE_READ);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  CFile file;
  EXPECT_FALSE(file.Open(temp.path(), CFile::modeRead));
  EXPECT_TRUE(file.Open(temp.path(), CFile::modeRead | CFile::shareDenyNone));
  file.Close();
  CloseHandle(writer);
}

TEST(CFileWin32Test, ErrorsOfTheSystemRaiseCFileException) {
  CFile file;
  char buffer[16];
  EXPECT_EQ(CaughtOsError([&] { file.Read(buffer, 16); }),
            ERROR_INVALID_HANDLE);
  EXPECT_EQ(CaughtOsError([&] { file.GetLength(); }), ERROR_INVALID_HANDLE);
  // Reading a pipe whose writer has gone fails.
  const std::string pipe =
      "\\\\.\\pipe\\classlib_cfile_" + std::to_string(GetCurrentProcessId());
  const HANDLE server =
      CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1,
                       4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(file.Open(pipe.c_str(), CFile::modeRead));
  CloseHandle(server);
  EXPECT_EQ(CaughtOsError([&] { file.Read(buffer, 16); }), ERROR_BROKEN_PIPE);
  file.Close();
}

}  // namespace
