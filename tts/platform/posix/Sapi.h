// The speech platform's interfaces, constants and identifiers for the POSIX
// build: a voice that speaks through espeak-ng, the voices category with its
// tokens, and a file stream that writes RIFF WAVE files.
//
// Only the operations the speech engine uses exist, with the names,
// arguments and status codes of the Windows speech platform.
#ifndef QUELMARA_PLATFORM_POSIX_SAPI_H_
#define QUELMARA_PLATFORM_POSIX_SAPI_H_

#include "ComBase.h"
#include "WinTypes.h"

// --- Wave format ------------------------------------------------------------

#define WAVE_FORMAT_PCM 1  // wFormatTag of linear PCM

#pragma pack(push, 1)
// Format of a wave stream, laid out as on Windows (18 bytes).
struct WAVEFORMATEX {
  WORD wFormatTag;        // WAVE_FORMAT_PCM
  WORD nChannels;         // 1 mono, 2 stereo
  DWORD nSamplesPerSec;   // frames per second
  DWORD nAvgBytesPerSec;  // nSamplesPerSec * nBlockAlign
  WORD nBlockAlign;       // bytes per frame
  WORD wBitsPerSample;    // 8 or 16
  WORD cbSize;            // extra bytes after the record: 0 for PCM
};
#pragma pack(pop)
typedef WAVEFORMATEX* LPWAVEFORMATEX;
static_assert(sizeof(WAVEFORMATEX) == 18, "WAVEFORMATEX must be 18 bytes");

// Stream formats of the speech platform. The PCM ones run from 4 in steps
// of 4 per sample rate (8, 11.025, 12, 16, 22.05, 24, 32, 44.1, 48 kHz), each
// as 8-bit mono, 8-bit stereo, 16-bit mono, 16-bit stereo.
enum SPSTREAMFORMAT {
  SPSF_Default = -1,
  SPSF_NoAssignedFormat = 0,
  SPSF_Text = 1,
  SPSF_8kHz8BitMono = 4,
  SPSF_8kHz16BitMono = 6,
  SPSF_22kHz16BitMono = 22,
  SPSF_48kHz16BitStereo = 39,
};

// Format identifier of streams whose format is a WAVEFORMATEX record.
extern "C" const GUID SPDFID_WaveFormatEx;

// --- Events and flags -------------------------------------------------------

// Event kinds; only those the engine names, and the two check bits.
enum SPEVENTENUM {
  SPEI_VISEME = 8,
  SPEI_RESERVED1 = 30,
  SPEI_RESERVED2 = 33,
};
// The check bits every non-empty event interest mask must carry.
#define SPFEI_FLAGCHECK ((1ULL << SPEI_RESERVED1) | (1ULL << SPEI_RESERVED2))
// Interest mask of one event kind.
#define SPFEI(SPEI_ord) ((1ULL << (SPEI_ord)) | SPFEI_FLAGCHECK)
// Interest in every event kind.
#define SPFEI_ALL_EVENTS 0xEFFFFFFFFFFFFFFFULL

// Flags of ISpVoice::Speak.
enum SPEAKFLAGS {
  SPF_DEFAULT = 0,
  SPF_ASYNC = 1,             // return at once (here: after speaking)
  SPF_PURGEBEFORESPEAK = 2,  // drop what is queued first
  SPF_IS_FILENAME = 4,       // the text names a file (not supported)
  SPF_IS_XML = 8,            // the text holds markup to obey
  SPF_IS_NOT_XML = 0x10,     // the text is plain: markup is spoken as written
};

// Modes of ISpStream::BindToFile.
enum SPFILEMODE {
  SPFM_OPEN_READONLY = 0,
  SPFM_OPEN_READWRITE = 1,
  SPFM_CREATE = 2,
  SPFM_CREATE_ALWAYS = 3,  // create the file, truncating an existing one
  SPFM_NUM_MODES = 4,
};

// Identifier of the installed voices category.
#define SPCAT_VOICES u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices"

// --- Interfaces -------------------------------------------------------------

// A stream of bytes that can be written.
class ISequentialStream : public IUnknown {
 public:
  // Appends `size` bytes; *written (optional) receives the count written.
  virtual HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG size,
                                          ULONG* written) = 0;
};

// A stream with a known audio format.
class ISpStreamFormat : public ISequentialStream {
 public:
  // Stores the format identifier in *formatId and a new WAVEFORMATEX record
  // from the task allocator (the caller frees it with CoTaskMemFree) in
  // *waveFormat. SPERR_UNINITIALIZED when the stream has no format yet.
  virtual HRESULT STDMETHODCALLTYPE GetFormat(GUID* formatId,
                                              WAVEFORMATEX** waveFormat) = 0;
};

// The speech platform's file stream (class SpStream).
class ISpStream : public ISpStreamFormat {
 public:
  // Binds the stream to the file `fileName`. Only SPFM_CREATE_ALWAYS is
  // supported: the file is created or truncated and written as a RIFF WAVE
  // file of the PCM format `waveFormat` (`formatId` SPDFID_WaveFormatEx);
  // its sizes are filled in when the last reference is released. The path
  // goes to the file system through the ANSI code page, as the ANSI paths
  // of GetModuleFileNameA and CFile do, so it names the same file. Failures:
  // E_INVALIDARG (bad arguments or format), SPERR_ALREADY_INITIALIZED, and
  // the file system's error (E_ACCESSDENIED, ERROR_PATH_NOT_FOUND, ...).
  virtual HRESULT STDMETHODCALLTYPE BindToFile(LPCWSTR fileName,
                                               SPFILEMODE mode,
                                               const GUID* formatId,
                                               const WAVEFORMATEX* waveFormat,
                                               ULONGLONG eventInterest) = 0;
};

