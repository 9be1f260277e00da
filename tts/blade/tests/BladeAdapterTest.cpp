// The adapter through the same run-time loading path the speech engine uses.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "BladeLibrary.h"

namespace {

// gtest builds a new fixture object for each test, so every test opens the library again through
// its own lib_. SetUp stops a test whose library did not load before it calls through the function
// pointers.
class BladeAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(lib_.ok()) << BladeLibrary::kFileName; }
  BladeLibrary lib_;
};

// Each case spoils one field of an otherwise accepted configuration, so the expected code can only
// come from that field. A refused init hands out no stream, so there is nothing to close.
TEST_F(BladeAdapterTest, RejectsBadConfigurations) {
  struct Case {
    const char* what;
    void (*change)(BE_CONFIG*);
    BE_ERR expected;
  };
  // The adapter checks the VBR quality range before it applies the preset, so 10 is refused
  // although LQP_MEDIUM would ignore the value. LQP_PHONE has no match in ApplyPreset and fails
  // there.
  const Case cases[] = {
      {"MP3 layout", [](BE_CONFIG* c) { c->dwConfig = BE_CONFIG_MP3; },
       BE_ERR_INVALID_FORMAT},
      {"version", [](BE_CONFIG* c) { c->format.lame.dwStructVersion = 2; },
       BE_ERR_INVALID_FORMAT_PARAMETERS},
      {"size", [](BE_CONFIG* c) { c->format.lame.dwStructSize = 330; },
       BE_ERR_INVALID_FORMAT_PARAMETERS},
      {"mode", [](BE_CONFIG* c) { c->format.lame.nMode = 4; },
       BE_ERR_INVALID_FORMAT_PARAMETERS},
      {"rate 0", [](BE_CONFIG* c) { c->format.lame.dwSampleRate = 0; },
       BE_ERR_INVALID_FORMAT_PARAMETERS},
      {"VBR quality", [](BE_CONFIG* c) { c->format.lame.nVBRQuality = 10; },
       BE_ERR_INVALID_FORMAT_PARAMETERS},
      {"preset", [](BE_CONFIG* c) { c->format.lame.nPreset = LQP_PHONE; },
       BE_ERR_INVALID_FORMAT_PARAMETERS},
  };
  for (const Case& c : cases) {
    BE_CONFIG config = EngineConfig(8000, BE_MP3_MODE_MONO);
    c.change(&config);
    DWORD chunk = 0, outSize = 0;
    HBE_STREAM stream = 0;
    EXPECT_EQ(lib_.init(&config, &chunk, &outSize, &stream), c.expected)
        << c.what;
  }
  BE_CONFIG config = EngineConfig(8000, BE_MP3_MODE_MONO);
  DWORD chunk = 0;
  HBE_STREAM stream = 0;
  // A null output pointer is refused before the encoder opens anything.
  EXPECT_EQ(lib_.init(&config, &chunk, nullptr, &stream),
            BE_ERR_INVALID_FORMAT_PARAMETERS);
}

TEST_F(BladeAdapterTest, RejectsHandlesThatAreNotOpen) {
  BE_CONFIG config = EngineConfig(8000, BE_MP3_MODE_MONO);
  DWORD chunk = 0, outSize = 0;
  HBE_STREAM open = 0;
  ASSERT_EQ(lib_.init(&config, &chunk, &outSize, &open), BE_ERR_SUCCESSFUL);
  ASSERT_EQ(lib_.close(open), BE_ERR_SUCCESSFUL);
  std::vector<short> pcm(chunk);
  std::vector<BYTE> out(outSize);
  // 0 is never given out, since handles start at 1. `open` was closed above and is not reused, and
  // open + 1000 is still ahead of the handle counter.
  for (HBE_STREAM h : {HBE_STREAM(0), open, open + 1000}) {
    DWORD written = 0;
    EXPECT_EQ(lib_.encode(h, chunk, pcm.data(), out.data(), &written),
              BE_ERR_INVALID_HANDLE);
    EXPECT_EQ(lib_.deinit(h, out.data(), &written), BE_ERR_INVALID_HANDLE);
    EXPECT_EQ(lib_.close(h), BE_ERR_INVALID_HANDLE);
  }
}

