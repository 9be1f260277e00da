/*
 * Loads the encoder library at run time, runs complete encodes through its four functions and
 * reads the resulting frame headers back. A test takes a record from EngineConfig, changes fields
 * as needed, and gives it to EncodeAll with samples from MakeTones; ScanFrames then measures the
 * bytes. The function pointers lead into the loaded library, so a BladeLibrary must outlive every
 * use of them and every stream opened through it.
 */
#include "BladeLibrary.h"

#include <dlfcn.h>

#include <cmath>
#include <cstring>

BladeLibrary::BladeLibrary() {
  // RTLD_NOW resolves the library's own references here, so a missing libmp3lame function shows up
  // as a failed load and not in the middle of an encode.
  handle_ = dlopen(kFileName, RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) return;
  init = reinterpret_cast<PFN_beInitStream>(dlsym(handle_, "beInitStream"));
  encode = reinterpret_cast<PFN_beEncodeChunk>(dlsym(handle_, "beEncodeChunk"));
  deinit =
      reinterpret_cast<PFN_beDeinitStream>(dlsym(handle_, "beDeinitStream"));
  close = reinterpret_cast<PFN_beCloseStream>(dlsym(handle_, "beCloseStream"));
}

BladeLibrary::~BladeLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

BE_CONFIG EngineConfig(DWORD sampleRate, LONG mode) {
  BE_CONFIG c;
  std::memset(&c, 0, sizeof c);
  c.dwConfig = BE_CONFIG_LAME;
  c.format.lame.dwStructVersion = BE_CONFIG_LAME_VERSION;
  c.format.lame.dwStructSize = BE_CONFIG_SIZE;
  c.format.lame.dwSampleRate = sampleRate;
  c.format.lame.dwReSampleRate = 0;
  c.format.lame.nMode = mode;
  // This preset decides the VBR settings itself, so bEnableVBR and nVBRQuality below take effect
  // only when a test replaces it.
  c.format.lame.nPreset = LQP_MEDIUM;
  c.format.lame.bWriteVBRHeader = 0;
  c.format.lame.bEnableVBR = 1;
  c.format.lame.nVBRQuality = 9;
  return c;
}

std::vector<short> MakeTones(double seconds, int rate, int channels) {
  const double kPi = 3.14159265358979323846;
  const int total = static_cast<int>(seconds * rate);
  const int toneLength = rate / 2;  // half a second per tone or gap
  std::vector<short> pcm;
  pcm.reserve(static_cast<size_t>(total) * channels);
  for (int i = 0; i < total; ++i) {
    const int part = i / toneLength;
    double v = 0.0;
    if (part % 3 != 2) {  // every third part is silence
      // Parts 0, 1, 3 and 4 sound at 300, 450, 750 and 900 Hz. The pitch keeps rising with length:
      // the last part of a 10 s signal, part 19, has 3150 Hz, still below half of an 8000 Hz rate.
      const double hz = 300.0 + 150.0 * part;
      v = 12000.0 * std::sin(2.0 * kPi * hz * i / rate);
    }
    for (int c = 0; c < channels; ++c) pcm.push_back(static_cast<short>(v));
  }
  return pcm;
}

BE_ERR EncodeAll(const BladeLibrary& lib, BE_CONFIG config,
                 const std::vector<short>& pcm,
                 std::vector<std::uint8_t>* mp3) {
  DWORD chunk = 0, outSize = 0;
  HBE_STREAM stream = 0;
  BE_ERR err = lib.init(&config, &chunk, &outSize, &stream);
  if (err != BE_ERR_SUCCESSFUL) return err;
  std::vector<short> in(chunk);
  std::vector<BYTE> out(outSize);
  for (size_t pos = 0; pos < pcm.size() && err == BE_ERR_SUCCESSFUL;
       pos += chunk) {
    // The last chunk may be short: 24000 samples in chunks of 576 make 41 full ones and one of
    // 384.
    const DWORD n =
        static_cast<DWORD>(pcm.size() - pos < chunk ? pcm.size() - pos : chunk);
    std::memcpy(in.data(), pcm.data() + pos, n * sizeof(short));
    DWORD written = 0;
    err = lib.encode(stream, n, in.data(), out.data(), &written);
    if (err == BE_ERR_SUCCESSFUL) {
      mp3->insert(mp3->end(), out.begin(), out.begin() + written);
    }
  }
  // The flush delivers what the encoder still holds back. It is skipped after an error, but the
  // stream is closed either way.
  if (err == BE_ERR_SUCCESSFUL) {
    DWORD written = 0;
    err = lib.deinit(stream, out.data(), &written);
    if (err == BE_ERR_SUCCESSFUL) {
      mp3->insert(mp3->end(), out.begin(), out.begin() + written);
    }
  }
  lib.close(stream);
  return err;
}

FrameScan ScanFrames(const std::vector<std::uint8_t>& mp3) {
  // Layer III bit rates in kbit/s by index, and sample rates in Hz.
  static const int kRateV1[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                  112, 128, 160, 192, 224, 256, 320, -1};
  static const int kRateV2[16] = {0,  8,  16, 24,  32,  40,  48,  56,
                                  64, 80, 96, 112, 128, 144, 160, -1};
  static const int kHzV1[3] = {44100, 48000, 32000};
  FrameScan scan;
  size_t pos = 0;
  while (pos + 4 <= mp3.size()) {
    const std::uint8_t* h = &mp3[pos];
    const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;    // 1: layer III
    const int rateIndex = h[2] >> 4;
    const int hzIndex = (h[2] >> 2) & 3;
    // Rate index 0 states no bit rate, so no frame length could be derived, and hzIndex 3 would
    // read past kHzV1. Returning here leaves scan.valid unset by this function.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0 || version == 1 || layer != 1 ||
        hzIndex == 3 || rateIndex == 0 || rateIndex == 15) {
      return scan;
    }
    const int divisor = version == 3 ? 1 : version == 2 ? 2 : 4;
    const int hz = kHzV1[hzIndex] / divisor;
    const int kbps = version == 3 ? kRateV1[rateIndex] : kRateV2[rateIndex];
    const int mode = h[3] >> 6;
    const int perFrame = version == 3 ? 1152 : 576;
    // Bytes per frame, plus the padding bit: 576 samples at 24 kbit/s and 8000 Hz give 72 * 24 *
    // 1000 / 8000 = 216.
    const int length = (perFrame / 8) * kbps * 1000 / hz + ((h[2] >> 1) & 1);
    if (scan.frames == 0) {
      scan.sampleRate = hz;
      scan.channelMode = mode;
      scan.samplesPerFrame = perFrame;
    } else if (hz != scan.sampleRate || mode != scan.channelMode) {
      scan.uniform = false;
    }
    scan.bitrates.insert(kbps);
    ++scan.frames;
    pos += static_cast<size_t>(length);
  }
  // The frames must end exactly at the last byte: a cut-off frame puts pos beyond the end, and one
  // to three stray bytes leave it short.
  scan.valid = pos == mp3.size() && scan.frames > 0;
  return scan;
}
