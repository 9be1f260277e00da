// AfxMessageBox on Windows: MessageBoxA without owner, the executable's
// full path as caption, the exclamation mark added to a type without icon.
// The program's MessageBoxA import is pointed at a recorder, so no box
// waits for a user.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "MessageBoxCapture.h"
#include "classlib/AfxMessageBox.h"

namespace {

std::string ExecutablePath() {
  char path[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

TEST(AfxMessageBoxWin32Test, ShowsTheTextWithTheExecutableAsCaption) {
  ASSERT_TRUE(CaptureMessageBoxes(GetModuleHandleA(nullptr)));
  TakeCapturedBoxes();
  const std::string caption = ExecutablePath();
  struct Case {
    const char* text;
    UINT type;
    std::string shown;
    UINT shownType;
  };
  const Case cases[] = {
      {"Error to enumerate voices", MB_OK, "Error to enumerate voices",
       MB_OK | MB_ICONEXCLAMATION},
      {"two\nlines", MB_OK | MB_ICONHAND, "two\nlines", MB_OK | MB_ICONHAND},
      {"", MB_OKCANCEL, "", MB_OKCANCEL | MB_ICONEXCLAMATION},
      {nullptr, MB_OK, "", MB_OK | MB_ICONEXCLAMATION},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AfxMessageBox(c.text, c.type), IDOK);
    const std::vector<CapturedBox> boxes = TakeCapturedBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.shown;
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].text, c.shown);
    EXPECT_EQ(boxes[0].caption, caption);
    EXPECT_EQ(boxes[0].type, c.shownType) << c.shown;
  }
}

}  // namespace