TEST_F(BladeAdapterTest, ChunkLimitsAndFlushOnce) {
  BE_CONFIG config = EngineConfig(8000, BE_MP3_MODE_MONO);
  DWORD chunk = 0, outSize = 0;
  HBE_STREAM s = 0;
  ASSERT_EQ(lib_.init(&config, &chunk, &outSize, &s), BE_ERR_SUCCESSFUL);
  ASSERT_GT(chunk, 0u);
  // The size is frameSize + frameSize / 4 + 7200, so a frame of 576 samples gives 576 + 144 + 7200
  // = 7920 bytes.
  ASSERT_GE(outSize, 7200u);
  // One sample more than a chunk, so that the oversized call below still points at memory that
  // exists.
  std::vector<short> pcm(chunk + 1, 0);
  std::vector<BYTE> out(outSize);
  DWORD written = 0;
  EXPECT_EQ(lib_.encode(s, chunk + 1, pcm.data(), out.data(), &written),
            BE_ERR_INVALID_FORMAT_PARAMETERS);
  // Zero samples are a valid call: Encode stores 0 and returns before it reaches libmp3lame.
  EXPECT_EQ(lib_.encode(s, 0, pcm.data(), out.data(), &written),
            BE_ERR_SUCCESSFUL);
  EXPECT_EQ(written, 0u);
  // A stream without a single sample still flushes cleanly, once.
  EXPECT_EQ(lib_.deinit(s, out.data(), &written), BE_ERR_SUCCESSFUL);
  // The stream is already marked as flushed, so this call only sets written back to 0.
  EXPECT_EQ(lib_.deinit(s, out.data(), &written), BE_ERR_SUCCESSFUL);
  EXPECT_EQ(written, 0u);
  // A flushed stream stays in the table until it is closed, so the handle is still found and the
  // refusal is not BE_ERR_INVALID_HANDLE.
  EXPECT_EQ(lib_.encode(s, chunk, pcm.data(), out.data(), &written),
            BE_ERR_INVALID_FORMAT_PARAMETERS);
  EXPECT_EQ(lib_.close(s), BE_ERR_SUCCESSFUL);
}

TEST_F(BladeAdapterTest, EngineConfigurationGivesMonoFramesAt8kHz) {
  const std::vector<short> pcm = MakeTones(3.0, 8000, 1);
  std::vector<std::uint8_t> mp3;
  ASSERT_EQ(EncodeAll(lib_, EngineConfig(8000, BE_MP3_MODE_MONO), pcm, &mp3),
            BE_ERR_SUCCESSFUL);
  const FrameScan scan = ScanFrames(mp3);
  ASSERT_TRUE(scan.valid);
  EXPECT_TRUE(scan.uniform);
  EXPECT_EQ(scan.sampleRate, 8000);
  EXPECT_EQ(scan.channelMode, 3);
  // Every input sample is in a frame; the encoder adds less than 3 frames.
  const long coded = static_cast<long>(scan.frames) * scan.samplesPerFrame;
  // 3 s at 8000 Hz are 24000 samples. With 576 samples per frame that takes at least 42 frames
  // (24192), and the upper bound of 25728 allows at most 44 (25344).
  EXPECT_GE(coded, static_cast<long>(pcm.size()));
  EXPECT_LT(coded, static_cast<long>(pcm.size()) + 3 * scan.samplesPerFrame);
}

TEST_F(BladeAdapterTest, HonoursModeAndResampleRate) {
  struct Case {
    LONG mode;
    DWORD resample;
    int channels;
    int frameMode;  // channel mode bits of the frame header
    int rate;
  };
  // A resample rate of 0 leaves the output rate to the encoder, which is expected to keep 8000 Hz.
  const Case cases[] = {
      {BE_MP3_MODE_STEREO, 0, 2, 0, 8000},
      {BE_MP3_MODE_JSTEREO, 0, 2, 1, 8000},
      {BE_MP3_MODE_DUALCHANNEL, 0, 2, 2, 8000},
      {BE_MP3_MODE_MONO, 16000, 1, 3, 16000},
      {BE_MP3_MODE_MONO, 32000, 1, 3, 32000},
  };
  for (const Case& c : cases) {
    BE_CONFIG config = EngineConfig(8000, c.mode);
    config.format.lame.nPreset = LQP_NOPRESET;  // a quality preset decides
    config.format.lame.dwReSampleRate = c.resample;
    std::vector<std::uint8_t> mp3;
    ASSERT_EQ(EncodeAll(lib_, config, MakeTones(1.0, 8000, c.channels), &mp3),
              BE_ERR_SUCCESSFUL)
        << c.mode;
    const FrameScan scan = ScanFrames(mp3);
    ASSERT_TRUE(scan.valid) << c.mode;
    EXPECT_TRUE(scan.uniform) << c.mode;
    EXPECT_EQ(scan.channelMode, c.frameMode) << c.mode;
    EXPECT_EQ(scan.sampleRate, c.rate) << c.mode;
  }
}

