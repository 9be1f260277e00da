// Speech into the temporary WAV file and reading it back.
#include "SpeechEngine.h"

#include <new>

#include "CloseAfterError.h"
#include "WideCopy.h"

bool CSpeechEngine::Synthesize(CString strText, BYTE** ppData, LONG* pnLength) {
  // Held from before the binding until the MP3 step has read the file for
  // the last time: no other process rewrites it in between.
  CWaveFileLock lock;
  if (!lock.Lock(m_strWavePath)) return false;
  if (!SpeakToWave(strText, ppData, pnLength)) return false;
  // A failed MP3 step leaves the WAV bytes in place as the answer.
  if (m_nFormat == FORMAT_MP3) EncodeWaveToMp3(ppData, pnLength);
  return true;
}

bool CSpeechEngine::SpeakToWave(CString strText, BYTE** ppData,
                                LONG* pnLength) {
  if (!m_bBound) BindOutputFile();
  if (!m_bBound) return false;

  // Plain text in the ANSI code page, widened as a whole: markup is spoken
  // as written. The voice queues it and is then waited for. A failure of
  // either (the file could not be written, the disk is full, memory ran out)
  // leaves a cut-off file, which must not be handed back as the speech.
  bool bSpoken = false;
  {
    const CWideCopy text(strText);
    if (text.Get() != nullptr) {
      const HRESULT hrSpeak =
          m_cpVoice->Speak(text.Get(), SPF_ASYNC | SPF_IS_NOT_XML, nullptr);
      bSpoken =
          SUCCEEDED(hrSpeak) && SUCCEEDED(m_cpVoice->WaitUntilDone(INFINITE));
    }
  }
  // A voice that kept the file stream has not completed the file: its
  // bytes would be a cut-off WAV file, so the request fails.
  const bool bUnbound = UnbindOutputFile();
  if (!bSpoken || !bUnbound) return false;

  // The read-back file object, shared by all requests; built by the first
  // one that gets here and closed again before each request ends.
  static CFile s_fileWave;
  return ReadWaveFile(s_fileWave, ppData, pnLength);
}

bool CSpeechEngine::ReadWaveFile(CFile& file, BYTE** ppData, LONG* pnLength) {
  if (!file.Open(m_strWavePath, CFile::modeRead)) return false;
  try {
    if (m_pWaveData == nullptr) {
      m_pWaveData = new (std::nothrow) BYTE[WAVE_BUFFER_SIZE];
    }
    if (m_pWaveData == nullptr) {
      file.Close();
      return false;
    }
    const ULONGLONG nLength = file.GetLength();
    if (nLength > WAVE_BUFFER_SIZE) {
      file.Close();
      return false;
    }
    // One read of the whole file. Fewer bytes than measured means the file
    // changed meanwhile; the rest of the buffer would be an earlier
    // request's bytes, so the request fails instead.
    const UINT nWanted = static_cast<UINT>(nLength);
    const UINT nRead = nWanted > 0 ? file.Read(m_pWaveData, nWanted) : 0;
    file.Close();
    if (nRead != nWanted) return false;
    *ppData = m_pWaveData;
    *pnLength = static_cast<LONG>(nLength);
    return true;
  } catch (CFileException* e) {
    e->Delete();
    CloseAfterError(file);
    return false;
  }
}

void CSpeechEngine::BindOutputFile() {
  m_bBound = FALSE;
  if (!m_cpVoice) return;
  // No usable path (the host's file name was cut short): nothing is bound.
  if (m_strWavePath.IsEmpty()) return;

  m_cpPrevStream.Release();
  if (m_cpVoice->GetOutputStream(&m_cpPrevStream) != S_OK) return;
  if (!m_cpPrevStream) return;

  // The previous output's format is only asked for: its result decides
  // whether binding goes on, and the file always gets 8 kHz 16-bit mono.
  m_format.Clear();
  const HRESULT hrFormat = m_cpPrevStream->GetFormat(
      &m_format.m_guidFormatId, &m_format.m_pCoMemWaveFormatEx);
  m_format.AssignFormat(SPSF_8kHz16BitMono);
  if (FAILED(hrFormat)) return;

  const CWideCopy path(m_strWavePath);
  if (path.Get() == nullptr) return;
  m_cpFileStream.Release();
  if (FAILED(m_cpFileStream.CoCreateInstance(CLSID_SpStream, nullptr,
                                             SPEECH_CLASS_CONTEXT))) {
    return;
  }
  if (FAILED(m_cpFileStream->BindToFile(
          path.Get(), SPFM_CREATE_ALWAYS, &m_format.m_guidFormatId,
          m_format.m_pCoMemWaveFormatEx, SPFEI_ALL_EVENTS))) {
    m_cpFileStream.Release();
    return;
  }
  // A voice that keeps its old output would speak past the file: the file
  // would hold only its header.
  if (FAILED(m_cpVoice->SetOutput(m_cpFileStream, TRUE))) {
    m_cpFileStream.Release();
    return;
  }
  m_bBound = TRUE;
}

bool CSpeechEngine::UnbindOutputFile() {
  if (!m_bBound) return true;
  // Once the voice lets go of the stream too, the platform completes and
  // closes the file.
  m_cpFileStream.Release();
  const bool bSwitchedBack =
      m_cpVoice && SUCCEEDED(m_cpVoice->SetOutput(m_cpPrevStream, FALSE));
  // A voice that refused its previous output still holds the file stream,
  // which keeps "Temp.wav" open and unfinished for every later request: it
  // gets the default output instead, so that it lets go of the file.
  if (!bSwitchedBack && m_cpVoice) m_cpVoice->SetOutput(nullptr, FALSE);
  m_bBound = FALSE;
  return bSwitchedBack;
}
