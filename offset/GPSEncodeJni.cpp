// JNI entry points of the native methods encode and decode of the Java class
// com.vornik.base.GPSEncode. Each converts as the exported function of the
// same name does, with the library's own conversion, and copies the two
// results into elements 0 and 1 of the caller's array. A failed conversion
// makes no JNI call; so does a null array, for which the entry reports false
// since nothing could be stored.
#include <jni.h>

#include "PositionConversion.h"

namespace {

jboolean ConvertInto(Direction direction, JNIEnv* env, jdouble lon, jdouble lat,
                     jdoubleArray out) {
  double results[2];
  if (!ConvertPosition(direction, lon, lat, &results[0], &results[1])) {
    return JNI_FALSE;
  }
  if (out == nullptr) {
    return JNI_FALSE;
  }
  env->SetDoubleArrayRegion(out, 0, 1, &results[0]);
  // An array without element 0 raised ArrayIndexOutOfBoundsException: the
  // second write is skipped and the exception reaches the caller.
  if (env->ExceptionCheck()) {
    return JNI_TRUE;
  }
  env->SetDoubleArrayRegion(out, 1, 1, &results[1]);
  return JNI_TRUE;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_vornik_base_GPSEncode_encode(
    JNIEnv* env, jobject, jdouble lon, jdouble lat, jdoubleArray out) {
  return ConvertInto(Direction::kEncode, env, lon, lat, out);
}

JNIEXPORT jboolean JNICALL Java_com_vornik_base_GPSEncode_decode(
    JNIEnv* env, jobject, jdouble lon, jdouble lat, jdoubleArray out) {
  return ConvertInto(Direction::kDecode, env, lon, lat, out);
}
}
