// The sharing rules of Windows files for the files this process opens
// through the stand-ins (the file stream and CFile): one table for the whole
// process, keyed by the file's device and inode, so that two names of the
// same file (hard links) count as one file. Other processes are not seen.
#ifndef QUELMARA_PLATFORM_POSIX_FILESHARETABLE_H_
#define QUELMARA_PLATFORM_POSIX_FILESHARETABLE_H_

namespace quelmara_platform {

// Bits of what an opener does with a file and of what it lets others do.
enum FileShareBits : unsigned {
  kFileShareNone = 0,
  kFileShareRead = 1,
  kFileShareWrite = 2,
};

// Records that the open descriptor `fd` uses its file for `access` and lets
// later openers use it for `share` (both FileShareBits). As on Windows the
// open conflicts, and nothing is recorded, when its access is not shared by
// an opener already recorded for the file, or when its own share mode does
// not allow that opener's access. False on a conflict or when `fd` cannot be
// examined. Thread-safe.
bool AcquireFileShare(int fd, unsigned access, unsigned share);

// Forgets the record of `fd`, if any. REQUIRES: `fd` is still open (call it
// before closing, so that the number is not reused meanwhile).
void ReleaseFileShare(int fd);

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_FILESHARETABLE_H_
