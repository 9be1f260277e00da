// The Blade encoder interface over libmp3lame, for systems that lack the
// Windows encoder library. Built as liblame_enc.so, the file name that the
// POSIX LoadLibraryA derives from "Lame_enc.DLL".
//
// The adapter honours these fields of a LAME layout record: dwSampleRate,
// dwReSampleRate, nMode, nPreset, bEnableVBR and nVBRQuality (with nVbrMethod
// choosing the VBR method), and bOriginal for the frames' original bit. As in
// the Windows encoder library, one of LAME's own quality presets
// (LQP_STANDARD and above) decides the channel mode and the VBR settings
// itself: then only a mono nMode counts, and bEnableVBR, nVBRQuality and
// nVbrMethod do not. The other fields are accepted and not used. No VBR
// header frame is ever reserved, because the interface's way of filling it in
// afterwards (beWriteVBRHeader) is not offered here.
#include <lame/lame.h>

#include <map>
#include <memory>
#include <mutex>
#include <type_traits>

#include "BladeEncoder.h"

#define BLADE_EXPORT extern "C" __attribute__((visibility("default")))

BLADE_EXPORT BE_ERR beInitStream(PBE_CONFIG config, DWORD* samples,
                                 DWORD* bufferSize, PHBE_STREAM stream);
BLADE_EXPORT BE_ERR beEncodeChunk(HBE_STREAM stream, DWORD samples, short* pcm,
                                  PBYTE out, DWORD* written);
BLADE_EXPORT BE_ERR beDeinitStream(HBE_STREAM stream, PBYTE out,
                                   DWORD* written);
BLADE_EXPORT BE_ERR beCloseStream(HBE_STREAM stream);

static_assert(std::is_same<decltype(&beInitStream), PFN_beInitStream>::value,
              "beInitStream matches its pointer type");
static_assert(std::is_same<decltype(&beEncodeChunk), PFN_beEncodeChunk>::value,
              "beEncodeChunk matches its pointer type");
static_assert(
    std::is_same<decltype(&beDeinitStream), PFN_beDeinitStream>::value,
    "beDeinitStream matches its pointer type");
static_assert(std::is_same<decltype(&beCloseStream), PFN_beCloseStream>::value,
              "beCloseStream matches its pointer type");

namespace {

// One open encoder stream: the libmp3lame context and the sizes promised to
// the caller by beInitStream.
class LameStream {
 public:
  LameStream(lame_global_flags* flags, int channels, DWORD chunkSamples,
             DWORD bufferSize)
      : flags_(flags),
        channels_(channels),
        chunkSamples_(chunkSamples),
        bufferSize_(bufferSize) {}
  ~LameStream() { lame_close(flags_); }
  LameStream(const LameStream&) = delete;
  LameStream& operator=(const LameStream&) = delete;

  // Encodes `samples` interleaved samples; see beEncodeChunk.
  BE_ERR Encode(DWORD samples, short* pcm, PBYTE out, DWORD* written);
  // Flushes the encoder once; later calls write nothing.
  BE_ERR Flush(PBYTE out, DWORD* written);

