// The encoder's entry points looked up in a double of the encoder library
// that lacks "beDeinitStream", on their own and in the engine.
#include <string>

#include "BladeFunctions.h"
#include "EngineTestSupport.h"

namespace engine_test {
namespace {

// The names after the missing one are looked up all the same.
TEST(BladeFunctionsTest, MissingNameLeavesOnlyItsEntryNull) {
  const HMODULE library = LoadLibraryA("Lame_enc.DLL");
  ASSERT_NE(nullptr, library);
  const CBladeFunctions functions = CBladeFunctions::LookUp(library);
  EXPECT_NE(nullptr, functions.m_pfnInitStream);
  EXPECT_NE(nullptr, functions.m_pfnEncodeChunk);
  EXPECT_EQ(nullptr, functions.m_pfnDeinitStream);
  EXPECT_NE(nullptr, functions.m_pfnCloseStream);
  FreeLibrary(library);
}

class EncoderLookupTest : public EngineTest {};

// Without all four entry points the MP3 step fails before opening the file,
// and the request answers with the WAV bytes.
TEST_F(EncoderLookupTest, Mp3RequestThenGivesTheWavBytes) {
  CSpeechEngine& engine = NewEngine();
  CSpeechEngineTestPeer peer(engine);
  ASSERT_NE(nullptr, peer.Encoder());
  EXPECT_EQ(nullptr, peer.EncoderFunctions().m_pfnDeinitStream);
  const Answer answer = Request(engine, "hello", FORMAT_MP3);
  ASSERT_TRUE(answer.ok);
  EXPECT_EQ(peer.WaveData(), answer.data);
  EXPECT_EQ(static_cast<LONG>(ReadFileBytes(WavePath()).size()), answer.length);
  EXPECT_EQ(nullptr, peer.Mp3Data());
  ExpectRequestEnded();
}

}  // namespace
}  // namespace engine_test
