// The files that requests of this process hold (CWaveFileLock), each under
// the name it was locked by. While a name is held, the file stream and CFile
// reach only the held file itself through that name: when someone removes
// the name, replaces it, or puts a symbolic link, FIFO or other file in its
// place between the lock and the last read, the open fails instead of
// reaching another file. One table for the whole process; other processes
// are not seen (they wait for the lock).
#ifndef QUELMARA_PLATFORM_POSIX_HELDFILES_H_
#define QUELMARA_PLATFORM_POSIX_HELDFILES_H_

struct stat;

namespace quelmara_platform {

// Records that the open descriptor `fd` holds the file of the name `path`,
// until ForgetHeldFile(fd). False, recording nothing, when `path` no longer
// names the file of `fd` (someone removed or replaced it) or either cannot
// be examined. Thread-safe.
bool NoteHeldFile(const char* path, int fd);

// Forgets the record of `fd`, if any. REQUIRES: `fd` is still open (call it
// before closing, so that the number is not reused meanwhile).
void ForgetHeldFile(int fd);

// True while `path` (compared as the same string) is held. An opener of a
// held name must not create a file (the held one is gone when the name is
// missing) nor follow a symbolic link (O_NOFOLLOW), and must not block on a
// FIFO or device (O_NONBLOCK) before CheckHeldFile has seen the file.
bool IsHeldName(const char* path);

// Checks the file that an open of the name `path` just gave, whose fstat is
// `opened`: true when `path` is not held, or when it is the held file (same
// device and inode, a regular file). Else false with errno set: EINVAL for
// a file that is not regular, ESTALE for another file than the held one.
bool CheckHeldFile(const char* path, const struct stat& opened);

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_HELDFILES_H_