 private:
  lame_global_flags* flags_;  // owned libmp3lame context
  int channels_;              // 1 or 2
  DWORD chunkSamples_;        // samples (all channels) per chunk
  DWORD bufferSize_;          // output bytes one chunk or the flush may need
  bool flushed_ = false;      // true once Flush ran
};

BE_ERR LameStream::Encode(DWORD samples, short* pcm, PBYTE out,
                          DWORD* written) {
  if (written == nullptr || flushed_ || samples > chunkSamples_ ||
      (samples > 0 && (pcm == nullptr || out == nullptr))) {
    return BE_ERR_INVALID_FORMAT_PARAMETERS;
  }
  *written = 0;
  // An odd trailing sample of a stereo chunk is half a frame: not encoded.
  const int frames = static_cast<int>(samples) / channels_;
  if (frames == 0) return BE_ERR_SUCCESSFUL;
  const int size = static_cast<int>(bufferSize_);
  const int n =
      channels_ == 1
          ? lame_encode_buffer(flags_, pcm, nullptr, frames, out, size)
          : lame_encode_buffer_interleaved(flags_, pcm, frames, out, size);
  if (n == -1) return BE_ERR_BUFFER_TOO_SMALL;
  if (n < 0) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  *written = static_cast<DWORD>(n);
  return BE_ERR_SUCCESSFUL;
}

BE_ERR LameStream::Flush(PBYTE out, DWORD* written) {
  if (written == nullptr || out == nullptr) {
    return BE_ERR_INVALID_FORMAT_PARAMETERS;
  }
  *written = 0;
  if (flushed_) return BE_ERR_SUCCESSFUL;
  flushed_ = true;
  const int n = lame_encode_flush(flags_, out, static_cast<int>(bufferSize_));
  if (n == -1) return BE_ERR_BUFFER_TOO_SMALL;
  if (n < 0) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  *written = static_cast<DWORD>(n);
  return BE_ERR_SUCCESSFUL;
}

// The open streams by handle. Handles count up from 1 and are never reused,
// so a stale or made-up handle is recognised as invalid.
class StreamTable {
 public:
  // Takes ownership of `s`; returns its handle, or 0 when none is left.
  HBE_STREAM Add(std::unique_ptr<LameStream> s) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (next_ == 0) return 0;
    const HBE_STREAM h = next_++;
    streams_[h] = std::move(s);
    return h;
  }
  // The stream of `h`, or null. Valid until Remove(h).
  LameStream* Find(HBE_STREAM h) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = streams_.find(h);
    return it == streams_.end() ? nullptr : it->second.get();
  }
  // Takes the stream of `h` out of the table; null when there is none.
  std::unique_ptr<LameStream> Remove(HBE_STREAM h) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = streams_.find(h);
    if (it == streams_.end()) return nullptr;
    std::unique_ptr<LameStream> s = std::move(it->second);
    streams_.erase(it);
    return s;
  }

 private:
  std::mutex mutex_;
  HBE_STREAM next_ = 1;  // next handle to give out; 0 once exhausted
  std::map<HBE_STREAM, std::unique_ptr<LameStream>> streams_;
};

// Never destroyed: a process may exit while another thread still encodes,
// and the exit handlers must not free the streams under it.
StreamTable& Streams() {
  static StreamTable& table = *new StreamTable();
  return table;
}

// The libmp3lame channel mode of a Blade mode, false when unknown.
bool ToLameMode(LONG mode, MPEG_mode* out) {
  switch (mode) {
    case BE_MP3_MODE_STEREO:
      *out = STEREO;
      return true;
    case BE_MP3_MODE_JSTEREO:
      *out = JOINT_STEREO;
      return true;
    case BE_MP3_MODE_DUALCHANNEL:
      *out = DUAL_CHANNEL;
      return true;
    case BE_MP3_MODE_MONO:
      *out = MONO;
      return true;
    default:
      return false;
  }
}

// Applies a Blade preset; false for one that libmp3lame has no match for.
bool ApplyPreset(lame_global_flags* flags, LONG preset) {
  int lamePreset;
  switch (preset) {
    case LQP_NOPRESET:
    case LQP_NORMAL:
      return true;  // the encoder's own defaults
    case LQP_R3MIX:
      lamePreset = R3MIX;
      break;
    case LQP_STANDARD:
      lamePreset = STANDARD;
      break;
    case LQP_FAST_STANDARD:
      lamePreset = STANDARD_FAST;
      break;
    case LQP_EXTREME:
      lamePreset = EXTREME;
      break;
    case LQP_FAST_EXTREME:
      lamePreset = EXTREME_FAST;
      break;
    case LQP_INSANE:
      lamePreset = INSANE;
      break;
    case LQP_MEDIUM:
      lamePreset = MEDIUM;
      break;
    case LQP_FAST_MEDIUM:
      lamePreset = MEDIUM_FAST;
      break;
    default:
      return false;
  }
  // libmp3lame answers with the preset it resolved the name to, not a status.
  lame_set_preset(flags, lamePreset);
  return true;
}

// The libmp3lame VBR mode of a Blade VBR method.
vbr_mode ToLameVbr(INT method) {
  switch (method) {
    case VBR_METHOD_OLD:
      return vbr_rh;
    case VBR_METHOD_NEW:
    case VBR_METHOD_MTRH:
      return vbr_mtrh;
    case VBR_METHOD_ABR:
      return vbr_abr;
    default:
      return vbr_default;
  }
}

