// The Blade encoder interface of the LAME MP3 encoder library, as the speech
// engine calls it through function pointers looked up at run time.
//
// On 32-bit Windows the real encoder library implements it; on POSIX our own
// adapter library (liblame_enc.so, over libmp3lame) does. Both export the four
// functions under their plain names with the C calling convention.
//
// Widths: every field of BE_CONFIG is 32-bit (16-bit for nQuality) on every
// target. BE_ERR and HBE_STREAM are unsigned long: 32-bit on Windows, 64-bit
// on LP64 POSIX systems, where only our adapter implements the interface.
#ifndef QUELMARA_BLADE_BLADEENCODER_H_
#define QUELMARA_BLADE_BLADEENCODER_H_

#include <cstddef>

#ifdef _WIN32
#include <windows.h>
#define BE_CDECL __cdecl
#else
#include "posix/WinTypes.h"
#define BE_CDECL
#endif

static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4, "32-bit DWORD/LONG");
static_assert(sizeof(BOOL) == 4 && sizeof(INT) == 4, "32-bit BOOL/INT");
static_assert(sizeof(WORD) == 2 && sizeof(short) == 2, "16-bit WORD/short");

typedef unsigned long BE_ERR;      // result code, BE_ERR_SUCCESSFUL on success
typedef unsigned long HBE_STREAM;  // opaque handle of one encoder stream
typedef HBE_STREAM* PHBE_STREAM;

// Result codes.
const BE_ERR BE_ERR_SUCCESSFUL = 0;
const BE_ERR BE_ERR_INVALID_FORMAT = 1;             // unknown dwConfig
const BE_ERR BE_ERR_INVALID_FORMAT_PARAMETERS = 2;  // a field out of range
const BE_ERR BE_ERR_NO_MORE_HANDLES = 3;            // no stream available
const BE_ERR BE_ERR_INVALID_HANDLE = 4;             // not an open stream
const BE_ERR BE_ERR_BUFFER_TOO_SMALL = 5;           // output would not fit

// Values of BE_CONFIG::dwConfig: which layout the record's union holds.
const DWORD BE_CONFIG_MP3 = 0;
const DWORD BE_CONFIG_LAME = 256;

// Values of BE_CONFIG::format.lame.nMode.
const LONG BE_MP3_MODE_STEREO = 0;
const LONG BE_MP3_MODE_JSTEREO = 1;
const LONG BE_MP3_MODE_DUALCHANNEL = 2;
const LONG BE_MP3_MODE_MONO = 3;

// Version and size that a caller puts into a LAME layout record.
const DWORD BE_CONFIG_LAME_VERSION = 1;
const DWORD BE_CONFIG_SIZE = 331;

// VBR methods (BE_CONFIG::format.lame.nVbrMethod), stored as 32 bits.
enum VBRMETHOD : INT {
  VBR_METHOD_NONE = -1,
  VBR_METHOD_DEFAULT = 0,
  VBR_METHOD_OLD = 1,
  VBR_METHOD_NEW = 2,
  VBR_METHOD_MTRH = 3,
  VBR_METHOD_ABR = 4
};

// Quality presets (BE_CONFIG::format.lame.nPreset).
enum LAME_QUALITY_PRESET : LONG {
  LQP_NOPRESET = -1,
  LQP_NORMAL = 0,
  LQP_LOW = 1,
  LQP_HIGH = 2,
  LQP_VOICE = 3,
  LQP_R3MIX = 4,
  LQP_VERYHIGH = 5,
  LQP_STANDARD = 6,
  LQP_FAST_STANDARD = 7,
  LQP_EXTREME = 8,
  LQP_FAST_EXTREME = 9,
  LQP_INSANE = 10,
  LQP_ABR = 11,
  LQP_CBR = 12,
  LQP_MEDIUM = 13,
  LQP_FAST_MEDIUM = 14,
  LQP_PHONE = 1000,
  LQP_SW = 2000,
  LQP_AM = 3000,
  LQP_FM = 4000,
  LQP_VOICE_BAND = 5000,
  LQP_RADIO = 6000,
  LQP_TAPE = 7000,
  LQP_HIFI = 8000,
  LQP_CD = 9000,
  LQP_STUDIO = 10000
};

#pragma pack(push, 1)

