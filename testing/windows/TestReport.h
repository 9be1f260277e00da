#pragma once

#include <string>

// Counts the checks of the Windows test program and prints each failing one,
// so the program needs no test framework on the cross toolchain.
class TestReport {
 public:
  TestReport() = default;
  TestReport(const TestReport&) = delete;
  TestReport& operator=(const TestReport&) = delete;

  // Records one check; prints "FAIL: <what>" when `ok` is false.
  void Check(bool ok, const std::string& what);

  // Prints the closing line "N passed, M failed".
  void PrintSummary() const;

  // Number of failed checks so far.
  int failed() const { return failed_; }

 private:
  int passed_ = 0;  // checks that held
  int failed_ = 0;  // checks that did not
};