// Sets `flags` up from the record; false when a field is out of range.
bool Configure(lame_global_flags* flags, const BE_CONFIG_LAME_FORMAT& cfg,
               int* channels) {
  MPEG_mode mode;
  if (!ToLameMode(cfg.nMode, &mode) || cfg.dwSampleRate == 0 ||
      cfg.dwSampleRate > 192000 || cfg.dwReSampleRate > 192000 ||
      cfg.nVBRQuality < 0 || cfg.nVBRQuality > 9) {
    return false;
  }
  *channels = mode == MONO ? 1 : 2;
  lame_set_num_channels(flags, *channels);
  lame_set_in_samplerate(flags, static_cast<int>(cfg.dwSampleRate));
  if (cfg.dwReSampleRate != 0) {
    lame_set_out_samplerate(flags, static_cast<int>(cfg.dwReSampleRate));
  }
  if (!ApplyPreset(flags, cfg.nPreset)) return false;
  // The explicit fields come after the preset and override what it chose,
  // unless a quality preset decides them.
  const bool presetDecides = cfg.nPreset >= LQP_STANDARD;
  if (!presetDecides || mode == MONO) lame_set_mode(flags, mode);
  if (!presetDecides && cfg.bEnableVBR) {
    lame_set_VBR(flags, ToLameVbr(cfg.nVbrMethod));
    lame_set_VBR_q(flags, cfg.nVBRQuality);
  }
  lame_set_original(flags, cfg.bOriginal ? 1 : 0);
  lame_set_bWriteVbrTag(flags, 0);
  return true;
}

}  // namespace

BE_ERR beInitStream(PBE_CONFIG config, DWORD* samples, DWORD* bufferSize,
                    PHBE_STREAM stream) {
  if (config == nullptr || samples == nullptr || bufferSize == nullptr ||
      stream == nullptr) {
    return BE_ERR_INVALID_FORMAT_PARAMETERS;
  }
  if (config->dwConfig != BE_CONFIG_LAME) return BE_ERR_INVALID_FORMAT;
  const BE_CONFIG_LAME_FORMAT& cfg = config->format.lame;
  if (cfg.dwStructVersion != BE_CONFIG_LAME_VERSION ||
      cfg.dwStructSize != BE_CONFIG_SIZE) {
    return BE_ERR_INVALID_FORMAT_PARAMETERS;
  }

  lame_global_flags* flags = lame_init();
  if (flags == nullptr) return BE_ERR_NO_MORE_HANDLES;
  int channels = 0;
  if (!Configure(flags, cfg, &channels) || lame_init_params(flags) < 0) {
    lame_close(flags);
    return BE_ERR_INVALID_FORMAT_PARAMETERS;
  }

  // One chunk is one MP3 frame of input. libmp3lame's worst case for the
  // output of n samples per channel is 1.25 n + 7200 bytes, which also covers
  // the final flush.
  const int frameSize = lame_get_framesize(flags);
  const DWORD chunk = static_cast<DWORD>(frameSize * channels);
  const DWORD outSize = static_cast<DWORD>(frameSize + frameSize / 4 + 7200);
  const HBE_STREAM h = Streams().Add(
      std::make_unique<LameStream>(flags, channels, chunk, outSize));
  if (h == 0) return BE_ERR_NO_MORE_HANDLES;  // the stream was freed
  *samples = chunk;
  *bufferSize = outSize;
  *stream = h;
  return BE_ERR_SUCCESSFUL;
}

BE_ERR beEncodeChunk(HBE_STREAM stream, DWORD samples, short* pcm, PBYTE out,
                     DWORD* written) {
  LameStream* s = Streams().Find(stream);
  if (s == nullptr) return BE_ERR_INVALID_HANDLE;
  return s->Encode(samples, pcm, out, written);
}

BE_ERR beDeinitStream(HBE_STREAM stream, PBYTE out, DWORD* written) {
  LameStream* s = Streams().Find(stream);
  if (s == nullptr) return BE_ERR_INVALID_HANDLE;
  return s->Flush(out, written);
}

BE_ERR beCloseStream(HBE_STREAM stream) {
  return Streams().Remove(stream) != nullptr ? BE_ERR_SUCCESSFUL
                                             : BE_ERR_INVALID_HANDLE;
}
