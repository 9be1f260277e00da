/*
 * Drives the two JNI entries with a fake environment and a fake array, one table row at a time.
 * The plain export is called first with the same coordinates, and its results become the values
 * that the array must hold. After the entry returns, the row's expected result, number of region
 * writes and pending exception are compared with what the fake recorded, and then every array
 * element is checked.
 */
#include <cmath>
#include <cstring>

#include "FakeKandrelJniEnv.h"
#include "WindowsTests.h"

namespace {

constexpr double kUntouched =
    -12345.678;                 // initial content of every array element
constexpr int kNullArray = -1;  // arraySize meaning a null reference

enum class Entry { kEncode, kDecode };

// The result and the exception are independent: a conversion that succeeds returns true even when
// storing fails. With one element the second write raises the exception, so writes is 2; with none
// the first write raises it and the second is not tried, so writes is 1.
struct JniCase {
  const char* what;
  Entry entry;
  double lon;
  double lat;
  int arraySize;          // elements of `out`, or kNullArray
  bool result;            // expected jboolean
  int writes;             // expected SetDoubleArrayRegion calls
  bool exceptionPending;  // an ArrayIndexOutOfBoundsException is left pending
};

constexpr JniCase kJniCases[] = {
    {"encode into two elements", Entry::kEncode, 84.2, 41.1, 2, true, 2, false},
    {"decode into two elements", Entry::kDecode, 84.20269, 41.10105, 2, true, 2,
     false},
    {"encode into three elements leaves the third", Entry::kEncode, 119.5, 39.0,
     3, true, 2, false},
    {"encode into one element", Entry::kEncode, 72.5, 18.0, 1, true, 2, true},
    {"decode into one element", Entry::kDecode, 119.50595, 39.00098, 1, true, 2,
     true},
    {"encode into an empty array", Entry::kEncode, 72.5, 18.0, 0, true, 1,
     true},
    {"decode into an empty array", Entry::kDecode, 84.20269, 41.10105, 0, true,
     1, true},
    {"encode into a null array", Entry::kEncode, 84.2, 41.1, kNullArray, false,
     0, false},
    {"decode into a null array", Entry::kDecode, 84.20269, 41.10105, kNullArray,
     false, 0, false},
    {"failed encode at the absent corner", Entry::kEncode, 134.9, 18.0, 2,
     false, 0, false},
    {"failed decode of NaN", Entry::kDecode, std::nan(""), 30.0, 2, false, 0,
     false},
    {"failed encode into a null array", Entry::kEncode, 134.9, 53.6, kNullArray,
     false, 0, false},
    {"failed encode into an empty array", Entry::kEncode, 134.95, 30.0, 0,
     false, 0, false},
};

// Bitwise comparison, so that a stored value must be exactly the one the export gave.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void RunJniEntryTests(TestReport& report, const KandrelLibrary& library,
                      const std::string& load) {
  const ConvertFunction encode = library.encode();
  const ConvertFunction decode = library.decode();
  const JniConvertFunction jniEncode = library.jniEncode();
  const JniConvertFunction jniDecode = library.jniDecode();
  // All four are needed, because each row takes its expected values from a plain export and then
  // calls the matching JNI entry.
  if (encode == nullptr || decode == nullptr || jniEncode == nullptr ||
      jniDecode == nullptr) {
    report.Check(false, load + ": all four exports resolve for the JNI tests");
    return;
  }
  for (const JniCase& c : kJniCases) {
    const std::string what = load + ": JNI " + c.what;
    // What the entry must store: the exported function's own results.
    double expected[2] = {kUntouched, kUntouched};
    const ConvertFunction convert = c.entry == Entry::kEncode ? encode : decode;
    const bool converts = convert(c.lon, c.lat, &expected[0], &expected[1]);

    // Created anew for each row, because the write count and the pending exception are compared
    // with that row's values alone.
    FakeKandrelJniEnv env;
    FakeDoubleArray array;
    jdoubleArray out = nullptr;
    // For kNullArray, out stays null and the elements stay empty, so the element loop at the end
    // has nothing to check.
    if (c.arraySize != kNullArray) {
      array.elements.assign(static_cast<std::size_t>(c.arraySize), kUntouched);
      out = array.ref();
    }
    const JniConvertFunction entry =
        c.entry == Entry::kEncode ? jniEncode : jniDecode;
    const jboolean result = entry(env.env(), nullptr, c.lon, c.lat, out);

    report.Check(result == (c.result ? JNI_TRUE : JNI_FALSE),
                 what + ": result");
    report.Check(env.regionWrites() == c.writes,
                 what + ": " + std::to_string(env.regionWrites()) +
                     " SetDoubleArrayRegion calls");
    report.Check(env.exceptionPending() == c.exceptionPending,
                 what + ": pending exception");
    report.Check(env.misuses() == 0,
                 what + ": no JNI call with an exception pending or on null");
    // A null array or a failed conversion must be noticed without asking the environment anything,
    // not even the array's length.
    if (c.writes == 0) {
      report.Check(env.calls() == 0, what + ": no JNI call at all");
    }
    for (std::size_t i = 0; i < array.elements.size(); ++i) {
      // Only the first two elements can change. In the three-element row, element 2 must still
      // hold kUntouched; in a one-element row, element 0 must hold the longitude although the
      // second write failed.
      const bool written = converts && c.result && i < 2;
      const double want = written ? expected[i] : kUntouched;
      report.Check(SameBits(array.elements[i], want),
                   what + ": element " + std::to_string(i));
    }
  }
}
