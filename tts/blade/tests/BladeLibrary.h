// Test helper: the adapter library loaded at run time, as the speech engine
// loads it, and a few small tools around its four entry points.
#ifndef QUELMARA_BLADE_TESTS_BLADELIBRARY_H_
#define QUELMARA_BLADE_TESTS_BLADELIBRARY_H_

#include <cstdint>
#include <set>
#include <vector>

#include "BladeEncoder.h"

// The adapter, opened by its bare file name through the loader's standard
// search, with its four entry points. Closes the library on destruction.
class BladeLibrary {
 public:
  // The file name that "Lame_enc.DLL" maps to on POSIX.
  static constexpr const char* kFileName = "liblame_enc.so";

  BladeLibrary();
  ~BladeLibrary();
  BladeLibrary(const BladeLibrary&) = delete;
  BladeLibrary& operator=(const BladeLibrary&) = delete;

  // True when the library opened and all four entry points were found.
  bool ok() const { return init && encode && deinit && close; }

  PFN_beInitStream init = nullptr;
  PFN_beEncodeChunk encode = nullptr;
  PFN_beDeinitStream deinit = nullptr;
  PFN_beCloseStream close = nullptr;

 private:
  void* handle_ = nullptr;  // dlopen handle, or null
};

// A record set up as the speech engine sets it: LAME layout, `mode`, preset
// LQP_MEDIUM, VBR on with quality 9, no VBR header, everything else 0.
BE_CONFIG EngineConfig(DWORD sampleRate, LONG mode);

// `seconds` of test signal at `rate`: tones of rising pitch with short silent
// gaps, interleaved as `channels` identical channels.
std::vector<short> MakeTones(double seconds, int rate, int channels);

// Encodes `pcm` chunk by chunk as the speech engine does and appends every
// MP3 byte, flush included, to *mp3. Returns the first failing result code.
BE_ERR EncodeAll(const BladeLibrary& lib, BE_CONFIG config,
                 const std::vector<short>& pcm, std::vector<std::uint8_t>* mp3);

// What a walk over the MPEG audio layer III frame headers of a stream found.
struct FrameScan {
  bool valid = false;       // every byte belonged to a whole frame
  int frames = 0;           // number of frames
  int sampleRate = 0;       // of the first frame, Hz
  int channelMode = -1;     // of the first frame: 0 stereo .. 3 mono
  bool uniform = true;      // all frames share rate and channel mode
  std::set<int> bitrates;   // kbit/s values seen
  int samplesPerFrame = 0;  // per channel: 1152 (MPEG-1) or 576
};

// Walks the frames of `mp3` from its first byte.
FrameScan ScanFrames(const std::vector<std::uint8_t>& mp3);

#endif  // QUELMARA_BLADE_TESTS_BLADELIBRARY_H_
