// The MP3 step against the scripted double of the encoder library: the
// configuration record, the chunking, the exact byte limit and every failure.
#include <cstring>
#include <string>
#include <vector>

#include "AllocationControl.h"
#include "EngineTestSupport.h"
#include "blade_double/BladeDouble.h"

namespace engine_test {
namespace {

class Mp3EncodingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NewEngine();
    ASSERT_NE(nullptr, Peer().Encoder());
    auto get = reinterpret_cast<PFN_BladeDoubleGetControl>(
        reinterpret_cast<void (*)()>(
            GetProcAddress(Peer().Encoder(), "BladeDoubleGetControl")));
    ASSERT_NE(nullptr, get) << "the encoder loaded is not the test double";
    blade_ = get();
    blade_->Reset();
  }
  void TearDown() override {
    if (blade_ != nullptr) {
      EXPECT_EQ(0, blade_->openStreams);
      blade_->Reset();
    }
    EngineTest::TearDown();
  }

  // Runs the MP3 step on a "Temp.wav" holding `wave`; data_ and length_
  // start as the WAV buffer's stand-ins.
  bool Encode(const std::vector<BYTE>& wave) {
    EXPECT_TRUE(WriteFileBytes(WavePath(), wave));
    data_ = &sentinel_;
    length_ = 1234;
    const bool ok = Peer().EncodeWaveToMp3(&data_, &length_);
    EXPECT_EQ(0, DescriptorsOn(WavePath()));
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
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// The 331-byte record the engine must hand to beInitStream, byte for byte
// from the interface's field offsets.
std::vector<BYTE> ExpectedConfig(DWORD rate, DWORD mode) {
  std::vector<BYTE> record(331, 0);
  PutDword(record, 0, 256);   // dwConfig: BE_CONFIG_LAME
  PutDword(record, 4, 1);     // dwStructVersion
  PutDword(record, 8, 331);   // dwStructSize
  PutDword(record, 12, rate); // dwSampleRate
  PutDword(record, 16, 0);    // dwReSampleRate
  PutDword(record, 20, mode); // nMode
  PutDword(record, 32, 13);   // nPreset: LQP_MEDIUM
  PutDword(record, 64, 0);    // bWriteVBRHeader
  PutDword(record, 68, 1);    // bEnableVBR
  PutDword(record, 72, 9);    // nVBRQuality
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

// Refused headers fail the step before the encoder is touched.
TEST_F(Mp3EncodingTest, RefusedHeadersFailBeforeTheEncoder) {
  std::vector<BYTE> noData = MakeWave(1, 8000, 16, CountingBytes(8));
  noData[41] = 'A';
  const std::vector<BYTE> kFiles[] = {
      MakeWave(1, 8000, 8, CountingBytes(8)),   // 8-bit samples
      MakeWave(0, 8000, 16, CountingBytes(8)),  // no channels
      MakeWave(3, 8000, 16, CountingBytes(8)),  // three channels
      noData,
      std::vector<BYTE>(noData.begin(), noData.begin() + 45),  // too short
  };
  for (const std::vector<BYTE>& file : kFiles) {
    EXPECT_FALSE(Encode(file));
    ExpectUntouched();
  }
  EXPECT_EQ(0u, blade_->initCalls);
  EXPECT_EQ(nullptr, Peer().Mp3Data());
}

TEST_F(Mp3EncodingTest, MissingFileFails) {
  data_ = &sentinel_;
  length_ = 1234;
  EXPECT_FALSE(Peer().EncodeWaveToMp3(&data_, &length_));
  ExpectUntouched();
}

// The samples run to the end of the file in chunks of the encoder's size;
// the last chunk holds only whole samples.
TEST_F(Mp3EncodingTest, SamplesGoInChunksWithoutAnOddLastByte) {
  blade_->chunkSamples = 4;  // 8 bytes per read
  const struct {
    size_t sampleBytes;
    std::vector<DWORD> chunks;
  } kCases[] = {
      {16, {4, 4}},
      {19, {4, 4, 1}},  // the 19th byte is not encoded
      {17, {4, 4, 0}},  // a last read of one byte gives no sample
      {6, {3}},
  };
  for (const auto& c : kCases) {
    blade_->Reset();
    blade_->chunkSamples = 4;
    const std::vector<BYTE> samples = CountingBytes(c.sampleBytes);
    ASSERT_TRUE(Encode(MakeWave(1, 8000, 16, samples)));
    ASSERT_EQ(c.chunks.size(), blade_->encodeCalls) << c.sampleBytes;
    for (size_t i = 0; i < c.chunks.size(); ++i) {
      EXPECT_EQ(c.chunks[i], blade_->chunkLog[i]) << c.sampleBytes;
    }
    ASSERT_EQ(c.sampleBytes / 2, blade_->pcmCount);
    EXPECT_EQ(0, std::memcmp(samples.data(), blade_->pcm, blade_->pcmCount * 2));
    ExpectMp3Bytes(8 * static_cast<DWORD>(c.chunks.size()) + 4);
    EXPECT_EQ(1u, blade_->deinitCalls);
    EXPECT_EQ(1u, blade_->closeCalls);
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

// The MP3 buffer holds 1,048,578 bytes: a total of exactly that succeeds,
// one byte more fails the step.
TEST_F(Mp3EncodingTest, TotalOfExactlyTheBufferSizeSucceeds) {
  const DWORD kLimit = CSpeechEngine::MP3_BUFFER_SIZE;
  const struct {
    DWORD perChunk;
    DWORD flush;
    bool fits;
  } kCases[] = {
      {kLimit - 2, 2, true},    // the flush fills the buffer exactly
      {kLimit - 2, 3, false},   // the flush would overflow it
      {kLimit, 0, true},        // one chunk fills it
      {kLimit + 1, 0, false},   // one chunk would overflow it
  };
  for (const auto& c : kCases) {
    blade_->Reset();
    blade_->bufferSize = kLimit + 1;
    blade_->bytesPerChunk = c.perChunk;
    blade_->deinitBytes = c.flush;
    const bool ok = Encode(MakeWave(1, 8000, 16, CountingBytes(2)));
    EXPECT_EQ(c.fits, ok) << c.perChunk << " + " << c.flush;
    if (c.fits) {
      ExpectMp3Bytes(c.perChunk + c.flush);
    } else {
      ExpectUntouched();
    }
    EXPECT_EQ(1u, blade_->closeCalls);
  }
}

TEST_F(Mp3EncodingTest, OverflowInALaterChunkFails) {
  blade_->chunkSamples = 4;
  blade_->bufferSize = 600000;
  blade_->bytesPerChunk = 600000;
  EXPECT_FALSE(Encode(MakeWave(1, 8000, 16, CountingBytes(16))));
  ExpectUntouched();
  EXPECT_EQ(2u, blade_->encodeCalls);
  EXPECT_EQ(0u, blade_->deinitCalls);
  EXPECT_EQ(1u, blade_->closeCalls);
}

TEST_F(Mp3EncodingTest, FailingInitStreamFails) {
  blade_->initResult = BE_ERR_INVALID_FORMAT_PARAMETERS;
  EXPECT_FALSE(Encode(MakeWave(1, 8000, 16, CountingBytes(8))));
  ExpectUntouched();
  EXPECT_EQ(0u, blade_->encodeCalls);
  EXPECT_EQ(0u, blade_->closeCalls);  // no stream was opened
}

TEST_F(Mp3EncodingTest, FailingEncodeChunkFailsAndClosesTheStream) {
  blade_->chunkSamples = 4;
  blade_->failEncodeCall = 2;
  blade_->encodeFailure = BE_ERR_INVALID_HANDLE;
  EXPECT_FALSE(Encode(MakeWave(1, 8000, 16, CountingBytes(32))));
  ExpectUntouched();
  EXPECT_EQ(2u, blade_->encodeCalls);
  EXPECT_EQ(0u, blade_->deinitCalls);
  EXPECT_EQ(1u, blade_->closeCalls);
}

// A failing flush is no failure: the chunks' bytes stand, and the bytes the
// flush reported with its failure are not taken.
TEST_F(Mp3EncodingTest, FailingDeinitStreamKeepsTheChunkBytes) {
  blade_->chunkSamples = 4;
  blade_->deinitResult = BE_ERR_BUFFER_TOO_SMALL;
  blade_->deinitBytes = 16;
  ASSERT_TRUE(Encode(MakeWave(1, 8000, 16, CountingBytes(24))));
  ExpectMp3Bytes(3 * 8);
  EXPECT_EQ(1u, blade_->closeCalls);
}

// An encoder claiming more bytes than its own buffer holds would make the
// copy read past that buffer: the step fails instead.
TEST_F(Mp3EncodingTest, EncoderClaimingMoreThanItsBufferFails) {
  blade_->bufferSize = 100;
  blade_->bytesPerChunk = 101;
  EXPECT_FALSE(Encode(MakeWave(1, 8000, 16, CountingBytes(8))));
  ExpectUntouched();
  blade_->Reset();
  blade_->bufferSize = 100;
  blade_->deinitBytes = 101;
  EXPECT_FALSE(Encode(MakeWave(1, 8000, 16, CountingBytes(8))));
  ExpectUntouched();
  EXPECT_EQ(1u, blade_->closeCalls);
}

// A chunk of no samples could not carry the file's samples.
TEST_F(Mp3EncodingTest, ChunkOfNoSamplesFails) {
  blade_->chunkSamples = 0;
  EXPECT_FALSE(Encode(MakeWave(1, 8000, 16, CountingBytes(8))));
  ExpectUntouched();
  EXPECT_EQ(1u, blade_->closeCalls);
}

// Each of the three buffers failing to allocate fails the step, with the
// stream closed and the buffers already made released (fixture leak check).
TEST_F(Mp3EncodingTest, BufferAllocationFailuresFail) {
  const struct {
    const char* name;
    size_t bytes;
  } kCases[] = {
      {"MP3 chunk buffer", 7777},
      {"PCM chunk buffer", 2 * 3333},
      {"MP3 buffer", CSpeechEngine::MP3_BUFFER_SIZE},
  };
  for (const auto& c : kCases) {
    blade_->Reset();
    blade_->bufferSize = 7777;
    blade_->chunkSamples = 3333;
    const unsigned refused = alloc_test::RefusedAllocations();
    alloc_test::FailArrayAllocations(c.bytes);
    EXPECT_FALSE(Encode(MakeWave(1, 8000, 16, CountingBytes(8)))) << c.name;
    EXPECT_EQ(refused + 1, alloc_test::RefusedAllocations()) << c.name;
    ExpectUntouched();
    EXPECT_EQ(1u, blade_->closeCalls) << c.name;
    EXPECT_EQ(0u, blade_->encodeCalls) << c.name;
    EXPECT_EQ(nullptr, Peer().Mp3Data()) << c.name;
  }
  alloc_test::ClearAllocationFailures();
  blade_->Reset();
  EXPECT_TRUE(Encode(MakeWave(1, 8000, 16, CountingBytes(8))));
}

// An error of the system while reading the header closes the file; one in
// the sample loop closes the stream as well.
TEST_F(Mp3EncodingTest, ReadErrorsFail) {
  data_ = &sentinel_;
  length_ = 1234;
  // Reading this process's memory at address 0 fails at once.
  EXPECT_FALSE(Peer().EncodeWaveToMp3At("/proc/self/mem", &data_, &length_));
  ExpectUntouched();
  EXPECT_EQ(0, DescriptorsOn("/proc/self/mem"));
  EXPECT_EQ(0u, blade_->initCalls);

  static std::string s_wavePath;
  s_wavePath = WavePath();
  blade_->chunkSamples = 4;
  blade_->onEncodeChunk = [](unsigned call) {
    if (call == 1) BreakDescriptorsOn(s_wavePath);
  };
  EXPECT_FALSE(Encode(MakeWave(1, 8000, 16, CountingBytes(32))));
  ExpectUntouched();
  EXPECT_EQ(1u, blade_->encodeCalls);
  EXPECT_EQ(1u, blade_->closeCalls);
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

}  // namespace
}  // namespace engine_test
