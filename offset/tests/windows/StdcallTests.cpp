/*
 * Checks that each export removes its own arguments from the stack, as stdcall demands. For every
 * row the arguments are laid out by hand as a byte image, StackProbeCall copies that image onto
 * the stack and makes the call, and the number of bytes the callee removed is compared with the
 * image's size. Rows that convert and rows that fail are both probed, since a function may return
 * by different paths.
 */
#include <cstdint>
#include <cstring>

#include "FakeKandrelJniEnv.h"
#include "StackProbe.h"
#include "WindowsTests.h"

namespace {

// The stack image of encode's arguments: lon, lat, outLon, outLat.
constexpr std::uint32_t kConvertArgBytes = 24;
// The stack image of a JNI entry's arguments: env, self, lon, lat, out.
constexpr std::uint32_t kJniArgBytes = 28;

// The fields follow each other without gaps: two doubles of 8 bytes and two pointers of 4 make 24.
// Only the pointers are stored, so their targets must outlive the call.
struct ConvertArgs {
  unsigned char bytes[kConvertArgBytes];
  ConvertArgs(double lon, double lat, double* outLon, double* outLat) {
    std::memcpy(bytes + 0, &lon, 8);
    std::memcpy(bytes + 8, &lat, 8);
    std::memcpy(bytes + 16, &outLon, 4);
    std::memcpy(bytes + 20, &outLat, 4);
  }
};

// The two leading pointers take 8 bytes, so lon starts at offset 8, lat at 16 and out at 24, which
// makes 28 in all. Copying bytes keeps the image free of padding.
struct JniArgs {
  unsigned char bytes[kJniArgBytes];
  JniArgs(JNIEnv* env, jobject self, double lon, double lat, jdoubleArray out) {
    std::memcpy(bytes + 0, &env, 4);
    std::memcpy(bytes + 4, &self, 4);
    std::memcpy(bytes + 8, &lon, 8);
    std::memcpy(bytes + 16, &lat, 8);
    std::memcpy(bytes + 24, &out, 4);
  }
};

struct ProbeCase {
  const char* what;
  bool jni;          // a JNI entry rather than encode or decode
  const char* name;  // export name
  double lon;
  double lat;
  bool converts;  // expected result
};

constexpr ProbeCase kProbeCases[] = {
    {"encode converting", false, kEncodeName, 84.2, 41.1, true},
    {"encode failing", false, kEncodeName, 134.9, 18.0, false},
    {"decode converting", false, kDecodeName, 84.20269, 41.10105, true},
    {"decode failing", false, kDecodeName, 200.0, 30.0, false},
    {"JNI encode converting", true, kJniEncodeName, 84.2, 41.1, true},
    {"JNI encode failing", true, kJniEncodeName, 134.9, 18.0, false},
    {"JNI decode converting", true, kJniDecodeName, 84.20269, 41.10105, true},
    {"JNI decode failing", true, kJniDecodeName, 200.0, 30.0, false},
};

}  // namespace

// With wider pointers, the 4-byte copies above would cut them short and the offsets would be
// wrong.
static_assert(sizeof(void*) == 4, "the stack images are those of 32-bit x86");

void RunStdcallTests(TestReport& report, const KandrelLibrary& library,
                     const std::string& load) {
  for (const ProbeCase& c : kProbeCases) {
    const std::string what = load + ": stack after " + c.what;
    const FARPROC function = library.ByName(c.name);
    if (function == nullptr) {
      report.Check(false, what + ": export resolves");
      continue;
    }
    std::uint32_t returned = 0;
    std::uint32_t removed = 0;
    if (c.jni) {
      FakeKandrelJniEnv env;
      FakeDoubleArray array;
      // Two elements give both writes room, so a converting row raises no exception.
      array.elements.assign(2, 0.0);
      const JniArgs args(env.env(), nullptr, c.lon, c.lat, array.ref());
      removed = StackProbeCall(reinterpret_cast<const void*>(function),
                               args.bytes, kJniArgBytes, &returned);
      // Two writes on success also show that the hand-built image delivered env and the array
      // where the entry expects them.
      report.Check(env.regionWrites() == (c.converts ? 2 : 0),
                   what + ": the entry stored its results");
      report.Check(removed == kJniArgBytes, what + ": callee removed " +
                                                std::to_string(removed) +
                                                " bytes, expected 28");
    } else {
      double outLon = 0.0;
      double outLat = 0.0;
      const ConvertArgs args(c.lon, c.lat, &outLon, &outLat);
      removed = StackProbeCall(reinterpret_cast<const void*>(function),
                               args.bytes, kConvertArgBytes, &returned);
      report.Check(removed == kConvertArgBytes, what + ": callee removed " +
                                                    std::to_string(removed) +
                                                    " bytes, expected 24");
    }
    // A bool or jboolean comes back in the lowest byte of EAX and the upper bytes may hold
    // anything: 0x12345601 masked with 0xFF gives 1, which counts as true.
    report.Check((returned & 0xFFu) == (c.converts ? 1u : 0u),
                 what + ": result byte");
  }
}
