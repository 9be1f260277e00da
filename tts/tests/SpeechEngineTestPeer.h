// Access to the speech engine's private fields and steps, for its tests and
// its benchmark. Header-only; needs no test framework.
#ifndef QUELMARA_TTS_TESTS_SPEECHENGINETESTPEER_H_
#define QUELMARA_TTS_TESTS_SPEECHENGINETESTPEER_H_

#include <string>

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
  bool HasInitStream() const { return m_engine.m_pfnInitStream != nullptr; }
  bool HasEncodeChunk() const { return m_engine.m_pfnEncodeChunk != nullptr; }
  bool HasDeinitStream() const {
    return m_engine.m_pfnDeinitStream != nullptr;
  }
  bool HasCloseStream() const { return m_engine.m_pfnCloseStream != nullptr; }
  const CSpStreamFormat& StreamFormat() const { return m_engine.m_format; }
  ISpStream* FileStream() const { return m_engine.m_cpFileStream; }
  ISpStreamFormat* PrevStream() const { return m_engine.m_cpPrevStream; }
  void SetErrorText(LPCSTR text) { m_engine.m_strError = text; }

  void BindOutputFile() { m_engine.BindOutputFile(); }
  bool UnbindOutputFile() { return m_engine.UnbindOutputFile(); }
  bool SpeakToWave(const char* text, BYTE** data, LONG* length) {
    return m_engine.SpeakToWave(text, data, length);
  }
  bool ReadWaveFile(CFile& file, BYTE** data, LONG* length) {
    return m_engine.ReadWaveFile(file, data, length);
  }
  bool EncodeWaveToMp3(BYTE** data, LONG* length) {
    return m_engine.EncodeWaveToMp3(data, length);
  }
  // ReadWaveFile and EncodeWaveToMp3 on the file `path` in place of the
  // engine's WAV path, which is restored afterwards. Both only read, so any
  // file (of the system, too) is safe to name here.
  bool ReadWaveFileAt(const std::string& path, CFile& file, BYTE** data,
                      LONG* length) {
    const CString saved = m_engine.m_strWavePath;
    m_engine.m_strWavePath = path.c_str();
    const bool ok = m_engine.ReadWaveFile(file, data, length);
    m_engine.m_strWavePath = saved;
    return ok;
  }
  bool EncodeWaveToMp3At(const std::string& path, BYTE** data, LONG* length) {
    const CString saved = m_engine.m_strWavePath;
    m_engine.m_strWavePath = path.c_str();
    const bool ok = m_engine.EncodeWaveToMp3(data, length);
    m_engine.m_strWavePath = saved;
    return ok;
  }

 private:
  CSpeechEngine& m_engine;
};

#endif  // QUELMARA_TTS_TESTS_SPEECHENGINETESTPEER_H_
