/*
 * An output that keeps no audio: writes succeed without the bytes being read, and the format is
 * the same on each successful call.
 */
#include "ServerAudioOut.h"

#include "ServerFaults.h"
#include "SpStreamFormat.h"

HRESULT CServerAudioOut::QueryInterface(REFIID riid, void** ppv) {
  return QueryFor({&IID_IUnknown, &IID_ISequentialStream, &IID_IStream,
                   &IID_ISpStreamFormat},
                  riid, ppv);
}

HRESULT CServerAudioOut::Write(const void*, ULONG cb, ULONG* pcbWritten) {
  if (pcbWritten != nullptr) *pcbWritten = cb;
  return S_OK;
}

HRESULT CServerAudioOut::GetFormat(GUID* pguidFormatId,
                                   WAVEFORMATEX** ppCoMemWaveFormatEx) {
  // The file stream's GetFormat draws on this same fault, so calls on either object use up its
  // skip count.
  const HRESULT hrFault = ServerFault(SPEECH_CALL_GET_FORMAT);
  if (FAILED(hrFault)) return hrFault;
  return SpConvertStreamFormatEnum(SPSF_22kHz16BitMono, pguidFormatId,
                                   ppCoMemWaveFormatEx);
}
