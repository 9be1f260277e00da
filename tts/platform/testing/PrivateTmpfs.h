// A small memory file system for the tests of a full disk.
#ifndef QUELMARA_PLATFORM_TESTING_PRIVATETMPFS_H_
#define QUELMARA_PLATFORM_TESTING_PRIVATETMPFS_H_

#include <sched.h>
#include <sys/mount.h>

#include <cstddef>
#include <string>

namespace platform_test {

// Mounts a memory file system of `bytes` bytes (rounded up to whole pages)
// on `dir`, in a mount namespace of this process's own, so that no other
// process sees it and it goes with the process. Meant for a child process
// (a death test) that runs as root. False where that is not allowed.
inline bool MountPrivateTmpfs(const std::string& dir, size_t bytes) {
  const std::string size = "size=" + std::to_string(bytes);
  return ::unshare(CLONE_NEWNS) == 0 &&
         ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("quelmara", dir.c_str(), "tmpfs", 0, size.c_str()) == 0;
}

}  // namespace platform_test

#endif  // QUELMARA_PLATFORM_TESTING_PRIVATETMPFS_H_
