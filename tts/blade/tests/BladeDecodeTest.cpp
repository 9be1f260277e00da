// The adapter's MP3 output decoded by the stand-alone lame decoder: the
// decoded audio lasts as long as the input.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BladeLibrary.h"

namespace {

// A fresh temporary directory, removed with its files on destruction.
class TempDir {
 public:
  // mkdtemp replaces the X characters in place, so the name must be a writable array. On failure
  // path_ stays empty, which the test checks before it uses the directory.
  TempDir() {
    char name[] = "/tmp/blade_decode_XXXXXX";
    if (mkdtemp(name) != nullptr) path_ = name;
  }
  // rmdir removes only an empty directory, so both files go first. A file that the test writes
  // under another name has to be added here, or the directory stays behind.
  ~TempDir() {
    if (!path_.empty()) {
      std::remove((path_ + "/out.mp3").c_str());
      std::remove((path_ + "/out.wav").c_str());
      rmdir(path_.c_str());
    }
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::uint32_t Le32(const std::vector<char>& b, size_t at) {
  // The caller ensures that four bytes exist at `at`. The casts to uint8_t prevent sign extension,
  // and the top byte is widened first so that its shift cannot reach an int's sign bit. Bytes 40
  // 1F 00 00 give 0x1F40 = 8000.
  return static_cast<std::uint8_t>(b[at]) |
         static_cast<std::uint8_t>(b[at + 1]) << 8 |
         static_cast<std::uint8_t>(b[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

// The format and data size of a RIFF WAVE file; false when it is none.
struct WaveInfo {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::uint32_t dataBytes = 0;
};
// Walks the chunks after the 12-byte file header and stops at the first data chunk, so the result
// is true only if a format chunk came before it.
bool ReadWave(const std::string& path, WaveInfo* info) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)),
                      std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(&b[0], "RIFF", 4) != 0 ||
      std::memcmp(&b[8], "WAVE", 4) != 0) {
    return false;
  }
  bool haveFormat = false;
  for (size_t pos = 12; pos + 8 <= b.size();) {
    const std::uint32_t size = Le32(b, pos + 4);
    // The chunk's content starts at pos + 8, and the 16 bytes read from it end at pos + 24.
    // Channels and bits take only their low byte, which is enough for values up to 255.
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && pos + 24 <= b.size()) {
      info->channels = static_cast<std::uint8_t>(b[pos + 10]);
      info->rate = static_cast<int>(Le32(b, pos + 12));
      info->bits = static_cast<std::uint8_t>(b[pos + 22]);
      haveFormat = true;
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      // Use what is really there, whatever the header claims.
      const size_t available = b.size() - pos - 8;
      info->dataBytes =
          static_cast<std::uint32_t>(size < available ? size : available);
      return haveFormat;
    }
    // Chunks are padded to an even length: a size of 5 advances by 8 + 5 + 1 = 14 bytes.
    pos += 8 + size + (size & 1);
  }
  return false;
}

TEST(BladeDecodeTest, DecodedDurationMatchesInput) {
  struct Case {
    const char* what;
    LONG mode;
    int channels;
    DWORD resample;
    int decodedRate;
  };
  const Case cases[] = {
      {"8 kHz mono as the engine encodes it", BE_MP3_MODE_MONO, 1, 0, 8000},
      {"8 kHz joint stereo", BE_MP3_MODE_JSTEREO, 2, 0, 8000},
      {"8 kHz mono resampled to 16 kHz", BE_MP3_MODE_MONO, 1, 16000, 16000},
  };
  const double kSeconds = 10.0;
  BladeLibrary lib;
  ASSERT_TRUE(lib.ok()) << BladeLibrary::kFileName;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BE_CONFIG config = EngineConfig(8000, c.mode);
    config.format.lame.dwReSampleRate = c.resample;
    std::vector<std::uint8_t> mp3;
    ASSERT_EQ(
        EncodeAll(lib, config, MakeTones(kSeconds, 8000, c.channels), &mp3),
        BE_ERR_SUCCESSFUL);
    // Declared inside the loop, so each case has its own directory, which is removed even when an
    // ASSERT leaves the test early.
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string mp3Path = dir.path() + "/out.mp3";
    const std::string wavPath = dir.path() + "/out.wav";
    {
      // The enclosing block closes the file, and so writes out its buffer, before the decoder
      // opens it.
      std::ofstream out(mp3Path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(mp3.data()),
                static_cast<std::streamsize>(mp3.size()));
      ASSERT_TRUE(out.good());
    }
    const std::string command = std::string(LAME_EXECUTABLE) +
                                " --quiet --decode '" + mp3Path + "' '" +
                                wavPath + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    WaveInfo wave;
    ASSERT_TRUE(ReadWave(wavPath, &wave));
    EXPECT_EQ(wave.channels, c.channels);
    EXPECT_EQ(wave.rate, c.decodedRate);
    // The duration below counts 2 bytes per sample, so any other width must end the test here.
    ASSERT_EQ(wave.bits, 16);
    const double seconds = wave.dataBytes / (2.0 * wave.channels * wave.rate);
    // 160000 bytes of 8 kHz mono give 160000 / (2 * 1 * 8000) = 10 s. The half-second margin
    // leaves room for padding by the encoder, where one 576-sample frame lasts 72 ms.
    EXPECT_NEAR(seconds, kSeconds, 0.05 * kSeconds);
  }
}

}  // namespace
