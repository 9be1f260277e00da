// The look-up of the encoder's Blade entry points in the scripted double of
// the encoder library: each entry found is the function of its name.
#include <vector>

#include "BladeFunctions.h"
#include "EngineTestSupport.h"

namespace engine_test {
namespace {

TEST(BladeFunctionsTest, EachEntryIsTheFunctionOfItsName) {
  const HMODULE library = LoadLibraryA("Lame_enc.DLL");
  ASSERT_NE(nullptr, library);
  BladeDoubleControl* blade = BladeDoubleIn(library);
  ASSERT_NE(nullptr, blade);
  blade->Reset();
  const CBladeFunctions functions = CBladeFunctions::LookUp(library);
  ASSERT_TRUE(functions.m_pfnInitStream && functions.m_pfnEncodeChunk &&
              functions.m_pfnDeinitStream && functions.m_pfnCloseStream);

  // Each call reaches the double's function that counts it.
  BE_CONFIG config = {};
  DWORD samples = 0;
  DWORD bufferSize = 0;
  HBE_STREAM stream = 0;
  EXPECT_EQ(BE_ERR_SUCCESSFUL,
            functions.m_pfnInitStream(&config, &samples, &bufferSize, &stream));
  std::vector<short> pcm(samples);
  std::vector<BYTE> mp3(bufferSize);
  DWORD written = 0;
  functions.m_pfnEncodeChunk(stream, 1, pcm.data(), mp3.data(), &written);
  functions.m_pfnDeinitStream(stream, mp3.data(), &written);
  functions.m_pfnCloseStream(stream);
  EXPECT_EQ(1u, blade->initCalls);
  EXPECT_EQ(1u, blade->encodeCalls);
  EXPECT_EQ(1u, blade->deinitCalls);
  EXPECT_EQ(1u, blade->closeCalls);
  blade->Reset();
  FreeLibrary(library);
}

}  // namespace
}  // namespace engine_test
