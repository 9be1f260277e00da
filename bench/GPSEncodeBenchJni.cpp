// The native loop of the Java benchmark com.vornik.base.GPSEncodeBench: the
// conversions of its Java loop, made by a native caller of the library's
// exported encode inside the same JVM, so that the Java loop's extra time
// per call is the cost of crossing into the JNI entry and of its two array
// writes.
#include <jni.h>

#include "Conversion.h"

extern "C" JNIEXPORT jdouble JNICALL
Java_com_vornik_base_GPSEncodeBench_nativeEncodeLoop(JNIEnv* env, jclass,
                                                     jdoubleArray lons,
                                                     jdoubleArray lats,
                                                     jint calls) {
  // Like the Java loop: position i & (length - 1), the longitude result
  // summed. REQUIRES: both arrays of one length, a power of two.
  const jsize mask = env->GetArrayLength(lons) - 1;
  auto* lon =
      static_cast<jdouble*>(env->GetPrimitiveArrayCritical(lons, nullptr));
  auto* lat =
      static_cast<jdouble*>(env->GetPrimitiveArrayCritical(lats, nullptr));
  if (lon == nullptr || lat == nullptr) {
    if (lon != nullptr)
      env->ReleasePrimitiveArrayCritical(lons, lon, JNI_ABORT);
    return 0.0;
  }
  double sum = 0.0;
  double out[2] = {0.0, 0.0};
  for (jint i = 0; i < calls; ++i) {
    const jsize k = i & mask;
    encode(lon[k], lat[k], &out[0], &out[1]);
    sum += out[0];
  }
  env->ReleasePrimitiveArrayCritical(lats, lat, JNI_ABORT);
  env->ReleasePrimitiveArrayCritical(lons, lon, JNI_ABORT);
  return sum;
}
