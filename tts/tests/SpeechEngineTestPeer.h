// Access to the speech engine's private fields and steps, for its tests and
// its benchmark. Header-only; needs no test framework.
#ifndef QUELMARA_TTS_TESTS_SPEECHENGINETESTPEER_H_
#define QUELMARA_TTS_TESTS_SPEECHENGINETESTPEER_H_

#include <string>

#include "BladeFunctions.h"
#include "SpeechEngine.h"

// The engine's private fields and steps, for its tests.
class CSpeechEngineTestPeer {
 public:
  explicit CSpeechEngineTestPeer(CSpeechEngine& engine) : m_engine(engine) {}

  ISpVoice* Voice() const { return m_engine.m_cpVoice; }
  BYTE Format() const { return m_engine.m_nFormat; }
  std::string WavePath() const {
    return static_cast<LPCSTR>(m_engine.m_strWavePath);
  }
  bool Bound() const { return m_engine.m_bBound != FALSE; }
  BYTE* Mp3Data() const { return m_engine.m_pMp3Data; }
  BYTE* WaveData() const { return m_engine.m_pWaveData; }
  HMODULE Encoder() const { return m_engine.m_hEncoder; }
  // The engine's four encoder entry points.
  CBladeFunctions EncoderFunctions() const {
    return {m_engine.m_pfnInitStream, m_engine.m_pfnEncodeChunk,
            m_engine.m_pfnDeinitStream, m_engine.m_pfnCloseStream};
  }
  const CSpStreamFormat& StreamFormat() const { return m_engine.m_format; }
  ISpStream* FileStream() const { return m_engine.m_cpFileStream; }
  ISpStreamFormat* PrevStream() const { return m_engine.m_cpPrevStream; }

  void BindOutputFile() { m_engine.BindOutputFile(); }
  bool UnbindOutputFile() { return m_engine.UnbindOutputFile(); }
  bool ReadWaveFile(CFile& file, BYTE** data, LONG* length) {
    return m_engine.ReadWaveFile(file, data, length);
  }
  bool EncodeWaveToMp3(BYTE** data, LONG* length) {
    return m_engine.EncodeWaveToMp3(data, length);
  }

 private:
  CSpeechEngine& m_engine;
};

#endif  // QUELMARA_TTS_TESTS_SPEECHENGINETESTPEER_H_
