// The speech engine of Quelmara: one object that holds everything the speech
// service keeps from one request to the next (the voice, the temporary WAV
// file's path and stream, the WAV and MP3 buffers, the MP3 encoder library).
#ifndef QUELMARA_TTS_SPEECHENGINE_H_
#define QUELMARA_TTS_SPEECHENGINE_H_

#include "BladeEncoder.h"
#include "SpeechPlatform.h"

// Format codes of CSpeechEngine::m_nFormat; every value other than
// FORMAT_MP3 asks for the WAV file's bytes, as FORMAT_WAV does.
const BYTE FORMAT_WAV = 1;  // the WAV file's bytes, header included
const BYTE FORMAT_MP3 = 2;  // MP3 bytes made from the WAV file's samples

// Class context in which the engine creates the speech platform's objects:
// in-process server and handler, and local server.
const DWORD SPEECH_CLASS_CONTEXT =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

// The speech engine. Requests must not overlap: the JNI entry serialises
// them with a lock. They run on the thread that built the engine or on one
// where the caller initialised COM; elsewhere they fail. Never copied.
class CSpeechEngine {
 public:
  // Size of the WAV read buffer: the longest "Temp.wav" that is handed back.
  static constexpr DWORD WAVE_BUFFER_SIZE = 10485760;
  // Size of the MP3 output buffer: the most MP3 bytes one request yields.
  static constexpr DWORD MP3_BUFFER_SIZE = 1048578;

  // Builds the engine: the WAV file's path beside the host executable, COM
  // and the voice on the calling thread, and the encoder library when it is
  // present. Always completes; what failed stays missing for good.
  CSpeechEngine();
  // Gives the voice its output back if still bound, releases every
  // reference, ends the engine's COM use and frees both buffers. The
  // encoder library stays loaded.
  virtual ~CSpeechEngine();
  CSpeechEngine(const CSpeechEngine&) = delete;
  CSpeechEngine& operator=(const CSpeechEngine&) = delete;

  // Stores the format code of the coming request (FORMAT_MP3 or any other
  // value for WAV).
  void SetOutputFormat(BYTE nFormat);
  // A copy of the last error text that voice selection stored.
  CString GetErrorText() const;

  // Selects the installed voice described by `strName` (trimmed; empty means
  // the stock voice). False when the search failed: the voice in force
  // stays, and the caller shows GetErrorText() in a message box once it no
  // longer holds up other requests. A name that matches nothing is no
  // failure. Defined with voice selection.
  bool SelectVoice(CString strName);

  // Speaks `strText` into "Temp.wav" and hands back the bytes of the request
  // in *ppData and *pnLength: the WAV file's bytes, or the MP3 bytes when the
  // format is FORMAT_MP3 and encoding succeeds (possibly 0 of them). The
  // bytes belong to the engine and stay valid until the next request. False,
  // with both outputs untouched, when the speech step failed: nothing could
  // be spoken into the file, or writing it failed. Other processes of this
  // library that share "Temp.wav" are kept out of it meanwhile.
  bool Synthesize(CString strText, BYTE** ppData, LONG* pnLength);

 private:
  friend class CSpeechEngineTestPeer;  // the engine's tests

  // Sets up the voice, then loads the encoder library and its entry points.
  void InitEngine();
  // Initialises COM (single-threaded apartment) and creates the voice.
  void InitVoice();
  // Releases the voice, then ends COM when the engine had initialised it.
  void ReleaseVoice();

  // Searches the installed voices for the description `pszName` and sets
  // the first match on the voice; negative status with m_strError set when
  // the search failed. Defined with voice selection.
  HRESULT SetVoiceByDescription(LPCWSTR pszName);

  // Binds the voice's output to "Temp.wav", speaks the text, unbinds and
  // reads the whole file into m_pWaveData. True when it was spoken
  // completely and read back.
  bool SpeakToWave(CString strText, BYTE** ppData, LONG* pnLength);
  // Points the voice's output at a new file stream on "Temp.wav" (created
  // or truncated); success shows in m_bBound. A voice that refuses the file
  // stream as its output leaves the output unbound.
  void BindOutputFile();
  // Releases the file stream and gives the voice its previous output back;
  // does nothing when not bound. The output counts as unbound afterwards
  // either way. False when the voice refused its previous output: the file
  // was not complete then, and the voice gets its default output instead.
  bool UnbindOutputFile();
  // Reads the whole WAV file at m_strWavePath into m_pWaveData through
  // `file` (closed before and after). False when it cannot be opened, read
  // or is longer than WAVE_BUFFER_SIZE.
  bool ReadWaveFile(CFile& file, BYTE** ppData, LONG* pnLength);

  // Encodes the samples of "Temp.wav" (read again from disk) into
  // m_pMp3Data. True with *ppData = m_pMp3Data and *pnLength the MP3 byte
  // count; false with both untouched.
  bool EncodeWaveToMp3(BYTE** ppData, LONG* pnLength);

  CComPtr<ISpVoice> m_cpVoice;         // the voice that speaks every request
  BYTE m_nFormat;                      // format code of the current request
  CString m_strWavePath;               // path of "Temp.wav"; empty: unusable
  BOOL m_bBound;                       // the voice's output is the WAV file
  BYTE* m_pMp3Data;                    // MP3 buffer (MP3_BUFFER_SIZE), or null
  BYTE* m_pWaveData;                   // WAV buffer (WAVE_BUFFER_SIZE), or null
  HMODULE m_hEncoder;                  // "Lame_enc.DLL", or null; never freed
  PFN_beInitStream m_pfnInitStream;    // beInitStream, or null
  PFN_beEncodeChunk m_pfnEncodeChunk;  // beEncodeChunk, or null
  PFN_beDeinitStream m_pfnDeinitStream;  // beDeinitStream, or null
  PFN_beCloseStream m_pfnCloseStream;    // beCloseStream, or null
  CSpStreamFormat m_format;              // format of the WAV file while binding
  CComPtr<ISpStream> m_cpFileStream;     // file stream, only while bound
  CComPtr<ISpStreamFormat> m_cpPrevStream;  // the voice's earlier output
  CString m_strError;      // last error text of voice selection
  BOOL m_bComInitialized;  // the engine's CoInitialize succeeded
};

#endif  // QUELMARA_TTS_SPEECHENGINE_H_
