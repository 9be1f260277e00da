// Construction, set-up and destruction of the speech engine.
#include "SpeechEngine.h"

#include "BladeFunctions.h"

namespace {

// The file name of the temporary WAV file.
const char kWaveFileName[] = "Temp.wav";
// The file name of the MP3 encoder library, found by the system's standard
// search for libraries.
const char kEncoderLibrary[] = "Lame_enc.DLL";

// The directory of the host executable, with its trailing separator: empty
// when the name has no directory.
CString DirectoryOf(const CString& strFileName) {
  return strFileName.Left(strFileName.ReverseFind(DIRECTORY_SEPARATOR) + 1);
}

}  // namespace

CSpeechEngine::CSpeechEngine()
    : m_cpVoice(),
      m_nFormat(FORMAT_WAV),
      m_strWavePath(),
      m_bBound(FALSE),
      m_pMp3Data(nullptr),
      m_pWaveData(nullptr),
      m_hEncoder(nullptr),
      m_pfnInitStream(nullptr),
      m_pfnEncodeChunk(nullptr),
      m_pfnDeinitStream(nullptr),
      m_pfnCloseStream(nullptr),
      m_format(),
      m_cpFileStream(),
      m_cpPrevStream(),
      m_strError(),
      m_bComInitialized(FALSE) {
  // The file name of the process's executable (the host), not of this
  // library. A name that fills the whole buffer was cut short, and a
  // directory taken from it would be wrong: the path then stays empty and
  // every request fails rather than writing somewhere unintended.
  char szHostPath[MAX_PATH + 1] = {};
  const DWORD dwLength = GetModuleFileNameA(nullptr, szHostPath, MAX_PATH);
  if (dwLength > 0 && dwLength < MAX_PATH) {
    m_strWavePath = DirectoryOf(CString(szHostPath)) + kWaveFileName;
  }
  InitEngine();
}

CSpeechEngine::~CSpeechEngine() {
  UnbindOutputFile();
  m_cpPrevStream.Release();
  m_cpFileStream.Release();
  ReleaseVoice();
  delete[] m_pMp3Data;
  m_pMp3Data = nullptr;
  delete[] m_pWaveData;
  m_pWaveData = nullptr;
  m_format.Clear();
}

void CSpeechEngine::InitEngine() {
  InitVoice();
  m_hEncoder = nullptr;
  m_pfnInitStream = nullptr;
  m_pfnEncodeChunk = nullptr;
  m_pfnDeinitStream = nullptr;
  m_pfnCloseStream = nullptr;
  m_hEncoder = LoadLibraryA(kEncoderLibrary);
  if (m_hEncoder == nullptr) return;
  const CBladeFunctions functions = CBladeFunctions::LookUp(m_hEncoder);
  m_pfnInitStream = functions.m_pfnInitStream;
  m_pfnEncodeChunk = functions.m_pfnEncodeChunk;
  m_pfnDeinitStream = functions.m_pfnDeinitStream;
  m_pfnCloseStream = functions.m_pfnCloseStream;
}

void CSpeechEngine::InitVoice() {
  if (FAILED(CoInitialize(nullptr))) return;
  m_bComInitialized = TRUE;
  if (FAILED(m_cpVoice.CoCreateInstance(CLSID_SpVoice, nullptr,
                                        SPEECH_CLASS_CONTEXT))) {
    return;
  }
  // Only viseme events are of interest; the result changes nothing.
  m_cpVoice->SetInterest(SPFEI(SPEI_VISEME), SPFEI(SPEI_VISEME));
}

void CSpeechEngine::ReleaseVoice() {
  m_cpVoice.Release();
  // Only the engine's own successful CoInitialize is balanced: after a
  // failed one, CoUninitialize would end a COM use that belongs to someone
  // else on this thread.
  if (m_bComInitialized) {
    m_bComInitialized = FALSE;
    CoUninitialize();
  }
}

CString CSpeechEngine::GetErrorText() const { return m_strError; }

void CSpeechEngine::SetOutputFormat(BYTE nFormat) { m_nFormat = nFormat; }
