// The WAV header reader of the MP3 step on small fixture files.
#include "WaveHeader.h"

#include <string>
#include <vector>

#include "EngineTestSupport.h"

namespace engine_test {
namespace {

class WaveHeaderTest : public EngineTest {
 protected:
  // Reads the header of a file holding `bytes`; *position receives the
  // bytes read by then (the header's end when it could be read whole).
  WAVE_HEADER_STATUS ReadHeader(const std::vector<BYTE>& bytes,
                                CWaveHeader* header, UINT* position) {
    EXPECT_TRUE(WriteFileBytes(WavePath(), bytes));
    CFile file;
    EXPECT_TRUE(file.Open(WavePath().c_str(), CFile::modeRead));
    const WAVE_HEADER_STATUS status = header->Read(file);
    BYTE rest[64];
    *position = static_cast<UINT>(bytes.size()) - file.Read(rest, sizeof(rest));
    file.Close();
    return status;
  }
};

std::vector<BYTE> Mono16() { return MakeWave(1, 8000, 16, CountingBytes(8)); }

// `wave` with `bytes` written over it at `offset`.
std::vector<BYTE> With(std::vector<BYTE> wave, size_t offset,
                       const std::vector<BYTE>& bytes) {
  std::copy(bytes.begin(), bytes.end(), wave.begin() + offset);
  return wave;
}

// A WAV file with the 16-byte PCM format chunk (no cbSize): "data" at 36.
std::vector<BYTE> WithShortFormatChunk() {
  std::vector<BYTE> wave = Mono16();
  wave.erase(wave.begin() + 36, wave.begin() + 38);  // drop cbSize
  wave[16] = 16;
  return wave;
}

// A WAV file with a "LIST" chunk between the format and the data chunk.
std::vector<BYTE> WithExtraChunk() {
  std::vector<BYTE> wave = Mono16();
  const std::vector<BYTE> list = {'L', 'I', 'S', 'T', 4,   0,
                                  0,   0,   'I', 'N', 'F', 'O'};
  wave.insert(wave.begin() + 38, list.begin(), list.end());
  return wave;
}

struct HeaderCase {
  const char* name;
  std::vector<BYTE> bytes;
  WAVE_HEADER_STATUS status;
};

TEST_F(WaveHeaderTest, AcceptsOneLayoutAndTestsInOrder) {
  const std::vector<BYTE> good = Mono16();
  const HeaderCase kCases[] = {
      {"mono", good, WAVE_HEADER_OK},
      {"stereo", MakeWave(2, 8000, 16, CountingBytes(8)), WAVE_HEADER_OK},
      {"fmt with a NUL", With(good, 15, {0}), WAVE_HEADER_OK},
      {"fmt with an X", With(good, 15, {'X'}), WAVE_HEADER_OK},
      {"sizes and format tag ignored",
       With(With(With(good, 4, {9, 9, 9, 9}), 16, {99, 0, 0, 0}), 20, {3, 0}),
       WAVE_HEADER_OK},
      {"data size ignored", With(good, 42, {0xFF, 0xFF, 0xFF, 0xFF}),
       WAVE_HEADER_OK},
      {"header only", MakeWave(1, 8000, 16, {}), WAVE_HEADER_OK},
      {"45 bytes", std::vector<BYTE>(good.begin(), good.begin() + 45),
       WAVE_HEADER_TOO_SHORT},
      {"empty", {}, WAVE_HEADER_TOO_SHORT},
      {"riff in lower case", With(good, 0, {'r', 'i', 'f', 'f'}),
       WAVE_HEADER_NO_RIFF},
      {"no WAVE", With(good, 8, {'W', 'A', 'V', 'F'}), WAVE_HEADER_NO_WAVE},
      {"FMT in capitals", With(good, 12, {'F', 'M', 'T', ' '}),
       WAVE_HEADER_NO_FMT},
      {"16-byte format chunk", WithShortFormatChunk(), WAVE_HEADER_NO_DATA},
      {"extra chunk", WithExtraChunk(), WAVE_HEADER_NO_DATA},
      {"8-bit samples", MakeWave(1, 8000, 8, CountingBytes(8)),
       WAVE_HEADER_NOT_16_BIT},
      {"no channels", MakeWave(0, 8000, 16, CountingBytes(8)),
       WAVE_HEADER_BAD_CHANNELS},
      {"three channels", MakeWave(3, 8000, 16, CountingBytes(8)),
       WAVE_HEADER_BAD_CHANNELS},
      // Tag tests come before the sample size, the sample size before the
      // channels.
      {"no data tag and 8 bits",
       With(MakeWave(1, 8000, 8, {}), 38, {'d', 'a', 't', 'x'}),
       WAVE_HEADER_NO_DATA},
      {"8 bits and three channels", MakeWave(3, 8000, 8, {}),
       WAVE_HEADER_NOT_16_BIT},
      {"no RIFF and no WAVE", With(With(good, 0, {'X'}), 8, {'X'}),
       WAVE_HEADER_NO_RIFF},
  };
  for (const HeaderCase& c : kCases) {
    CWaveHeader header;
    UINT position = 0;
    EXPECT_EQ(c.status, ReadHeader(c.bytes, &header, &position)) << c.name;
    if (c.status == WAVE_HEADER_OK) {
      EXPECT_EQ(46u, position) << c.name;  // the samples follow at once
      EXPECT_EQ(16, header.m_wBitsPerSample) << c.name;
    }
  }
}

TEST_F(WaveHeaderTest, GivesChannelsAndRate) {
  CWaveHeader header;
  UINT position = 0;
  ASSERT_EQ(WAVE_HEADER_OK,
            ReadHeader(MakeWave(2, 22050, 16, {}), &header, &position));
  EXPECT_EQ(2, header.m_nChannels);
  EXPECT_EQ(22050u, header.m_nSamplesPerSec);
}

}  // namespace
}  // namespace engine_test
