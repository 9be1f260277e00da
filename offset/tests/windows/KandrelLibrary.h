#pragma once

#include <windows.h>

#include <jni.h>

// Signatures of the four exports of Kandrel.dll.
using ConvertFunction = bool(__stdcall*)(double lon, double lat, double* outLon,
                                         double* outLat);
using JniConvertFunction = jboolean(JNICALL*)(JNIEnv* env, jobject self,
                                              jdouble lon, jdouble lat,
                                              jdoubleArray out);

// Export names as the export table holds them.
inline constexpr const char kEncodeName[] = "encode";
inline constexpr const char kDecodeName[] = "decode";
inline constexpr const char kJniDecodeName[] =
    "_Java_com_vornik_base_GPSEncode_decode@28";
inline constexpr const char kJniEncodeName[] =
    "_Java_com_vornik_base_GPSEncode_encode@28";

// Kandrel.dll loaded by its bare file name, as the Java host loads it, for
// the lifetime of the object; the destructor unloads it.
class KandrelLibrary {
 public:
  // Loads the library; loaded() tells whether that worked.
  KandrelLibrary();
  // Unloads the library when it was loaded.
  ~KandrelLibrary();

  KandrelLibrary(const KandrelLibrary&) = delete;
  KandrelLibrary& operator=(const KandrelLibrary&) = delete;

  // True when the library is loaded.
  bool loaded() const { return module_ != nullptr; }

  // The export called `name`, or null when there is none.
  FARPROC ByName(const char* name) const;
  // The export with ordinal `ordinal`, or null when there is none.
  FARPROC ByOrdinal(WORD ordinal) const;

  // The four exports by name; null when missing. REQUIRES: loaded().
  ConvertFunction encode() const;
  ConvertFunction decode() const;
  JniConvertFunction jniEncode() const;
  JniConvertFunction jniDecode() const;

 private:
  HMODULE module_;  // the loaded library, or null
};
