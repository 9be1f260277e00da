// The MP3 step against the scripted double of the encoder library: the
// configuration record, what of "Temp.wav" is encoded, the MP3 buffer and
// every failure. The chunk loop's own cases are in Mp3ChunkEncoderTest.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "AllocationControl.h"
#include "EngineTestSupport.h"

namespace engine_test {
namespace {

class Mp3EncodingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NewEngine();
    ASSERT_NE(nullptr, Peer().Encoder());
    blade_ = BladeDoubleIn(Peer().Encoder());
    ASSERT_NE(nullptr, blade_);
    blade_->Reset();
  }
  void TearDown() override {
    if (blade_ != nullptr) {
      EXPECT_EQ(0, blade_->openStreams);
      blade_->Reset();
    }
    EngineTest::TearDown();
  }

  // Runs the MP3 step on a "Temp.wav" holding `wave`.
  bool Encode(const std::vector<BYTE>& wave) {
    std::remove(WavePath().c_str());  // it may be a link
    EXPECT_TRUE(WriteFileBytes(WavePath(), wave));
    return EncodeTempWav();
  }
  // Runs the MP3 step on "Temp.wav" as it is; data_ and length_ start as
  // the WAV buffer's stand-ins. Expects the file and the stream closed
  // again, whatever happened to them.
  bool EncodeTempWav() {
    data_ = &sentinel_;
    length_ = 1234;
    const int open = OpenDescriptors();
    const bool ok = Peer().EncodeWaveToMp3(&data_, &length_);
    EXPECT_EQ(open, OpenDescriptors());
    EXPECT_EQ(0, blade_->openStreams);
    return ok;
  }
  // Expects a failure that left the caller's pointer and length alone.
  void ExpectUntouched() const {
    EXPECT_EQ(&sentinel_, data_);
    EXPECT_EQ(1234, length_);
  }
  // Expects success with the first `count` bytes of the double's pattern.
  void ExpectMp3Bytes(DWORD count) const {
    EXPECT_EQ(Peer().Mp3Data(), data_);
    ASSERT_EQ(static_cast<LONG>(count), length_);
    for (DWORD i = 0; i < count; ++i) {
      if (data_[i] != BladeDoubleByte(i)) {
        ADD_FAILURE() << "MP3 byte " << i << " differs";
        return;
      }
    }
  }
  CSpeechEngineTestPeer Peer() const { return CSpeechEngineTestPeer(*engine_); }

  BladeDoubleControl* blade_ = nullptr;  // the double's script and record
  BYTE sentinel_ = 0;
  BYTE* data_ = nullptr;
  LONG length_ = 0;
};

