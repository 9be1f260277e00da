// The injected failures of the test variant: one entry per fault point,
// under one lock.
#include "posix/TestHooks.h"

#include <mutex>

#include "PlatformTestApi.h"
#include "TestState.h"

namespace quelmara_platform {
namespace {

// What is injected at one point.
struct Fault {
  bool armed = false;  // a failure was injected
  HRESULT status = 0;  // the status to answer
  unsigned skip = 0;   // calls still to pass normally
  unsigned times = 0;  // affected calls still to come
  unsigned calls = 0;  // calls made since the last reset
};

constexpr int kPoints = static_cast<int>(FaultPoint::kCount);

// The fault table and its guard, never destroyed: a request may still run
// on another thread while the process exits.
std::mutex& FaultMutex() {
  static std::mutex& mutex = *new std::mutex;
  return mutex;
}

Fault* Faults() {
  static Fault* faults = new Fault[kPoints];
  return faults;
}

}  // namespace

bool TakeFault(FaultPoint point, HRESULT* status) {
  std::lock_guard<std::mutex> lock(FaultMutex());
  Fault& fault = Faults()[static_cast<int>(point)];
  ++fault.calls;
  if (!fault.armed) return false;
  if (fault.skip > 0) {
    --fault.skip;
    return false;
  }
  if (fault.times == 0) return false;
  if (fault.times != platform_test::kEveryCall) --fault.times;
  *status = fault.status;
  return true;
}

bool InjectedFailure(FaultPoint point, HRESULT* status) {
  *status = S_OK;
  return TakeFault(point, status) && FAILED(*status);
}

void ResetFaults() {
  std::lock_guard<std::mutex> lock(FaultMutex());
  for (int i = 0; i < kPoints; ++i) Faults()[i] = Fault();
}

}  // namespace quelmara_platform

namespace platform_test {

void InjectFault(FaultPoint point, HRESULT status, unsigned skip,
                 unsigned times) {
  std::lock_guard<std::mutex> lock(quelmara_platform::FaultMutex());
  quelmara_platform::Fault& fault =
      quelmara_platform::Faults()[static_cast<int>(point)];
  fault.armed = true;
  fault.status = status;
  fault.skip = skip;
  fault.times = times;
}

unsigned CallCount(FaultPoint point) {
  std::lock_guard<std::mutex> lock(quelmara_platform::FaultMutex());
  return quelmara_platform::Faults()[static_cast<int>(point)].calls;
}

}  // namespace platform_test
