/*
 * Implements the two JNI calls the test double offers and counts their use. The constructor wires
 * a private function table into env_, and each static callback gets from the JNIEnv pointer back
 * to its object through From. A bad range sets the pending flag, which nothing here clears, so
 * later writes count as misuse.
 */
#include "FakeKandrelJniEnv.h"

#include <cstddef>
#include <type_traits>

// Value-initialising both members is what makes the unused slots null.
FakeKandrelJniEnv::FakeKandrelJniEnv() : env_(), functions_() {
  functions_.SetDoubleArrayRegion = &FakeKandrelJniEnv::SetDoubleArrayRegion;
  functions_.ExceptionCheck = &FakeKandrelJniEnv::ExceptionCheck;
  env_.functions = &functions_;
}

FakeKandrelJniEnv& FakeKandrelJniEnv::From(JNIEnv* env) {
  // The cast in From holds only for a standard-layout class with env_ first; a virtual function
  // would break it.
  static_assert(std::is_standard_layout_v<FakeKandrelJniEnv>,
                "env_ must sit at the object's address");
  return *reinterpret_cast<FakeKandrelJniEnv*>(env);
}

void JNICALL FakeKandrelJniEnv::SetDoubleArrayRegion(JNIEnv* env,
                                                     jdoubleArray array,
                                                     jsize start, jsize len,
                                                     const jdouble* buf) {
  FakeKandrelJniEnv& self = From(env);
  ++self.regionWrites_;
  if (self.exceptionPending_ || array == nullptr) {
    ++self.misuses_;
    return;
  }
  std::vector<double>& elements =
      reinterpret_cast<FakeDoubleArray*>(array)->elements;
  const long long size = static_cast<long long>(elements.size());
  // The sum is taken in 64 bits because start + len could overflow jsize. Checking the whole range
  // first means a bad call copies nothing: start 1, len 2 on two elements gives 3 > 2.
  if (start < 0 || len < 0 || static_cast<long long>(start) + len > size) {
    self.exceptionPending_ = true;
    return;
  }
  for (jsize i = 0; i < len; ++i) {
    elements[static_cast<std::size_t>(start + i)] = buf[i];
  }
}

jboolean JNICALL FakeKandrelJniEnv::ExceptionCheck(JNIEnv* env) {
  FakeKandrelJniEnv& self = From(env);
  ++self.exceptionChecks_;
  return self.exceptionPending_ ? JNI_TRUE : JNI_FALSE;
}
