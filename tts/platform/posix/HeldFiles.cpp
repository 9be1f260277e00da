#include "HeldFiles.h"

#include <errno.h>
#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace quelmara_platform {
namespace {

// One held file, as recorded.
struct Held {
  std::string path;  // the name it was locked by
  dev_t device;      // file system of the file
  ino_t inode;       // the file on it
  int fd;            // the descriptor that holds it
};

// The table and its guard. Never destroyed: a request may still run on
// another thread while the process exits.
struct Table {
  std::mutex mutex;
  std::vector<Held> held;
};

Table& TheTable() {
  static Table& table = *new Table;
  return table;
}

// The record for `path`, or null. REQUIRES: the table's mutex is held.
const Held* Find(const Table& table, const char* path) {
  for (const Held& held : table.held) {
    if (held.path == path) return &held;
  }
  return nullptr;
}

}  // namespace

bool NoteHeldFile(const char* path, int fd) {
  struct stat st;
  struct stat named;
  if (path == nullptr || ::fstat(fd, &st) != 0 || ::lstat(path, &named) != 0 ||
      st.st_dev != named.st_dev || st.st_ino != named.st_ino)
    return false;
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.held.push_back({path, st.st_dev, st.st_ino, fd});
  return true;
}

void ForgetHeldFile(int fd) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.held.erase(
      std::remove_if(table.held.begin(), table.held.end(),
                     [fd](const Held& held) { return held.fd == fd; }),
      table.held.end());
}

bool IsHeldName(const char* path) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  return Find(table, path) != nullptr;
}

bool CheckHeldFile(const char* path, const struct stat& opened) {
  dev_t device;
  ino_t inode;
  {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    const Held* held = Find(table, path);
    if (held == nullptr) return true;
    device = held->device;
    inode = held->inode;
  }
  if (!S_ISREG(opened.st_mode)) {
    errno = EINVAL;
    return false;
  }
  if (opened.st_dev != device || opened.st_ino != inode) {
    errno = ESTALE;
    return false;
  }
  return true;
}

}  // namespace quelmara_platform