TEST_F(BladeAdapterTest, AQualityPresetDecidesModeAndVbrAsOnWindows) {
  // The check inside is EXPECT_EQ because ASSERT_EQ returns without a value, which a lambda that
  // returns the bytes cannot do.
  auto encode = [&](LONG mode, INT quality, BOOL original) {
    BE_CONFIG config = EngineConfig(8000, mode);  // the medium preset
    config.format.lame.nVBRQuality = quality;
    config.format.lame.bOriginal = original;
    const int channels = mode == BE_MP3_MODE_MONO ? 1 : 2;
    std::vector<std::uint8_t> mp3;
    EXPECT_EQ(EncodeAll(lib_, config, MakeTones(2.0, 8000, channels), &mp3),
              BE_ERR_SUCCESSFUL);
    return mp3;
  };
  // The preset's own joint stereo for stereo, its own VBR quality; only
  // mono is forced.
  EXPECT_EQ(ScanFrames(encode(BE_MP3_MODE_STEREO, 9, 0)).channelMode, 1);
  const std::vector<std::uint8_t> mono = encode(BE_MP3_MODE_MONO, 9, 0);
  EXPECT_EQ(ScanFrames(mono).channelMode, 3);
  // Equal byte for byte: with LQP_MEDIUM, Configure skips the block that sets the VBR quality, so
  // 0 and 9 give the same stream.
  EXPECT_EQ(encode(BE_MP3_MODE_MONO, 0, 0), mono);
  // The frame headers' original bit is the record's.
  const std::vector<std::uint8_t> original = encode(BE_MP3_MODE_MONO, 9, 1);
  ASSERT_GT(mono.size(), 4u);
  ASSERT_GT(original.size(), 4u);
  // No VBR header frame is reserved, so the output begins with an audio frame header, whose fourth
  // byte holds the original bit at 0x04.
  EXPECT_EQ(mono[3] & 0x04, 0);
  EXPECT_NE(original[3] & 0x04, 0);
}

TEST_F(BladeAdapterTest, HonoursPresetVbrSwitchAndVbrQuality) {
  // 4 s make eight half-second parts, of which parts 2 and 5 are silent, so a variable rate has a
  // change to follow.
  const std::vector<short> pcm = MakeTones(4.0, 8000, 1);
  auto encode = [&](LONG preset, BOOL vbr, INT quality) {
    BE_CONFIG config = EngineConfig(8000, BE_MP3_MODE_MONO);
    config.format.lame.nPreset = preset;
    config.format.lame.bEnableVBR = vbr;
    config.format.lame.nVBRQuality = quality;
    std::vector<std::uint8_t> mp3;
    EXPECT_EQ(EncodeAll(lib_, config, pcm, &mp3), BE_ERR_SUCCESSFUL);
    return mp3;
  };
  // Without preset and VBR: constant bit rate.
  EXPECT_EQ(ScanFrames(encode(LQP_NOPRESET, 0, 0)).bitrates.size(), 1u);
  // The medium preset alone already encodes with a variable bit rate.
  EXPECT_GT(ScanFrames(encode(LQP_MEDIUM, 0, 0)).bitrates.size(), 1u);
  // VBR on: the rate follows the signal, and quality 0 spends more bytes.
  const std::vector<std::uint8_t> best = encode(LQP_NOPRESET, 1, 0);
  const std::vector<std::uint8_t> worst = encode(LQP_NOPRESET, 1, 9);
  EXPECT_GT(ScanFrames(worst).bitrates.size(), 1u);
  EXPECT_GT(best.size(), worst.size());
}

}  // namespace