// A source of events.
class ISpEventSource : public IUnknown {
 public:
  // Sets the events of interest and the queued ones (a subset); each
  // non-empty mask must carry SPFEI_FLAGCHECK, else E_INVALIDARG.
  virtual HRESULT STDMETHODCALLTYPE SetInterest(ULONGLONG eventInterest,
                                                ULONGLONG queuedInterest) = 0;
};

class ISpObjectToken;

// The voice object (class SpVoice).
class ISpVoice : public ISpEventSource {
 public:
  // Makes `output` (a stream of the speech platform, or null for the default
  // audio output, which discards the sound here) the voice's output; the
  // voice holds a reference to it. E_INVALIDARG for an object that is no
  // stream. Audio is always converted to the output's own format.
  virtual HRESULT STDMETHODCALLTYPE SetOutput(IUnknown* output,
                                              BOOL allowFormatChanges) = 0;
  // Stores a new reference to the current output stream in *stream.
  virtual HRESULT STDMETHODCALLTYPE
  GetOutputStream(ISpStreamFormat** stream) = 0;
  // Speaks with the voice of `token` from now on (null: the default voice);
  // the voice holds a reference to the token.
  virtual HRESULT STDMETHODCALLTYPE SetVoice(ISpObjectToken* token) = 0;
  // Speaks `text` as plain text (markup is spoken as written) into the
  // output. The work is done before the call returns, also with SPF_ASYNC.
  // *streamNumber (optional) receives 1. E_INVALIDARG for null text.
  virtual HRESULT STDMETHODCALLTYPE Speak(LPCWSTR text, DWORD flags,
                                          ULONG* streamNumber) = 0;
  // Waits until everything queued has been spoken: answers S_OK at once,
  // since Speak finishes its work before it returns.
  virtual HRESULT STDMETHODCALLTYPE WaitUntilDone(ULONG timeoutMs) = 0;
};

// A key holding named string values.
class ISpDataKey : public IUnknown {
 public:
  // Stores in *value a copy (from the task allocator; the caller frees it
  // with CoTaskMemFree) of the string value `name`; a null or empty name is
  // the default value. Names compare without regard to ASCII case.
  // SPERR_NOT_FOUND (and *value null) when there is no such value.
  virtual HRESULT STDMETHODCALLTYPE GetStringValue(LPCWSTR name,
                                                   LPWSTR* value) = 0;
};

// One installed voice; its default value is its description.
class ISpObjectToken : public ISpDataKey {};

// An enumerator of tokens.
class IEnumSpObjectTokens : public IUnknown {
 public:
  // Stores up to `count` new token references in `tokens` and their number
  // in *fetched (which may be null only when `count` is 1). S_OK when all
  // `count` were fetched, S_FALSE when the enumerator ran out.
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, ISpObjectToken** tokens,
                                         ULONG* fetched) = 0;
  // Stores the number of tokens of the enumerator in *count.
  virtual HRESULT STDMETHODCALLTYPE GetCount(ULONG* count) = 0;
};

// A category of tokens (class SpObjectTokenCategory).
class ISpObjectTokenCategory : public IUnknown {
 public:
  // Binds the object to the category `categoryId` (SPCAT_VOICES). Another
  // id answers SPERR_NOT_FOUND, or with `createIfNotExist` an empty
  // category. SPERR_ALREADY_INITIALIZED when already bound.
  virtual HRESULT STDMETHODCALLTYPE SetId(LPCWSTR categoryId,
                                          BOOL createIfNotExist) = 0;
  // Stores in *tokens an enumerator over the category's tokens in their
  // installed order. Attribute filters are not supported: both must be null
  // or empty (else E_NOTIMPL). SPERR_UNINITIALIZED before SetId.
  virtual HRESULT STDMETHODCALLTYPE
  EnumTokens(LPCWSTR requiredAttributes, LPCWSTR optionalAttributes,
             IEnumSpObjectTokens** tokens) = 0;
};

// --- Identifiers ------------------------------------------------------------

extern "C" const IID IID_ISequentialStream;
extern "C" const IID IID_ISpStreamFormat;
extern "C" const IID IID_ISpStream;
extern "C" const IID IID_ISpEventSource;
extern "C" const IID IID_ISpVoice;
extern "C" const IID IID_ISpDataKey;
extern "C" const IID IID_ISpObjectToken;
extern "C" const IID IID_IEnumSpObjectTokens;
extern "C" const IID IID_ISpObjectTokenCategory;
extern "C" const CLSID CLSID_SpVoice;
extern "C" const CLSID CLSID_SpStream;
extern "C" const CLSID CLSID_SpObjectTokenCategory;

QM_DECLARE_IID(ISequentialStream, IID_ISequentialStream);
QM_DECLARE_IID(ISpStreamFormat, IID_ISpStreamFormat);
QM_DECLARE_IID(ISpStream, IID_ISpStream);
QM_DECLARE_IID(ISpEventSource, IID_ISpEventSource);
QM_DECLARE_IID(ISpVoice, IID_ISpVoice);
QM_DECLARE_IID(ISpDataKey, IID_ISpDataKey);
QM_DECLARE_IID(ISpObjectToken, IID_ISpObjectToken);
QM_DECLARE_IID(IEnumSpObjectTokens, IID_IEnumSpObjectTokens);
QM_DECLARE_IID(ISpObjectTokenCategory, IID_ISpObjectTokenCategory);

#endif  // QUELMARA_PLATFORM_POSIX_SAPI_H_
