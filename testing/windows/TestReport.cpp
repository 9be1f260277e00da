/*
 * Counts checks and prints failures at once; flushing keeps earlier failure lines visible if a
 * later check crashes.
 */
#include "TestReport.h"

#include <cstdio>

void TestReport::Check(bool ok, const std::string& what) {
  if (ok) {
    ++passed_;
    return;
  }
  ++failed_;
  std::printf("FAIL: %s\n", what.c_str());
  std::fflush(stdout);
}

void TestReport::PrintSummary() const {
  std::printf("%d passed, %d failed\n", passed_, failed_);
  std::fflush(stdout);
}
