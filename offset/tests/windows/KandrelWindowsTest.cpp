// Windows test program of Kandrel.dll, run under Wine by CTest. It loads the
// library by its bare name from its own folder, checks its exports, its
// conversions, its JNI entries and its calling convention, unloads it and
// does it all again, so that the second load is seen to rebuild the grid.
// Prints "N passed, M failed" and exits non-zero on any failure.
#include <windows.h>

#include <cstddef>
#include <string>

#include "HeapUsage.h"
#include "KandrelLibrary.h"
#include "TestReport.h"
#include "WindowsTests.h"

namespace {

// The grid's 223,123 table entries take several megabytes; what a load may
// leave behind after its unload is far less.
constexpr std::size_t kTableBytesAtLeast = 4u << 20;
constexpr std::size_t kLeftoverBytesAtMost = 1u << 20;

void RunAllForOneLoad(TestReport& report, const std::string& load) {
  const std::size_t before = BusyHeapBytes();
  {
    KandrelLibrary library;
    report.Check(library.loaded(),
                 load + ": LoadLibrary(\"Kandrel.dll\") (error " +
                     std::to_string(library.loaded() ? 0 : GetLastError()) +
                     ")");
    if (!library.loaded()) {
      return;
    }
    // The table was built while the library was attached.
    const std::size_t loaded = BusyHeapBytes();
    report.Check(loaded > before + kTableBytesAtLeast,
                 load + ": the table takes " +
                     std::to_string((loaded - before) >> 10) +
                     " KiB while loaded");
    // The first conversion right after the load already finds the grid.
    RunConversionCaseTests(report, library, load);
    RunExportLookupTests(report, library, load);
    // Before the long runs of calls: a callee that leaves its arguments on
    // the stack would overflow it there.
    RunStdcallTests(report, library, load);
    RunJniEntryTests(report, library, load);
    RunGridCompletenessTests(report, library, load);
  }
  report.Check(GetModuleHandleA("Kandrel.dll") == nullptr,
               load + ": FreeLibrary unloaded Kandrel.dll");
  // Detaching destroyed the converter and the table, which freed its entries.
  const std::size_t after = BusyHeapBytes();
  report.Check(after < before + kLeftoverBytesAtMost,
               load + ": " +
                   std::to_string(after > before ? (after - before) >> 10 : 0) +
                   " KiB left in use after the unload");
}

}  // namespace

int main() {
  TestReport report;
  RunDllMainTests(report);
  report.Check(GetModuleHandleA("Kandrel.dll") == nullptr,
               "Kandrel.dll not loaded before the first load");
  RunAllForOneLoad(report, "load 1");
  RunAllForOneLoad(report, "load 2");
  report.PrintSummary();
  return report.failed() == 0 ? 0 : 1;
}
