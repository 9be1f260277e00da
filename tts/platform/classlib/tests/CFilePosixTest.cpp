// CFile on POSIX: errors of the system raise CFileException with errno.
#include <gtest/gtest.h>
#include <errno.h>

#include "CFileTestSupport.h"

namespace {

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
