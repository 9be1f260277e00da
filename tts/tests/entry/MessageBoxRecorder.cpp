/*
 * Each box is appended to a list under one mutex and answered with IDOK, after running the action,
 * if one is set, on the thread that asked for the box.
 */
#include "MessageBoxRecorder.h"

#include <mutex>

#include "classlib/ShowMessageBox.h"

namespace entry_test {
namespace {

std::mutex g_mutex;

std::vector<MessageBox>& Boxes() {
  static std::vector<MessageBox> boxes;
  return boxes;
}

std::function<void()>& Action() {
  static std::function<void()> action;
  return action;
}

}  // namespace

std::vector<MessageBox> MessageBoxes() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return Boxes();
}

void ClearMessageBoxes() {
  std::lock_guard<std::mutex> lock(g_mutex);
  Boxes().clear();
}

void WhileBoxIsShown(std::function<void()> action) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Action() = std::move(action);
}

}  // namespace entry_test

// Defined here, the platform library's own version is not linked in.
namespace classlib {

int ShowMessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  std::function<void()> action;
  {
    std::lock_guard<std::mutex> lock(entry_test::g_mutex);
    entry_test::Boxes().push_back(entry_test::MessageBox{text, caption, type});
    action = entry_test::Action();
  }
  // Runs a copy with the mutex released: the action may wait for another thread that shows a box
  // itself, which would otherwise block on the lock.
  if (action) action();
  return IDOK;
}

}  // namespace classlib
