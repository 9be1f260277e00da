#pragma once

#include <jni.h>

#include <vector>

// A Java double array of the test double below; its address serves as the
// jdoubleArray reference.
struct FakeDoubleArray {
  std::vector<double> elements;  // the array's content
  // The reference that JNI calls receive.
  jdoubleArray ref() { return reinterpret_cast<jdoubleArray>(this); }
};

// A JNIEnv test double for the conversion entry points. Its function table
// holds SetDoubleArrayRegion and ExceptionCheck only; every other slot is
// null, so any other JNI call crashes the test. SetDoubleArrayRegion behaves
// like the Java host's: a range outside the array writes nothing and leaves
// an ArrayIndexOutOfBoundsException pending.
class FakeKandrelJniEnv {
 public:
  FakeKandrelJniEnv();

  FakeKandrelJniEnv(const FakeKandrelJniEnv&) = delete;
  FakeKandrelJniEnv& operator=(const FakeKandrelJniEnv&) = delete;

  // The environment pointer to hand to a JNI entry point.
  JNIEnv* env() { return &env_; }

  // Calls of SetDoubleArrayRegion so far, the failing ones included.
  int regionWrites() const { return regionWrites_; }
  // Calls of ExceptionCheck so far.
  int exceptionChecks() const { return exceptionChecks_; }
  // True once a write fell outside its array.
  bool exceptionPending() const { return exceptionPending_; }
  // JNI calls made against the JNI rules: a write with an exception
  // pending, or a write to a null array.
  int misuses() const { return misuses_; }
  // Number of JNI calls of any kind.
  int calls() const { return regionWrites_ + exceptionChecks_; }

 private:
  static FakeKandrelJniEnv& From(JNIEnv* env);
  static void JNICALL SetDoubleArrayRegion(JNIEnv* env, jdoubleArray array,
                                           jsize start, jsize len,
                                           const jdouble* buf);
  static jboolean JNICALL ExceptionCheck(JNIEnv* env);

  JNIEnv env_;  // first member: JNIEnv* converts back to this object
  JNINativeInterface_ functions_;  // the function table env_ points to
  int regionWrites_ = 0;           // SetDoubleArrayRegion calls
  int exceptionChecks_ = 0;        // ExceptionCheck calls
  bool exceptionPending_ =
      false;         // an ArrayIndexOutOfBoundsException is pending
  int misuses_ = 0;  // calls against the JNI rules
};
