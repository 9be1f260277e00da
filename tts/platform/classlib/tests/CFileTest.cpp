// CFile on real files, on both platforms: reading in pieces, and opens that
// fail without raising.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CFileTestSupport.h"

namespace {

TEST(CFileTest, ReadsAWholeFileInPieces) {
  std::string content;
  for (int i = 0; i < 5000; ++i) content += static_cast<char>(i * 7);
  TempFile temp(content);
  ASSERT_STRNE(temp.path(), "");
  for (UINT flags :
       {UINT(CFile::modeRead), UINT(CFile::modeRead | CFile::shareDenyNone)}) {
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
  EXPECT_FALSE(file.Open(MissingFilePath().c_str(), CFile::modeRead));
  EXPECT_FALSE(file.Open(FolderPath().c_str(), CFile::modeRead));
  EXPECT_FALSE(file.Open(nullptr, CFile::modeRead));
  EXPECT_FALSE(file.Open(temp.path(), 0x1));  // write access: not offered
  // The object stays usable after failed opens.
  EXPECT_TRUE(file.Open(temp.path(), CFile::modeRead));
}

}  // namespace
