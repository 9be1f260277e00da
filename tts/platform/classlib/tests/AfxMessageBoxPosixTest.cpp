// AfxMessageBox on POSIX: one line on standard error, answered at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "classlib/AfxMessageBox.h"

namespace {

std::string ExecutablePath() {
  char path[4096];
  // readlink adds no terminator, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

TEST(AfxMessageBoxPosixTest, WritesOneLineAndAnswersOk) {
  const std::string caption = ExecutablePath();
  ASSERT_FALSE(caption.empty());
  struct Case {
    const char* text;
    UINT type;
    std::string line;
  };
  // Each line break becomes one space, so "\r\n" leaves two at the end; a null text prints like an
  // empty one.
  const Case cases[] = {
      {"Error to enumerate voices", MB_OK, "Error to enumerate voices"},
      {"two\nlines\r\n", MB_OK | MB_ICONEXCLAMATION, "two lines  "},
      {"", MB_OK, ""},
      {nullptr, MB_OK, ""},
  };
  for (const Case& c : cases) {
    // Capturing starts before the call and ends when the text is fetched, so each case sees only
    // its own output.
    testing::internal::CaptureStderr();
    const int answer = AfxMessageBox(c.text, c.type);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              caption + ": " + c.line + "\n");
    EXPECT_EQ(answer, IDOK);
  }
}

}  // namespace
