#include "FileShareTable.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace quelmara_platform {
namespace {

// One open file of the process, as recorded.
struct Opener {
  dev_t device;     // file system of the file
  ino_t inode;      // the file on it
  int fd;           // the descriptor that holds it
  unsigned access;  // FileShareBits it uses
  unsigned share;   // FileShareBits it grants others
};

// The table and its guard. Never destroyed: a request may still run on
// another thread while the process exits.
struct Table {
  std::mutex mutex;
  std::vector<Opener> openers;
};

Table& TheTable() {
  static Table& table = *new Table;
  return table;
}

// Windows' rule: each side's access must be granted by the other's share.
bool Compatible(const Opener& held, unsigned access, unsigned share) {
  return (access & ~held.share) == 0 && (held.access & ~share) == 0;
}

}  // namespace

bool AcquireFileShare(int fd, unsigned access, unsigned share) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (const Opener& held : table.openers) {
    if (held.device == st.st_dev && held.inode == st.st_ino &&
        !Compatible(held, access, share))
      return false;
  }
  table.openers.push_back({st.st_dev, st.st_ino, fd, access, share});
  return true;
}

void ReleaseFileShare(int fd) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.openers.erase(
      std::remove_if(table.openers.begin(), table.openers.end(),
                     [fd](const Opener& held) { return held.fd == fd; }),
      table.openers.end());
}

}  // namespace quelmara_platform
