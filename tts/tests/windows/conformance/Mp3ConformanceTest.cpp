// The MP3 answer of Quelmara.dll under Wine, made by the genuine
// Lame_enc.DLL from LAME's source, checked against Linux: the engine's MP3
// step over our adapter liblame_enc.so, with the same configuration record,
// encodes the same Temp.wav to the same bytes; and the stand-alone lame
// decoder decodes the answer to the duration of the WAV file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "EngineTestSupport.h"

namespace engine_test {
namespace {

// Bytes of the WAV header before the samples, in Temp.wav and in what lame
// writes.
const size_t kEngineWaveHeader = 46;
const size_t kLameWaveHeader = 44;

class Mp3ConformanceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const char* dir = std::getenv("QUELMARA_WINE_MP3_DIR");
    ASSERT_NE(nullptr, dir) << "QUELMARA_WINE_MP3_DIR not set";
    wave_ = std::string(dir) + "/mp3_request.wav";
    windowsMp3_ = ReadFileBytes(std::string(dir) + "/mp3_request.mp3");
    ASSERT_FALSE(windowsMp3_.empty()) << "no MP3 answer kept under Wine";
    ASSERT_GT(ReadFileBytes(wave_).size(), kEngineWaveHeader);
  }

  std::string wave_;              // Temp.wav of the kept request
  std::vector<BYTE> windowsMp3_;  // its MP3 answer under Wine
};

TEST_F(Mp3ConformanceTest, TheLinuxAdapterEncodesTheSameBytes) {
  NewEngine();
  ASSERT_TRUE(WriteFileBytes(WavePath(), ReadFileBytes(wave_)));
  BYTE* data = nullptr;
  LONG length = 0;
  ASSERT_TRUE(Peer().EncodeWaveToMp3(&data, &length));
  const std::vector<BYTE> linuxMp3(data, data + length);
  EXPECT_EQ(windowsMp3_.size(), linuxMp3.size());
  const size_t common = std::min(windowsMp3_.size(), linuxMp3.size());
  size_t first = 0;
  while (first < common && windowsMp3_[first] == linuxMp3[first]) ++first;
  EXPECT_EQ(common, first) << "the MP3 bytes differ from byte " << first;
}

TEST_F(Mp3ConformanceTest, DecodesToTheDurationOfTheWave) {
  const std::string mp3 = dir_ + "/answer.mp3";
  const std::string decoded = dir_ + "/decoded.wav";
  ASSERT_TRUE(WriteFileBytes(mp3, windowsMp3_));
  const std::string command = std::string(LAME_EXECUTABLE) +
                              " --quiet --decode '" + mp3 + "' '" + decoded +
                              "'";
  ASSERT_EQ(0, std::system(command.c_str())) << command;
  const size_t waveSamples =
      (ReadFileBytes(wave_).size() - kEngineWaveHeader) / 2;
  const std::vector<BYTE> pcm = ReadFileBytes(decoded);
  ASSERT_GT(pcm.size(), kLameWaveHeader);
  EXPECT_EQ(1, pcm[22] | pcm[23] << 8) << "channels";
  EXPECT_EQ(8000, pcm[24] | pcm[25] << 8 | pcm[26] << 16) << "sample rate";
  const size_t decodedSamples = (pcm.size() - kLameWaveHeader) / 2;
  EXPECT_NEAR(static_cast<double>(decodedSamples),
              static_cast<double>(waveSamples), 0.05 * waveSamples)
      << decodedSamples << " samples decoded from " << waveSamples;
}

}  // namespace
}  // namespace engine_test
