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
  int error = 0;       // the errno to fail with, at a system call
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

// Counts one call at `point`; the fault when the call is affected, else
// null. REQUIRES: FaultMutex() is held.
const Fault* TakeLocked(FaultPoint point) {
  Fault& fault = Faults()[static_cast<int>(point)];
  ++fault.calls;
  if (!fault.armed) return nullptr;
  if (fault.skip > 0) {
    --fault.skip;
    return nullptr;
  }
  if (fault.times == 0) return nullptr;
  if (fault.times != platform_test::kEveryCall) --fault.times;
  return &fault;
}

// Arms `point` as InjectFault and InjectErrno describe.
void Arm(FaultPoint point, HRESULT status, int error, unsigned skip,
         unsigned times) {
  std::lock_guard<std::mutex> lock(FaultMutex());
  Fault& fault = Faults()[static_cast<int>(point)];
  fault.armed = true;
  fault.status = status;
  fault.error = error;
  fault.skip = skip;
  fault.times = times;
}

}  // namespace

bool TakeFault(FaultPoint point, HRESULT* status) {
  std::lock_guard<std::mutex> lock(FaultMutex());
  const Fault* fault = TakeLocked(point);
  if (fault == nullptr) return false;
  *status = fault->status;
  return true;
}

int InjectedErrno(FaultPoint point) {
  std::lock_guard<std::mutex> lock(FaultMutex());
  const Fault* fault = TakeLocked(point);
  return fault == nullptr ? 0 : fault->error;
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
  quelmara_platform::Arm(point, status, 0, skip, times);
}

void InjectErrno(FaultPoint point, int error, unsigned skip, unsigned times) {
  quelmara_platform::Arm(point, S_OK, error, skip, times);
}

unsigned CallCount(FaultPoint point) {
  std::lock_guard<std::mutex> lock(quelmara_platform::FaultMutex());
  return quelmara_platform::Faults()[static_cast<int>(point)].calls;
}

}  // namespace platform_test
