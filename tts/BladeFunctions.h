// The entry points of the encoder library's Blade interface, looked up by
// their exported names.
#ifndef QUELMARA_TTS_BLADEFUNCTIONS_H_
#define QUELMARA_TTS_BLADEFUNCTIONS_H_

#include "BladeEncoder.h"
#include "SpeechPlatform.h"

// The four Blade entry points that the MP3 step calls; each is null when
// the encoder library lacks its name.
struct CBladeFunctions {
  // Looks up "beInitStream", "beEncodeChunk", "beDeinitStream" and
  // "beCloseStream", in this order, in the loaded library `hEncoder`
  // (REQUIRES: not null). A name that the library lacks leaves its entry
  // null; the names after it are looked up all the same.
  static CBladeFunctions LookUp(HMODULE hEncoder);

  PFN_beInitStream m_pfnInitStream;      // beInitStream, or null
  PFN_beEncodeChunk m_pfnEncodeChunk;    // beEncodeChunk, or null
  PFN_beDeinitStream m_pfnDeinitStream;  // beDeinitStream, or null
  PFN_beCloseStream m_pfnCloseStream;    // beCloseStream, or null
};

#endif  // QUELMARA_TTS_BLADEFUNCTIONS_H_
