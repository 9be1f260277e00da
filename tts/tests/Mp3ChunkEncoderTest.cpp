// The chunk loop of the MP3 step on its own, against the scripted double of
// the encoder library: the chunks it feeds the encoder, the bytes it collects
// within the output's size, and what ends it.
#include <cstring>
#include <string>
#include <vector>

#include "AllocationControl.h"
#include "BladeFunctions.h"
#include "EngineTestSupport.h"
#include "Mp3ChunkEncoder.h"

namespace engine_test {
namespace {

// Size of the output buffer the loop allocates in these tests.
const DWORD kOutputSize = 1000;
// *pdwTotal before the loop runs: unchanged after a failure.
const DWORD kUntouched = 0xDEAD;

class Mp3ChunkEncoderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    library_ = LoadLibraryA("Lame_enc.DLL");
    ASSERT_NE(nullptr, library_);
    blade_ = BladeDoubleIn(library_);
    ASSERT_NE(nullptr, blade_);
    blade_->Reset();
    functions_ = CBladeFunctions::LookUp(library_);
  }
  void TearDown() override {
    delete[] output_;  // before the fixture counts the blocks left
    output_ = nullptr;
    if (blade_ != nullptr) {
      EXPECT_EQ(0, blade_->openStreams);
      blade_->Reset();
    }
    if (library_ != nullptr) FreeLibrary(library_);
    EngineTest::TearDown();
  }

  // The file the loop reads: samples only, no header.
  std::string SamplePath() const { return dir_ + "/samples.pcm"; }

  // Runs the loop over `samples` on a stream that the double opens as
  // scripted, into output_ (allocated by the loop while null). A read
  // error is recorded in raised_ and answers false.
  bool Encode(const std::vector<BYTE>& samples) {
    EXPECT_TRUE(WriteFileBytes(SamplePath(), samples));
    BE_CONFIG config = {};
    DWORD chunkSamples = 0;
    DWORD bufferSize = 0;
    HBE_STREAM stream = 0;
    EXPECT_EQ(BE_ERR_SUCCESSFUL,
              functions_.m_pfnInitStream(&config, &chunkSamples, &bufferSize,
                                         &stream));
    CFile file;
    EXPECT_TRUE(file.Open(SamplePath().c_str(), CFile::modeRead));
    const CMp3ChunkEncoder encoder(functions_.m_pfnEncodeChunk,
                                   functions_.m_pfnDeinitStream, stream,
                                   chunkSamples, bufferSize);
    total_ = kUntouched;
    raised_ = false;
    bool ok = false;
    try {
      ok = encoder.Encode(file, &output_, kOutputSize, &total_);
    } catch (CFileException* e) {
      e->Delete();
      raised_ = true;
    }
    functions_.m_pfnCloseStream(stream);
    return ok;
  }

  // Expects success with the first `count` bytes of the double's pattern.
  void ExpectMp3Bytes(DWORD count) const {
    ASSERT_EQ(count, total_);
    ASSERT_NE(nullptr, output_);
    for (DWORD i = 0; i < count; ++i) {
      if (output_[i] != BladeDoubleByte(i)) {
        ADD_FAILURE() << "MP3 byte " << i << " differs";
        return;
      }
    }
  }

  HMODULE library_ = nullptr;            // the double, as "Lame_enc.DLL"
  BladeDoubleControl* blade_ = nullptr;  // its script and record
  CBladeFunctions functions_ = {};       // its entry points
  BYTE* output_ = nullptr;               // the loop's output buffer
  DWORD total_ = 0;                      // MP3 bytes the loop reported
  bool raised_ = false;                  // the loop raised CFileException
};

// The samples run to the end of the file in chunks of the encoder's size;
// the last chunk holds only whole samples.
TEST_F(Mp3ChunkEncoderTest, SamplesGoInChunksWithoutAnOddLastByte) {
  const struct {
    size_t sampleBytes;
    std::vector<DWORD> chunks;
  } kCases[] = {
      {16, {4, 4}},    {19, {4, 4, 1}},  // the 19th byte is not encoded
      {17, {4, 4, 0}},           // a last read of one byte gives no sample
      {6, {3}},        {0, {}},  // the flush alone
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.sampleBytes);
    blade_->Reset();
    blade_->chunkSamples = 4;  // 8 bytes per read
    const std::vector<BYTE> samples = CountingBytes(c.sampleBytes);
    ASSERT_TRUE(Encode(samples));
    ASSERT_EQ(c.chunks.size(), blade_->encodeCalls);
    for (size_t i = 0; i < c.chunks.size(); ++i) {
      EXPECT_EQ(c.chunks[i], blade_->chunkLog[i]);
    }
    ASSERT_EQ(c.sampleBytes / 2, blade_->pcmCount);
    EXPECT_EQ(0,
              std::memcmp(samples.data(), blade_->pcm, blade_->pcmCount * 2));
    ExpectMp3Bytes(8 * static_cast<DWORD>(c.chunks.size()) + 4);
    EXPECT_EQ(1u, blade_->deinitCalls);
  }
}

