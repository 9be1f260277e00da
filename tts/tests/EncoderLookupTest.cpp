// The engine's look-up of the encoder's entry points, run against a double
// of the encoder library that lacks "beDeinitStream".
#include <string>

#include "EngineTestSupport.h"

namespace engine_test {
namespace {

class EncoderLookupTest : public EngineTest {};

TEST_F(EncoderLookupTest, MissingNameLeavesOnlyItsEntryNull) {
  CSpeechEngine& engine = NewEngine();
  CSpeechEngineTestPeer peer(engine);
  ASSERT_NE(nullptr, peer.Encoder());
  EXPECT_TRUE(peer.HasInitStream());
  EXPECT_TRUE(peer.HasEncodeChunk());
  EXPECT_FALSE(peer.HasDeinitStream());
  EXPECT_TRUE(peer.HasCloseStream());
}

// Without all four entry points the MP3 step fails before opening the file,
// and the request answers with the WAV bytes.
TEST_F(EncoderLookupTest, Mp3RequestThenGivesTheWavBytes) {
  CSpeechEngine& engine = NewEngine();
  CSpeechEngineTestPeer peer(engine);
  const Answer answer = Request(engine, "hello", FORMAT_MP3);
  ASSERT_TRUE(answer.ok);
  EXPECT_EQ(peer.WaveData(), answer.data);
  EXPECT_EQ(static_cast<LONG>(ReadFileBytes(WavePath()).size()), answer.length);
  EXPECT_EQ(nullptr, peer.Mp3Data());
  ExpectRequestEnded();
}

}  // namespace
}  // namespace engine_test
