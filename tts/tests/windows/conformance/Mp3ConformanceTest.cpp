// The MP3 answer of Quelmara.dll under Wine, made by the genuine
// Lame_enc.DLL from LAME's source, checked against Linux: the engine's MP3
// step over our adapter liblame_enc.so, with the same configuration record,
// encodes the same Temp.wav to the same bytes, and so does the adapter with
// the configuration that the blade tests write down on their own (so that a
// changed configuration of the engine shows); the stand-alone lame
// decoder decodes the answer to the duration of the WAV file; and every MP3
// answer of the Windows test decodes to the tones and loudness of its
// Temp.wav, unit by unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "BladeLibrary.h"
#include "EngineTestSupport.h"
#include "SpeechTone.h"
#include "WaveHeader.h"

namespace engine_test {
namespace {

// Bytes of the WAV header before the samples, in Temp.wav and in what lame
// writes.
const size_t kEngineWaveHeader = CWaveHeader::HEADER_SIZE;
const size_t kLameWaveHeader = 44;

// The 16-bit samples of `bytes` after a header of `header` bytes.
std::vector<double> Samples(const std::vector<BYTE>& bytes, size_t header) {
  std::vector<double> samples;
  for (size_t at = header; at + 1 < bytes.size(); at += 2) {
    samples.push_back(
        static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8));
  }
  return samples;
}

// The products of `a` and `b` from `b`'s `offset`, over `count` samples.
double Dot(const std::vector<double>& a, const std::vector<double>& b,
           size_t from, size_t offset, size_t count) {
  double sum = 0.0;
  for (size_t i = from; i < from + count; ++i) sum += a[i] * b[i + offset];
  return sum;
}

// The decoder's delay before the speech: the offset of at most two frames
// where the decoded samples match the speech best.
size_t DecoderDelay(const std::vector<double>& speech,
                    const std::vector<double>& decoded) {
  const size_t kMaxDelay = 2 * 1152;
  size_t best = 0;
  double bestMatch = 0.0;
  for (size_t delay = 0;
       delay <= kMaxDelay && delay + speech.size() <= decoded.size(); ++delay) {
    const double match = Dot(speech, decoded, 0, delay, speech.size());
    if (match > bestMatch) {
      bestMatch = match;
      best = delay;
    }
  }
  return best;
}

class Mp3ConformanceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const char* dir = std::getenv("QUELMARA_WINE_MP3_DIR");
    ASSERT_NE(nullptr, dir) << "QUELMARA_WINE_MP3_DIR not set";
    wineDir_ = dir;
    wave_ = wineDir_ + "/mp3_request.wav";
    windowsMp3_ = ReadFileBytes(wineDir_ + "/mp3_request.mp3");
    ASSERT_FALSE(windowsMp3_.empty()) << "no MP3 answer kept under Wine";
    ASSERT_GT(ReadFileBytes(wave_).size(), kEngineWaveHeader);
  }

  // Decodes `mp3` with the lame decoder; the WAV file it writes, or none
  // (a test failure when the decoder fails).
  std::vector<BYTE> DecodeToWave(const std::vector<BYTE>& mp3) {
    const std::string file = dir_ + "/answer.mp3";
    const std::string decoded = dir_ + "/decoded.wav";
    if (!WriteFileBytes(file, mp3)) {
      ADD_FAILURE() << "cannot write " << file;
      return {};
    }
    const std::string command = std::string(LAME_EXECUTABLE) +
                                " --quiet --decode '" + file + "' '" + decoded +
                                "'";
    if (std::system(command.c_str()) != 0) {
      ADD_FAILURE() << command;
      return {};
    }
    return ReadFileBytes(decoded);
  }

  // The samples that the lame decoder decodes `mp3` to, or none.
  std::vector<double> Decode(const std::vector<BYTE>& mp3) {
    return Samples(DecodeToWave(mp3), kLameWaveHeader);
  }

  std::string wineDir_;           // the files the Windows test kept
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

TEST_F(Mp3ConformanceTest, TheAnswerIsTheEncodingOfTheDocumentedConfiguration) {
  const BladeLibrary lib;
  ASSERT_TRUE(lib.ok());
  std::vector<short> pcm;
  for (double sample : Samples(ReadFileBytes(wave_), kEngineWaveHeader)) {
    pcm.push_back(static_cast<short>(sample));
  }
  std::vector<std::uint8_t> mp3;
  ASSERT_EQ(BE_ERR_SUCCESSFUL,
            EncodeAll(lib, EngineConfig(8000, BE_MP3_MODE_MONO), pcm, &mp3));
  EXPECT_TRUE(mp3 ==
              std::vector<std::uint8_t>(windowsMp3_.begin(), windowsMp3_.end()))
      << mp3.size() << " bytes encoded, " << windowsMp3_.size() << " answered";
}

TEST_F(Mp3ConformanceTest, DecodesToTheDurationOfTheWave) {
  const std::vector<BYTE> pcm = DecodeToWave(windowsMp3_);
  ASSERT_FALSE(HasFailure());
  const size_t waveSamples =
      (ReadFileBytes(wave_).size() - kEngineWaveHeader) / 2;
  ASSERT_GT(pcm.size(), kLameWaveHeader);
  EXPECT_EQ(1, pcm[22] | pcm[23] << 8) << "channels";
  EXPECT_EQ(8000, pcm[24] | pcm[25] << 8 | pcm[26] << 16) << "sample rate";
  const size_t decodedSamples = (pcm.size() - kLameWaveHeader) / 2;
  EXPECT_NEAR(static_cast<double>(decodedSamples),
              static_cast<double>(waveSamples), 0.05 * waveSamples)
      << decodedSamples << " samples decoded from " << waveSamples;
}

// Each unit's tones come out of the decoder as the server spoke them (their
// correlation with the speech) and as loud (their RMS within a fifth).
TEST_F(Mp3ConformanceTest, EveryAnswerDecodesToTheTonesOfItsSpeech) {
  using speech_tone::kLeadInSamples;
  using speech_tone::kSamplesPerUnit;
  const std::string answers = wineDir_ + "/mp3_answers/";
  int kept = 0;
  for (;; ++kept) {
    const std::string name = answers + std::to_string(kept);
    const std::vector<BYTE> mp3 = ReadFileBytes(name + ".mp3");
    if (mp3.empty()) break;
    SCOPED_TRACE(name + ".mp3");
    const std::vector<double> speech =
        Samples(ReadFileBytes(name + ".wav"), kEngineWaveHeader);
    const std::vector<double> decoded = Decode(mp3);
    ASSERT_GE(decoded.size(), speech.size());
    const size_t delay = DecoderDelay(speech, decoded);
    for (size_t at = kLeadInSamples; at + kSamplesPerUnit <= speech.size();
         at += kSamplesPerUnit) {
      const double spoken = Dot(speech, speech, at, 0, kSamplesPerUnit);
      const double heard =
          Dot(decoded, decoded, at + delay, 0, kSamplesPerUnit);
      const double both = Dot(speech, decoded, at, delay, kSamplesPerUnit);
      const size_t unit = (at - kLeadInSamples) / kSamplesPerUnit;
      ASSERT_GT(spoken, 0.0) << "unit " << unit;
      EXPECT_GE(both / std::sqrt(spoken * heard + 1e-9), 0.9)
          << "tone of unit " << unit;
      EXPECT_NEAR(std::sqrt(heard / spoken), 1.0, 0.2)
          << "loudness of unit " << unit;
    }
  }
  EXPECT_GT(kept, 0) << "no MP3 answers kept in " << answers;
}

}  // namespace
}  // namespace engine_test