// Every byte count the encoder reports must fit both its own chunk buffer
// and what is left of the output: a total of exactly the output's size
// succeeds, one byte more fails, and so does a count beyond the chunk
// buffer, whose copy would read past it.
TEST_F(Mp3ChunkEncoderTest, BytesMustFitTheChunkBufferAndTheOutput) {
  const struct {
    const char* name;
    DWORD chunkSamples;
    size_t sampleBytes;
    DWORD bufferSize;  // the encoder's chunk buffer
    DWORD perChunk;    // bytes each chunk reports
    DWORD flush;       // bytes the flush reports
    bool fits;
    unsigned chunks;   // beEncodeChunk calls
    unsigned flushes;  // beDeinitStream calls
  } kCases[] = {
      {"the flush fills the output", 576, 2, 1001, 998, 2, true, 1, 1},
      {"the flush overflows it", 576, 2, 1001, 998, 3, false, 1, 1},
      {"one chunk fills it", 576, 2, 1001, 1000, 0, true, 1, 1},
      {"one chunk overflows it", 576, 2, 1001, 1001, 0, false, 1, 0},
      {"a later chunk overflows it", 4, 16, 1001, 600, 0, false, 2, 0},
      {"a chunk beyond its buffer", 576, 2, 100, 101, 0, false, 1, 0},
      {"a flush beyond its buffer", 576, 2, 100, 8, 101, false, 1, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    blade_->Reset();
    blade_->chunkSamples = c.chunkSamples;
    blade_->bufferSize = c.bufferSize;
    blade_->bytesPerChunk = c.perChunk;
    blade_->deinitBytes = c.flush;
    EXPECT_EQ(c.fits, Encode(CountingBytes(c.sampleBytes)));
    if (c.fits) {
      ExpectMp3Bytes(c.perChunk + c.flush);
    } else {
      EXPECT_EQ(kUntouched, total_);
    }
    EXPECT_EQ(c.chunks, blade_->encodeCalls);
    EXPECT_EQ(c.flushes, blade_->deinitCalls);
  }
}

// A failing flush is no failure: the chunks' bytes stand, and the bytes the
// flush reported with its failure are not taken.
TEST_F(Mp3ChunkEncoderTest, FailingFlushKeepsTheChunkBytes) {
  blade_->chunkSamples = 4;
  blade_->deinitResult = BE_ERR_BUFFER_TOO_SMALL;
  blade_->deinitBytes = 16;
  ASSERT_TRUE(Encode(CountingBytes(24)));
  ExpectMp3Bytes(3 * 8);
}

// A failing chunk ends the loop there, without a flush.
TEST_F(Mp3ChunkEncoderTest, FailingChunkEndsTheLoop) {
  blade_->chunkSamples = 4;
  blade_->failEncodeCall = 2;
  blade_->encodeFailure = BE_ERR_INVALID_HANDLE;
  EXPECT_FALSE(Encode(CountingBytes(32)));
  EXPECT_EQ(kUntouched, total_);
  EXPECT_EQ(2u, blade_->encodeCalls);
  EXPECT_EQ(0u, blade_->deinitCalls);
}

// A chunk of no samples could carry none of the file's samples, and one of
// 2^31 samples or more does not fit one read: nothing is allocated or fed.
TEST_F(Mp3ChunkEncoderTest, ChunkSizesThatCannotBeReadFail) {
  for (DWORD chunkSamples : {DWORD{0}, DWORD{0x80000000}}) {
    SCOPED_TRACE(chunkSamples);
    blade_->Reset();
    blade_->chunkSamples = chunkSamples;
    EXPECT_FALSE(Encode(CountingBytes(8)));
    EXPECT_EQ(nullptr, output_);
    EXPECT_EQ(0u, blade_->encodeCalls);
  }
}

// Each of the three buffers failing to allocate fails the loop before the
// first chunk; the output comes after both chunk buffers, so it is not made
// when one of them fails. The buffers already made are released (fixture
// leak check).
TEST_F(Mp3ChunkEncoderTest, BufferAllocationFailuresFail) {
  const struct {
    const char* name;
    size_t bytes;
  } kCases[] = {
      {"MP3 chunk buffer", 7777},
      {"PCM chunk buffer", 2 * 3333},
      {"output buffer", kOutputSize},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    blade_->Reset();
    blade_->bufferSize = 7777;
    blade_->chunkSamples = 3333;
    const unsigned refused = alloc_test::RefusedAllocations();
    alloc_test::FailArrayAllocations(c.bytes);
    EXPECT_FALSE(Encode(CountingBytes(8)));
    EXPECT_EQ(refused + 1, alloc_test::RefusedAllocations());
    EXPECT_EQ(nullptr, output_);
    EXPECT_EQ(0u, blade_->encodeCalls);
  }
  alloc_test::ClearAllocationFailures();
  blade_->Reset();
  EXPECT_TRUE(Encode(CountingBytes(8)));
}

// An error of the system while reading the samples is raised to the caller,
// who closes the stream and the file.
TEST_F(Mp3ChunkEncoderTest, ReadErrorIsRaised) {
  static std::string s_samplePath;
  s_samplePath = SamplePath();
  blade_->chunkSamples = 4;
  blade_->onEncodeChunk = [](unsigned call) {
    if (call == 1) {
      EXPECT_EQ(1, BreakDescriptorsOn(s_samplePath));
    }
  };
  EXPECT_FALSE(Encode(CountingBytes(32)));
  EXPECT_TRUE(raised_);
  EXPECT_EQ(kUntouched, total_);
  EXPECT_EQ(1u, blade_->encodeCalls);
  EXPECT_EQ(0u, blade_->deinitCalls);
}

}  // namespace
}  // namespace engine_test
