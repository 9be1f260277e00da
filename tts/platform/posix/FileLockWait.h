// An exclusive advisory lock (flock) on an open file, taken with a bound on
// the wait for another holder.
#ifndef QUELMARA_PLATFORM_POSIX_FILELOCKWAIT_H_
#define QUELMARA_PLATFORM_POSIX_FILELOCKWAIT_H_

namespace quelmara_platform {

// Takes an exclusive flock on the open file `fd`, waiting while another
// open file of it holds a lock, `milliseconds` at most. 0 once locked;
// EWOULDBLOCK when it is still held by another after the wait; another
// errno when locking fails (EAGAIN: no thread to wait on could be started).
// The wait blocks in the kernel (on a thread of its own, ended at the
// bound), so that a waiter gets the lock as soon as the holder lets go,
// not at its next look: a holder that asks again soon after does not keep
// it from the waiter.
int LockFileWithin(int fd, long milliseconds);

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_FILELOCKWAIT_H_
