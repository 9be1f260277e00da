// The bounded wait for a file lock that another open file holds.
#include "posix/FileLockWait.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using quelmara_platform::LockFileWithin;
using std::chrono::milliseconds;

// The threads of this process.
int Threads() {
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return -1;
  int count = 0;
  while (dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(tasks);
  return count;
}

class FileLockWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char path[] = "/tmp/quelmara_lock_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    path_ = path;
    // Two open files of it: flock keeps them apart even in one process.
    holder_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    waiter_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder_, 0);
    ASSERT_GE(waiter_, 0);
    ASSERT_EQ(0, ::flock(holder_, LOCK_EX));
  }
  void TearDown() override {
    ::close(holder_);
    ::close(waiter_);
    ::unlink(path_.c_str());
  }

  std::string path_;
  int holder_ = -1;  // holds the lock at the start
  int waiter_ = -1;  // waits for it
};

// Still held at the bound: the wait ends then, leaves no thread behind and
// no lock on the waiting file, which gets the lock once it is free.
TEST_F(FileLockWaitTest, HeldPastTheBoundEndsTheWait) {
  const int threads = Threads();
  for (long bound : {0L, 300L}) {
    SCOPED_TRACE(bound);
    const auto start = Clock::now();
    EXPECT_EQ(EWOULDBLOCK, LockFileWithin(waiter_, bound));
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, milliseconds(bound));
    EXPECT_LT(waited, milliseconds(bound + 3000));
    EXPECT_EQ(threads, Threads());
  }
  ASSERT_EQ(0, ::flock(holder_, LOCK_UN));
  EXPECT_EQ(0, LockFileWithin(waiter_, 0));
  EXPECT_NE(0, ::flock(holder_, LOCK_EX | LOCK_NB));
}

// Let go of during the wait: the waiter has the lock at once.
TEST_F(FileLockWaitTest, ReleaseDuringTheWaitGivesTheLock) {
  std::thread release([this] {
    std::this_thread::sleep_for(milliseconds(300));
    ::flock(holder_, LOCK_UN);
  });
  const auto start = Clock::now();
  EXPECT_EQ(0, LockFileWithin(waiter_, 20000));
  const auto waited = Clock::now() - start;
  release.join();
  EXPECT_GE(waited, milliseconds(300));
  EXPECT_LT(waited, milliseconds(3000));
  EXPECT_NE(0, ::flock(holder_, LOCK_EX | LOCK_NB));
}

}  // namespace
