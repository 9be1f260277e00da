// Runs with a stub library preloaded that defines encode and decode of its
// own, as the host executable, a preload or a global library might: the
// library's exports and its JNI entries must still convert with the
// library's own conversion.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "ConversionStub.h"
#include "FakeKandrelJniEnv.h"
#include "GridConversionCases.h"
#include "LoadedKandrel.h"

namespace {

using JniConversion = jboolean (*)(JNIEnv*, jobject, jdouble, jdouble,
                                   jdoubleArray);

TEST(PreloadedConversion, TheStubIsInPlace) {
  const auto stub = reinterpret_cast<LoadedKandrel::Conversion>(
      dlsym(RTLD_DEFAULT, "encode"));
  ASSERT_NE(stub, nullptr) << "the stub is not preloaded";
  double lon = 0, lat = 0;
  ASSERT_TRUE(stub(84.2, 41.1, &lon, &lat));
  EXPECT_EQ(lon, kStubResult);
}

TEST(PreloadedConversion, ExportsAndJniEntriesUseTheLibrarysOwnConversion) {
  LoadedKandrel library;
  ASSERT_TRUE(library.loaded()) << dlerror();
  const auto jniEncode = reinterpret_cast<JniConversion>(
      library.Symbol("Java_com_vornik_base_GPSEncode_encode"));
  const auto jniDecode = reinterpret_cast<JniConversion>(
      library.Symbol("Java_com_vornik_base_GPSEncode_decode"));
  ASSERT_NE(jniEncode, nullptr);
  ASSERT_NE(jniDecode, nullptr);
  for (const GridConversionCase& c : kGridConversionCases) {
    if (!c.converts) {
      continue;
    }
    const bool encoding = c.op == GridOp::kEncode;
    double lon = 0, lat = 0;
    ASSERT_TRUE(
        (encoding ? library.encode : library.decode)(c.lon, c.lat, &lon, &lat))
        << c.what;
    EXPECT_EQ(lon, c.outLon) << c.what;
    EXPECT_EQ(lat, c.outLat) << c.what;

    FakeKandrelJniEnv env;
    FakeDoubleArray out;
    out.elements.assign(2, 0.0);
    EXPECT_EQ((encoding ? jniEncode : jniDecode)(env.env(), nullptr, c.lon,
                                                 c.lat, out.ref()),
              JNI_TRUE)
        << c.what;
    EXPECT_EQ(out.elements[0], c.outLon) << c.what << " through JNI";
    EXPECT_EQ(out.elements[1], c.outLat) << c.what << " through JNI";
  }
}

}  // namespace
