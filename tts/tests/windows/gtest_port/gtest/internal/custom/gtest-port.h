// GoogleTest's place for platform customisations, found before its own empty
// one by the Windows test programs: mingw-w64's compiler with the win32
// thread model has no std::mutex, and GoogleTest's Notification, the only
// part of it that needs one, is given here on an atomic flag instead.
// Notification serves GoogleTest's tests of its own threads; these programs
// create none.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_GTEST_PORT_H_
#define QUELMARA_TTS_TESTS_WINDOWS_GTEST_PORT_H_

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

// Lets threads wait until a controller thread notifies them.
class Notification {
 public:
  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  // Releases every waiting thread, and every later one.
  void Notify() { m_notified.store(true, std::memory_order_release); }
  // Returns once Notify has been called; spins until then.
  void WaitForNotification() {
    while (!m_notified.load(std::memory_order_acquire)) {
    }
  }

 private:
  std::atomic<bool> m_notified{false};  // Notify was called
};

}  // namespace internal
}  // namespace testing

#endif  // QUELMARA_TTS_TESTS_WINDOWS_GTEST_PORT_H_