// The LAME layout (version 1) of the configuration record's union.
struct BE_CONFIG_LAME_FORMAT {
  DWORD dwStructVersion;  // BE_CONFIG_LAME_VERSION
  DWORD dwStructSize;     // BE_CONFIG_SIZE
  DWORD dwSampleRate;     // input sample rate, Hz
  DWORD dwReSampleRate;   // output sample rate, Hz; 0 lets the encoder decide
  LONG nMode;             // one of BE_MP3_MODE_*
  DWORD dwBitrate;        // CBR rate, or VBR minimum, kbit/s
  DWORD dwMaxBitrate;     // VBR maximum, kbit/s
  LONG nPreset;           // one of LAME_QUALITY_PRESET
  DWORD dwMpegVersion;    // MPEG version
  DWORD dwPsyModel;       // psychoacoustic model
  DWORD dwEmphasis;       // de-emphasis
  BOOL bPrivate;          // frame header: private bit
  BOOL bCRC;              // frame header: CRC protection
  BOOL bCopyright;        // frame header: copyright bit
  BOOL bOriginal;         // frame header: original bit
  BOOL bWriteVBRHeader;   // reserve a VBR header frame
  BOOL bEnableVBR;        // variable bit rate on
  INT nVBRQuality;        // VBR quality, 0 (best) to 9
  DWORD dwVbrAbr_bps;     // ABR target rate
  VBRMETHOD nVbrMethod;   // one of VBRMETHOD
  BOOL bNoRes;            // no bit reservoir
  BOOL bStrictIso;        // strict ISO compliance
  WORD nQuality;          // encoding quality
  BYTE btReserved[237];   // zero
};

// The configuration record that beInitStream takes (packed, 331 bytes).
struct BE_CONFIG {
  DWORD dwConfig;  // BE_CONFIG_LAME selects the `lame` member
  union {
    BE_CONFIG_LAME_FORMAT lame;
  } format;
};
typedef BE_CONFIG* PBE_CONFIG;

#pragma pack(pop)

static_assert(sizeof(BE_CONFIG) == 331, "BE_CONFIG is 331 bytes");
static_assert(sizeof(VBRMETHOD) == 4 && sizeof(LAME_QUALITY_PRESET) == 4,
              "enumerations are stored as 32 bits");
static_assert(offsetof(BE_CONFIG, format) == 4, "union at 4");
static_assert(offsetof(BE_CONFIG, format.lame.dwSampleRate) == 12, "rate");
static_assert(offsetof(BE_CONFIG, format.lame.nMode) == 20, "mode");
static_assert(offsetof(BE_CONFIG, format.lame.nPreset) == 32, "preset");
static_assert(offsetof(BE_CONFIG, format.lame.bWriteVBRHeader) == 64, "hdr");
static_assert(offsetof(BE_CONFIG, format.lame.bEnableVBR) == 68, "vbr");
static_assert(offsetof(BE_CONFIG, format.lame.nVBRQuality) == 72, "vbr q");
static_assert(offsetof(BE_CONFIG, format.lame.nVbrMethod) == 80, "method");
static_assert(offsetof(BE_CONFIG, format.lame.nQuality) == 92, "quality");
static_assert(offsetof(BE_CONFIG, format.lame.btReserved) == 94, "reserved");

// Opens a stream for `config`. On success stores the number of 16-bit samples
// (all channels together) to pass per chunk in *samples, the smallest output
// buffer one chunk (or the final flush) needs in *bufferSize, and the stream.
typedef BE_ERR(BE_CDECL* PFN_beInitStream)(PBE_CONFIG config, DWORD* samples,
                                           DWORD* bufferSize,
                                           PHBE_STREAM stream);

// Encodes `samples` 16-bit samples (at most the chunk count; interleaved when
// stereo) from `pcm`, writing MP3 bytes to `out` and their number to *written.
typedef BE_ERR(BE_CDECL* PFN_beEncodeChunk)(HBE_STREAM stream, DWORD samples,
                                            short* pcm, PBYTE out,
                                            DWORD* written);

// Flushes the encoder: writes the last MP3 bytes to `out` and their number to
// *written. `out` must hold the buffer size that beInitStream gave.
typedef BE_ERR(BE_CDECL* PFN_beDeinitStream)(HBE_STREAM stream, PBYTE out,
                                             DWORD* written);

// Frees the stream; the handle is invalid afterwards.
typedef BE_ERR(BE_CDECL* PFN_beCloseStream)(HBE_STREAM stream);

#endif  // QUELMARA_BLADE_BLADEENCODER_H_
