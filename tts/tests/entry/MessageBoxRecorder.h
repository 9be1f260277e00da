// Records the message boxes of the class library in place of showing them:
// the test programs that link MessageBoxRecorder.cpp replace the platform's
// own box (classlib::ShowMessageBox) with it, so that text, caption and type
// reach the test exactly as they would reach MessageBoxA.
#ifndef QUELMARA_TTS_TESTS_ENTRY_MESSAGEBOXRECORDER_H_
#define QUELMARA_TTS_TESTS_ENTRY_MESSAGEBOXRECORDER_H_

#include <functional>
#include <string>
#include <vector>

#include "SpeechPlatform.h"

namespace entry_test {

// One box as the class library asked for it.
struct MessageBox {
  std::string text;
  std::string caption;
  UINT type;
};

// The boxes shown since the last ClearMessageBoxes, oldest first.
std::vector<MessageBox> MessageBoxes();
// Forgets the boxes shown so far.
void ClearMessageBoxes();
// Runs `action` inside every box shown from now on, as if the user took
// that long to press OK; an empty action turns it off.
void WhileBoxIsShown(std::function<void()> action);

}  // namespace entry_test

#endif  // QUELMARA_TTS_TESTS_ENTRY_MESSAGEBOXRECORDER_H_
