// The write system calls of the running process, for the tests and the
// benchmark that count how many writes the file stream makes.
#ifndef QUELMARA_PLATFORM_TESTING_WRITECALLS_H_
#define QUELMARA_PLATFORM_TESTING_WRITECALLS_H_

#include <fstream>
#include <string>

namespace platform_test {

// The write system calls (write, pwrite and the like) that this process has
// made so far, from /proc/self/io; negative where that is not available.
inline long WriteCallsSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = 0;
  while (io >> key >> value) {
    if (key == "syscw:") return value;
  }
  return -1;
}

}  // namespace platform_test

#endif  // QUELMARA_PLATFORM_TESTING_WRITECALLS_H_
