// The POSIX code page against Windows-1252 as Wine converts it: the file
// that codepage_dump.exe wrote under Wine (CodePageDump.cpp), named by the
// environment variable QUELMARA_CP1252_DUMP, holds the byte of every UTF-16
// unit and the unit of every byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "posix/CodePage.h"

namespace {

const size_t kUnits = 0x10000;
const size_t kBytes = 0x100;

class CodePageConformanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("QUELMARA_CP1252_DUMP");
    ASSERT_NE(nullptr, path) << "QUELMARA_CP1252_DUMP not set";
    std::ifstream in(path, std::ios::binary);
    dump_.assign(std::istreambuf_iterator<char>(in),
                 std::istreambuf_iterator<char>());
    ASSERT_EQ(kUnits + 2 * kBytes, dump_.size()) << path;
  }

  std::vector<unsigned char> dump_;  // Wine's answers
};

// Lists at most the first 20 differences, then how many there were.
class Differences {
 public:
  void Add(const char* line) {
    if (++count_ <= 20) text_ += std::string(line) + "\n";
  }
  int count() const { return count_; }
  std::string text() const { return text_; }

 private:
  int count_ = 0;
  std::string text_;
};

TEST_F(CodePageConformanceTest, EveryUnitNarrowsToWinesByte) {
  Differences differences;
  for (size_t unit = 0; unit < kUnits; ++unit) {
    const char16_t wide = static_cast<char16_t>(unit);
    char narrow = 0;
    ASSERT_EQ(1, WideCharToMultiByte(CP_ACP, 0, &wide, 1, &narrow, 1, nullptr,
                                     nullptr));
    const unsigned char ours = static_cast<unsigned char>(narrow);
    if (ours != dump_[unit]) {
      char line[64];
      std::snprintf(line, sizeof line, "U+%04zX: 0x%02X here, 0x%02X in Wine",
                    unit, ours, dump_[unit]);
      differences.Add(line);
    }
  }
  EXPECT_EQ(0, differences.count()) << differences.text();
}

TEST_F(CodePageConformanceTest, EveryByteWidensToWinesUnit) {
  Differences differences;
  for (size_t byte = 0; byte < kBytes; ++byte) {
    const char narrow = static_cast<char>(byte);
    char16_t wide = 0;
    ASSERT_EQ(1, MultiByteToWideChar(CP_ACP, 0, &narrow, 1, &wide, 1));
    const unsigned wine =
        dump_[kUnits + 2 * byte] | dump_[kUnits + 2 * byte + 1] << 8;
    if (wide != wine) {
      char line[64];
      std::snprintf(line, sizeof line, "0x%02zX: U+%04X here, U+%04X in Wine",
                    byte, static_cast<unsigned>(wide), wine);
      differences.Add(line);
    }
  }
  EXPECT_EQ(0, differences.count()) << differences.text();
}

}  // namespace
