#include "FileLockWait.h"

#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <time.h>

namespace quelmara_platform {
namespace {

// Stack of the waiting thread: it makes one system call.
constexpr size_t kWaiterStackBytes = 64 * 1024;

// What the waiting thread works on and answers.
struct Wait {
  int fd;     // the file to lock
  int error;  // 0 once locked, else the errno of the failure
};

// The waiting thread: a blocking flock, which only a signal ends early.
// Cancellation is asynchronous around it, so that pthread_cancel ends the
// wait at once; should the cancellation come just after the lock was
// taken, closing the file lets go of it again.
void* WaitForLock(void* argument) {
  Wait* wait = static_cast<Wait*>(argument);
  int previous;
  ::pthread_setcanceltype(PTHREAD_CANCEL_ASYNCHRONOUS, &previous);
  int locked;
  do {
    locked = ::flock(wait->fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  ::pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &previous);
  wait->error = locked == 0 ? 0 : errno;
  return nullptr;
}

// The monotonic clock `milliseconds` from now.
struct timespec MonotonicIn(long milliseconds) {
  struct timespec at;
  ::clock_gettime(CLOCK_MONOTONIC, &at);
  at.tv_sec += milliseconds / 1000;
  at.tv_nsec += (milliseconds % 1000) * 1000000L;
  if (at.tv_nsec >= 1000000000L) {
    at.tv_sec += 1;
    at.tv_nsec -= 1000000000L;
  }
  return at;
}

// Starts WaitForLock on `wait` with every signal blocked (none of the
// host's signals is ever handled on it). 0, or the error.
int StartWaiter(Wait* wait, pthread_t* thread) {
  pthread_attr_t attributes;
  int error = ::pthread_attr_init(&attributes);
  if (error != 0) return error;
  ::pthread_attr_setstacksize(&attributes, kWaiterStackBytes);
  sigset_t all;
  sigset_t previous;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &previous);
  error = ::pthread_create(thread, &attributes, WaitForLock, wait);
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  ::pthread_attr_destroy(&attributes);
  return error;
}

}  // namespace

int LockFileWithin(int fd, long milliseconds) {
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return 0;
  if (errno != EWOULDBLOCK) return errno;
  if (milliseconds <= 0) return EWOULDBLOCK;

  // Held by another: a thread of its own waits in the kernel, and this one
  // waits for that thread, until the bound.
  const struct timespec deadline = MonotonicIn(milliseconds);
  Wait wait = {fd, EWOULDBLOCK};
  pthread_t thread;
  const int started = StartWaiter(&wait, &thread);
  if (started != 0) return started;
  void* result = nullptr;
  if (::pthread_clockjoin_np(thread, &result, CLOCK_MONOTONIC, &deadline) !=
      0) {
    ::pthread_cancel(thread);
    ::pthread_join(thread, &result);
  }
  return result == PTHREAD_CANCELED ? EWOULDBLOCK : wait.error;
}

}  // namespace quelmara_platform
