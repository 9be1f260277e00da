/*
 * Calls the exported encode and decode functions and checks what they return and what they write.
 * One group walks a table of single conversions and compares results bit for bit; the other
 * encodes a whole lattice and compares each outcome with IsGridPoint. The lattice scan runs first
 * on the calling thread, then on four threads at once, then once more after they have ended, so a
 * table changed by threads coming and going would show up.
 */
#include <windows.h>

#include <cstring>

#include "GridConversionCases.h"
#include "GridGeometry.h"
#include "WindowsTests.h"

namespace {

// Written into the result variables before each call, to see that a failed
// conversion leaves them alone.
constexpr double kUntouched = -12345.678;

// Compares representations, not values: 0.0 and -0.0 differ here, while a NaN equals a NaN with
// the same bits. No rounding tolerance is allowed.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Both counts are needed: if one grid point failed and one point outside converted, converted
// would still be right, but mismatches would be 2.
struct LatticeScan {
  int converted = 0;   // lattice points that converted
  int mismatches = 0;  // points that converted although absent, or the reverse
};

// Encodes the position of every lattice point of the rectangle widened by one
// point on each side.
LatticeScan ScanLattice(ConvertFunction encode) {
  LatticeScan scan;
  // The extra index at each end covers the border, where a conversion that succeeds counts as a
  // mismatch.
  for (int lonIndex = kFirstLonIndex - 1; lonIndex <= kLastLonIndex + 1;
       ++lonIndex) {
    for (int latIndex = kFirstLatIndex - 1; latIndex <= kLastLatIndex + 1;
         ++latIndex) {
      double outLon = kUntouched;
      double outLat = kUntouched;
      const bool converted =
          encode(LatticeLongitude(lonIndex), LatticeLatitude(latIndex), &outLon,
                 &outLat);
      scan.converted += converted ? 1 : 0;
      scan.mismatches += converted != IsGridPoint(lonIndex, latIndex) ? 1 : 0;
    }
  }
  return scan;
}

// Input and output of one thread. Each thread gets its own element, so the writes to result need
// no lock.
struct ThreadScan {
  ConvertFunction encode;
  LatticeScan result;
};

DWORD WINAPI ScanOnThread(LPVOID parameter) {
  ThreadScan* scan = static_cast<ThreadScan*>(parameter);
  scan->result = ScanLattice(scan->encode);
  return 0;
}

}  // namespace

void RunConversionCaseTests(TestReport& report, const KandrelLibrary& library,
                            const std::string& load) {
  const ConvertFunction encode = library.encode();
  const ConvertFunction decode = library.decode();
  report.Check(encode != nullptr && decode != nullptr,
               load + ": encode and decode resolve");
  // Calling through a null pointer would crash the program, so the failed check above is the only
  // trace of a missing export.
  if (encode == nullptr || decode == nullptr) {
    return;
  }
  for (const GridConversionCase& c : kGridConversionCases) {
    const ConvertFunction convert = c.op == GridOp::kEncode ? encode : decode;
    double outLon = kUntouched;
    double outLat = kUntouched;
    const bool converted = convert(c.lon, c.lat, &outLon, &outLat);
    const std::string what = load + ": " + c.what;
    report.Check(converted == c.converts, what + ": result");
    if (c.converts) {
      report.Check(SameBits(outLon, c.outLon) && SameBits(outLat, c.outLat),
                   what + ": values bit for bit");
    } else {
      report.Check(SameBits(outLon, kUntouched) && SameBits(outLat, kUntouched),
                   what + ": nothing written");
    }
  }
}

void RunGridCompletenessTests(TestReport& report, const KandrelLibrary& library,
                              const std::string& load) {
  const ConvertFunction encode = library.encode();
  if (encode == nullptr) {
    report.Check(false, load + ": encode resolves for the lattice scan");
    return;
  }
  const LatticeScan scan = ScanLattice(encode);
  report.Check(scan.converted == kGridPointCount,
               load + ": " + std::to_string(scan.converted) +
                   " lattice points convert, expected " +
                   std::to_string(kGridPointCount));
  report.Check(scan.mismatches == 0, load + ": " +
                                         std::to_string(scan.mismatches) +
                                         " lattice points misplaced");

  // Thread attach and detach leave the table alone, and lookups need no
  // lock: four threads scan at once.
  constexpr int kThreads = 4;
  ThreadScan scans[kThreads];
  HANDLE threads[kThreads];
  for (int i = 0; i < kThreads; ++i) {
    scans[i].encode = encode;
    threads[i] = CreateThread(nullptr, 0, &ScanOnThread, &scans[i], 0, nullptr);
    report.Check(threads[i] != nullptr, load + ": thread started");
  }
  // The scans array lives on this stack frame, so every started thread must have ended before its
  // result is read and before the function returns.
  for (HANDLE thread : threads) {
    if (thread != nullptr) {
      WaitForSingleObject(thread, INFINITE);
      CloseHandle(thread);
    }
  }
  // A thread that did not start passes here, since its failure was already reported and its result
  // still holds zeros.
  for (int i = 0; i < kThreads; ++i) {
    report.Check(threads[i] == nullptr ||
                     (scans[i].result.converted == kGridPointCount &&
                      scans[i].result.mismatches == 0),
                 load + ": concurrent scan " + std::to_string(i) +
                     " sees the whole grid");
  }
  const LatticeScan after = ScanLattice(encode);
  report.Check(after.converted == kGridPointCount && after.mismatches == 0,
               load + ": grid unchanged after the threads ended");
}