void PutDword(std::vector<BYTE>& bytes, size_t at, DWORD value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// The 331-byte record the engine must hand to beInitStream, byte for byte
// from the interface's field offsets.
std::vector<BYTE> ExpectedConfig(DWORD rate, DWORD mode) {
  std::vector<BYTE> record(331, 0);
  PutDword(record, 0, 256);    // dwConfig: BE_CONFIG_LAME
  PutDword(record, 4, 1);      // dwStructVersion
  PutDword(record, 8, 331);    // dwStructSize
  PutDword(record, 12, rate);  // dwSampleRate
  PutDword(record, 16, 0);     // dwReSampleRate
  PutDword(record, 20, mode);  // nMode
  PutDword(record, 32, 13);    // nPreset: LQP_MEDIUM
  PutDword(record, 64, 0);     // bWriteVBRHeader
  PutDword(record, 68, 1);     // bEnableVBR
  PutDword(record, 72, 9);     // nVBRQuality
  return record;
}

TEST_F(Mp3EncodingTest, ConfigurationRecordIsExact) {
  const struct {
    WORD channels;
    DWORD rate;
    DWORD mode;
  } kCases[] = {{1, 8000, 3}, {2, 8000, 1}, {1, 22050, 3}, {2, 44100, 1}};
  for (const auto& c : kCases) {
    blade_->Reset();
    ASSERT_TRUE(Encode(MakeWave(c.channels, c.rate, 16, CountingBytes(40))));
    ASSERT_EQ(1u, blade_->initCalls);
    const std::vector<BYTE> expected = ExpectedConfig(c.rate, c.mode);
    EXPECT_EQ(0, std::memcmp(expected.data(), &blade_->lastConfig, 331))
        << c.channels << " channels at " << c.rate;
  }
}

// The data chunk's size is not consulted: whatever follows the header is
// encoded, and two channels go to the encoder interleaved as they stand.
TEST_F(Mp3EncodingTest, EverythingAfterTheHeaderIsEncoded) {
  std::vector<BYTE> wave = MakeWave(2, 8000, 16, CountingBytes(24));
  PutDword(wave, 42, 4);  // claims 4 bytes of data
  ASSERT_TRUE(Encode(wave));
  ASSERT_EQ(12u, blade_->pcmCount);
  EXPECT_EQ(0, std::memcmp(wave.data() + 46, blade_->pcm, 24));
  EXPECT_EQ(1, static_cast<int>(blade_->lastConfig.format.lame.nMode));
}

TEST_F(Mp3EncodingTest, HeaderOnlyFileGivesTheFlushBytesOnly) {
  ASSERT_TRUE(Encode(MakeWave(1, 8000, 16, {})));
  EXPECT_EQ(0u, blade_->encodeCalls);
  ExpectMp3Bytes(4);
  blade_->Reset();
  blade_->deinitBytes = 0;
  ASSERT_TRUE(Encode(MakeWave(1, 8000, 16, {})));
  EXPECT_EQ(Peer().Mp3Data(), data_);
  EXPECT_EQ(0, length_);
}

// Two calls share the one MP3 buffer; the second overwrites from its start.
TEST_F(Mp3EncodingTest, CallsReuseTheMp3Buffer) {
  ASSERT_TRUE(Encode(MakeWave(1, 8000, 16, CountingBytes(2000))));
  BYTE* const first = data_;
  blade_->Reset();
  ASSERT_TRUE(Encode(MakeWave(1, 8000, 16, CountingBytes(100))));
  EXPECT_EQ(first, data_);
  ExpectMp3Bytes(8 + 4);
}

// Whole requests: spoken text, then the MP3 step on the file the platform
// wrote.
TEST_F(Mp3EncodingTest, Mp3RequestsThroughTheEngine) {
  CSpeechEngine& engine = *engine_;
  // Formats other than MP3 never reach the encoder.
  for (BYTE format : {BYTE{0}, BYTE{1}, BYTE{3}, BYTE{255}}) {
    const Answer answer = Request(engine, "hello", format);
    ASSERT_TRUE(answer.ok);
    EXPECT_EQ(Peer().WaveData(), answer.data);
  }
  EXPECT_EQ(0u, blade_->initCalls);

  // Speech of any length: the flush alone makes exactly the buffer's size,
  // which is handed back; one byte more, and the WAV bytes are.
  const DWORD kLimit = CSpeechEngine::MP3_BUFFER_SIZE;
  blade_->bufferSize = kLimit + 1;
  blade_->bytesPerChunk = 0;
  blade_->deinitBytes = kLimit;
  Answer answer = Request(engine, "hello", FORMAT_MP3);
  ASSERT_TRUE(answer.ok);
  EXPECT_EQ(Peer().Mp3Data(), answer.data);
  EXPECT_EQ(static_cast<LONG>(kLimit), answer.length);
  EXPECT_EQ(1u, blade_->initCalls);
  EXPECT_EQ(blade_->pcmCount * 2 + 46, ReadFileBytes(WavePath()).size());

  blade_->deinitBytes = kLimit + 1;
  answer = Request(engine, "hello", FORMAT_MP3);
  ASSERT_TRUE(answer.ok);
  EXPECT_EQ(Peer().WaveData(), answer.data);
  EXPECT_EQ(static_cast<LONG>(ReadFileBytes(WavePath()).size()), answer.length);

  // Success without a byte: the MP3 buffer and length 0.
  blade_->deinitBytes = 0;
  answer = Request(engine, "hello", FORMAT_MP3);
  ASSERT_TRUE(answer.ok);
  EXPECT_EQ(Peer().Mp3Data(), answer.data);
  EXPECT_EQ(0, answer.length);
  ExpectRequestEnded();
}

// What "Temp.wav" holds for a row of the failure table.
enum class TempWav {
  kSamples,        // 16-bit mono, 16 samples
  kEightBit,       // 8-bit samples
  kNoChannels,     // a channel count of 0
  kThreeChannels,  // a channel count of 3
  kNoDataTag,      // "datA" in place of "data"
  kTooShort,       // 45 bytes: the file ends inside the header
  kMissing,        // no file at all
  kUnreadable,     // a link to this process's memory: the first read fails
};

// "Temp.wav" of the row that runs, for the scripts' callbacks.
std::string g_tempWavPath;

// One row of the failure table: the file, the double's script and a refused
// allocation, and how far the step got with the encoder before it failed.
struct Mp3Failure {
  const char* name;
  TempWav wave;
  void (*script)(BladeDoubleControl& blade);  // changes to the defaults
  size_t refusedAllocation;  // bytes of the array allocation that fails
  unsigned inits;            // beInitStream calls
  unsigned chunks;           // beEncodeChunk calls
  unsigned flushes;          // beDeinitStream calls
  unsigned closes;           // beCloseStream calls
};

// Names the row in test output.
void PrintTo(const Mp3Failure& failure, std::ostream* out) {
  *out << failure.name;
}

class Mp3FailureTest : public Mp3EncodingTest,
                       public ::testing::WithParamInterface<Mp3Failure> {
 protected:
  // Makes "Temp.wav" as `wave` says.
  void MakeTempWav(TempWav wave) {
    std::vector<BYTE> bytes;
    switch (wave) {
      case TempWav::kSamples:
        bytes = MakeWave(1, 8000, 16, CountingBytes(32));
        break;
      case TempWav::kEightBit:
        bytes = MakeWave(1, 8000, 8, CountingBytes(8));
        break;
      case TempWav::kNoChannels:
        bytes = MakeWave(0, 8000, 16, CountingBytes(8));
        break;
      case TempWav::kThreeChannels:
        bytes = MakeWave(3, 8000, 16, CountingBytes(8));
        break;
      case TempWav::kNoDataTag:
        bytes = MakeWave(1, 8000, 16, CountingBytes(8));
        bytes[41] = 'A';
        break;
      case TempWav::kTooShort:
        bytes = MakeWave(1, 8000, 16, {});
        bytes.pop_back();
        break;
      case TempWav::kMissing:
        return;
      case TempWav::kUnreadable:
        ASSERT_EQ(0, symlink("/proc/self/mem", WavePath().c_str()));
        return;
    }
    ASSERT_TRUE(WriteFileBytes(WavePath(), bytes));
  }
};

// Every failure leaves the caller's WAV bytes in place, the stream and the
// file closed and the buffers released (fixture leak check); the MP3 buffer
// is made only once the first chunk is on its way. The next call encodes
// as usual.
TEST_P(Mp3FailureTest, LeavesTheWavBytesAndNothingOpen) {
  const Mp3Failure& failure = GetParam();
  g_tempWavPath = WavePath();
  MakeTempWav(failure.wave);
  if (failure.script != nullptr) failure.script(*blade_);
  const unsigned refused = alloc_test::RefusedAllocations();
  if (failure.refusedAllocation > 0) {
    alloc_test::FailArrayAllocations(failure.refusedAllocation);
  }

  EXPECT_FALSE(EncodeTempWav());
  ExpectUntouched();
  EXPECT_EQ(failure.inits, blade_->initCalls);
  EXPECT_EQ(failure.chunks, blade_->encodeCalls);
  EXPECT_EQ(failure.flushes, blade_->deinitCalls);
  EXPECT_EQ(failure.closes, blade_->closeCalls);
  EXPECT_EQ(refused + (failure.refusedAllocation > 0 ? 1 : 0),
            alloc_test::RefusedAllocations());
  EXPECT_EQ(failure.chunks == 0, Peer().Mp3Data() == nullptr);

  alloc_test::ClearAllocationFailures();
  blade_->Reset();
  EXPECT_TRUE(Encode(MakeWave(1, 8000, 16, CountingBytes(8))));
}

const DWORD kMp3BufferSize = CSpeechEngine::MP3_BUFFER_SIZE;

INSTANTIATE_TEST_SUITE_P(
    Table, Mp3FailureTest,
    ::testing::Values(
        // Before the encoder is touched.
        Mp3Failure{"MissingFile", TempWav::kMissing, nullptr, 0, 0, 0, 0, 0},
        Mp3Failure{"EightBitSamples", TempWav::kEightBit, nullptr, 0, 0, 0, 0,
                   0},
        Mp3Failure{"NoChannels", TempWav::kNoChannels, nullptr, 0, 0, 0, 0, 0},
        Mp3Failure{"ThreeChannels", TempWav::kThreeChannels, nullptr, 0, 0, 0,
                   0, 0},
        Mp3Failure{"NoDataTag", TempWav::kNoDataTag, nullptr, 0, 0, 0, 0, 0},
        Mp3Failure{"HeaderTooShort", TempWav::kTooShort, nullptr, 0, 0, 0, 0,
                   0},
        Mp3Failure{"HeaderReadError", TempWav::kUnreadable, nullptr, 0, 0, 0, 0,
                   0},
        // No stream was opened, so none is closed.
        Mp3Failure{"InitStreamFails", TempWav::kSamples,
                   [](BladeDoubleControl& b) {
                     b.initResult = BE_ERR_INVALID_FORMAT_PARAMETERS;
                   },
                   0, 1, 0, 0, 0},
        // From here on the stream is closed.
        Mp3Failure{"ChunkOfNoSamples", TempWav::kSamples,
                   [](BladeDoubleControl& b) { b.chunkSamples = 0; }, 0, 1, 0,
                   0, 1},
        Mp3Failure{"Mp3ChunkBufferNotAllocated", TempWav::kSamples,
                   [](BladeDoubleControl& b) {
                     b.bufferSize = 7777;
                     b.chunkSamples = 3333;
                   },
                   7777, 1, 0, 0, 1},
        Mp3Failure{"PcmChunkBufferNotAllocated", TempWav::kSamples,
                   [](BladeDoubleControl& b) {
                     b.bufferSize = 7777;
                     b.chunkSamples = 3333;
                   },
                   2 * 3333, 1, 0, 0, 1},
        Mp3Failure{"Mp3BufferNotAllocated", TempWav::kSamples,
                   [](BladeDoubleControl& b) {
                     b.bufferSize = 7777;
                     b.chunkSamples = 3333;
                   },
                   kMp3BufferSize, 1, 0, 0, 1},
        Mp3Failure{"EncodeChunkFails", TempWav::kSamples,
                   [](BladeDoubleControl& b) {
                     b.chunkSamples = 4;
                     b.failEncodeCall = 2;
                     b.encodeFailure = BE_ERR_INVALID_HANDLE;
                   },
                   0, 1, 2, 0, 1},
        Mp3Failure{"LaterChunkOverflowsTheMp3Buffer", TempWav::kSamples,
                   [](BladeDoubleControl& b) {
                     b.chunkSamples = 4;
                     b.bufferSize = 600000;
                     b.bytesPerChunk = 600000;
                   },
                   0, 1, 2, 0, 1},
        Mp3Failure{"FlushOverflowsTheMp3Buffer", TempWav::kSamples,
                   [](BladeDoubleControl& b) {
                     b.bufferSize = kMp3BufferSize + 1;
                     b.bytesPerChunk = kMp3BufferSize - 2;
                     b.deinitBytes = 3;
                   },
                   0, 1, 1, 1, 1},
        Mp3Failure{"ChunkClaimsMoreThanItsBuffer", TempWav::kSamples,
                   [](BladeDoubleControl& b) {
                     b.bufferSize = 100;
                     b.bytesPerChunk = 101;
                   },
                   0, 1, 1, 0, 1},
        Mp3Failure{"FlushClaimsMoreThanItsBuffer", TempWav::kSamples,
                   [](BladeDoubleControl& b) {
                     b.bufferSize = 100;
                     b.deinitBytes = 101;
                   },
                   0, 1, 1, 1, 1},
        Mp3Failure{"SampleReadError", TempWav::kSamples,
                   [](BladeDoubleControl& b) {
                     b.chunkSamples = 4;
                     b.onEncodeChunk = [](unsigned call) {
                       if (call == 1) {
                         EXPECT_EQ(1, BreakDescriptorsOn(g_tempWavPath));
                       }
                     };
                   },
                   0, 1, 1, 0, 1}),
    [](const ::testing::TestParamInfo<Mp3Failure>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace engine_test
