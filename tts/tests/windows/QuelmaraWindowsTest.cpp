// Windows test program of Quelmara.dll, run under Wine by CTest. It loads
// the DLL by its bare name from its own folder, checks its export and
// calling convention, and makes speech requests through a JNIEnv test
// double. What the answers must be depends on the speech platform of the
// system, which the program first probes with the calls the engine makes:
// Wine's may create the voice and enumerate its voices but speak nothing.
// The DLL's message boxes are captured at its MessageBoxA import. Loaded,
// used and unloaded twice; prints "N passed, M failed" and exits non-zero on
// any failure.
#include <windows.h>
#include <sapi.h>
#include <sperror.h>

#include <cstdio>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "FakeJniEnv.h"
#include "MessageBoxCapture.h"
#include "StackProbe.h"
#include "TestReport.h"

namespace {

typedef jbyteArray(JNICALL* Verlomi)(JNIEnv*, jobject, jstring, jint, jstring);

const char kDecoratedName[] = "_Java_server_tts_Quelmara_verlomi@20";
const DWORD kClassContext = 7;  // in-process server and handler, local server
const UINT kBoxType = MB_OK | MB_ICONEXCLAMATION;

using Bytes = std::vector<jbyte>;

std::string Hex(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
  return text;
}

std::string ExecutablePath() {
  char path[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

std::string TempWavPath() {
  const std::string exe = ExecutablePath();
  return exe.substr(0, exe.find_last_of('\\') + 1) + "Temp.wav";
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in),
               std::istreambuf_iterator<char>());
}

bool StartsWith(const Bytes& bytes, const char* tag) {
  return bytes.size() >= 4 && std::string(bytes.begin(), bytes.begin() + 4) == tag;
}

// Folds 'A' to 'Z' only, as voice selection compares.
std::wstring Fold(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
  }
  return text;
}

// One installed voice as the platform describes it.
struct Token {
  HRESULT read;              // result of reading its description
  std::wstring description;  // when read
};

// What the speech platform of this system offers, probed on the calling
// thread with the calls the engine makes.
struct Platform {
  HRESULT voice = E_FAIL;       // CoCreateInstance of SpVoice
  HRESULT enumerate = E_FAIL;   // category, SetId, EnumTokens
  std::vector<Token> tokens;    // every token of the voices category
  HRESULT output = E_FAIL;      // GetOutputStream of a new voice
  bool encoder = false;         // "Lame_enc.DLL" loads

  // True when a request can speak into "Temp.wav".
  bool Speaks() const { return SUCCEEDED(voice) && output == S_OK; }

  // The box a request on a thread with COM shows for the voice name `name`
  // (already trimmed, the default applied): none, or the error text.
  std::optional<std::string> BoxFor(const std::wstring& name) const {
    if (FAILED(enumerate)) return std::string("Error to enumerate voices");
    for (const Token& token : tokens) {
      if (FAILED(token.read)) {
        return std::string("Error to get voice description");
      }
      if (Fold(token.description) == Fold(name)) break;
    }
    return std::nullopt;
  }

  std::string Describe() const {
    std::string text = "speech platform: voice " + Hex(voice) +
                       ", voices category " + Hex(enumerate) + " with " +
                       std::to_string(tokens.size()) + " voice(s)";
    for (const Token& token : tokens) {
      text += ", description " + Hex(token.read);
    }
    return text + ", output stream " + Hex(output) +
           (encoder ? ", Lame_enc.DLL present" : ", no Lame_enc.DLL");
  }
};

HRESULT ReadDescription(ISpObjectToken* token, std::wstring* description) {
  wchar_t language[9];
  LANGID id = GetUserDefaultUILanguage();
  if (id == 0) id = GetUserDefaultLangID();
  std::swprintf(language, 9, L"%X", id);
  wchar_t* value = nullptr;
  HRESULT hr = token->GetStringValue(language, &value);
  if (hr == SPERR_NOT_FOUND) hr = token->GetStringValue(nullptr, &value);
  if (SUCCEEDED(hr) && value != nullptr) *description = value;
  CoTaskMemFree(value);
  return hr;
}

Platform ProbePlatform() {
  Platform platform;
  ISpVoice* voice = nullptr;
  platform.voice = CoCreateInstance(CLSID_SpVoice, nullptr, kClassContext,
                                    IID_ISpVoice,
                                    reinterpret_cast<void**>(&voice));
  if (voice != nullptr) {
    ISpStreamFormat* stream = nullptr;
    platform.output = voice->GetOutputStream(&stream);
    if (stream != nullptr) stream->Release();
    voice->Release();
  }
  ISpObjectTokenCategory* category = nullptr;
  platform.enumerate = CoCreateInstance(
      CLSID_SpObjectTokenCategory, nullptr, kClassContext,
      IID_ISpObjectTokenCategory, reinterpret_cast<void**>(&category));
  IEnumSpObjectTokens* tokens = nullptr;
  if (SUCCEEDED(platform.enumerate)) {
    platform.enumerate = category->SetId(SPCAT_VOICES, FALSE);
  }
  if (SUCCEEDED(platform.enumerate)) {
    platform.enumerate = category->EnumTokens(nullptr, nullptr, &tokens);
  }
  if (category != nullptr) category->Release();
  ULONG count = 0;
  if (tokens != nullptr && SUCCEEDED(tokens->GetCount(&count))) {
    for (ULONG i = 0; i < count; ++i) {
      ISpObjectToken* token = nullptr;
      if (FAILED(tokens->Next(1, &token, nullptr)) || token == nullptr) break;
      Token probed;
      probed.read = ReadDescription(token, &probed.description);
      platform.tokens.push_back(probed);
      token->Release();
    }
  }
  if (tokens != nullptr) tokens->Release();
  HMODULE encoder = LoadLibraryA("Lame_enc.DLL");
  platform.encoder = encoder != nullptr;
  if (encoder != nullptr) FreeLibrary(encoder);
  return platform;
}

// One request's arguments.
struct Request {
  std::optional<std::u16string> text;
  jint format;
  std::optional<std::u16string> voice;
  std::wstring selected;  // the name selection searches for
};

class Run {
 public:
  Run(TestReport& report, const std::string& load, Verlomi verlomi,
      const Platform& platform)
      : m_report(report), m_load(load), m_verlomi(verlomi),
        m_platform(platform), m_caption(ExecutablePath()) {}

  // The answers to a table of requests and the boxes they show.
  void Requests() {
    const Request kRequests[] = {
        {u"hello", 1, std::nullopt, L"Microsoft Sam"},
        {u"hello", 2, u"", L"Microsoft Sam"},
        {std::nullopt, 0, u" \t ", L"Microsoft Sam"},
        {std::u16string(u"hello\0tail", 10), 255, u"microsoft sam",
         L"microsoft sam"},
        {u"", 258, u"British English", L"British English"},
        {u"\u4e2d \u00e9", -254, std::nullopt, L"Microsoft Sam"},
    };
    for (const Request& request : kRequests) {
      const std::string what = m_load + ": request with format " +
                               std::to_string(request.format);
      FakeJniEnv jni;
      jbyteArray answer = m_verlomi(
          jni.env(), nullptr,
          request.text ? jni.NewString(*request.text) : nullptr,
          request.format,
          request.voice ? jni.NewString(*request.voice) : nullptr);
      CheckAnswer(jni, answer, (request.format & 0xFF) == 2, what);
      CheckBoxes(m_platform.BoxFor(request.selected), what);
      CheckJni(jni, what);
    }
  }

  // The arguments really are 20 bytes of stdcall, removed by the entry.
  void Stdcall() {
    FakeJniEnv jni;
    const std::uint32_t args[5] = {
        reinterpret_cast<std::uint32_t>(jni.env()), 0,
        reinterpret_cast<std::uint32_t>(jni.NewString(u"stack")), 1, 0};
    std::uint32_t returned = 0;
    const std::uint32_t removed = KandrelStackProbeCall(
        reinterpret_cast<const void*>(m_verlomi), args, sizeof args,
        &returned);
    m_report.Check(removed == 20, m_load + ": the entry removed " +
                                      std::to_string(removed) +
                                      " bytes of arguments, expected 20");
    CheckAnswer(jni, reinterpret_cast<jbyteArray>(returned), false,
                m_load + ": request through the stack probe");
    TakeCapturedBoxes();
    CheckJni(jni, m_load + ": request through the stack probe");
  }

  // Without the characters the request ends at once with null.
  void MissingCharacters() {
    FakeJniEnv jni;
    jni.FailGetStringCharsFrom(2);
    jbyteArray answer = m_verlomi(jni.env(), nullptr, jni.NewString(u"text"),
                                  1, jni.NewString(u"voice"));
    const std::string what = m_load + ": voice characters missing";
    m_report.Check(answer == nullptr, what + ": null");
    m_report.Check(jni.GetStringCharsCalls() == 2 &&
                       jni.NewByteArrayCalls() == 0,
                   what + ": no JNI call after the failure");
    m_report.Check(TakeCapturedBoxes().empty(), what + ": no box");
    CheckJni(jni, what);
  }

  // A request from a thread without COM: the voices category cannot be
  // created there, so the search fails with its first text, and nothing
  // is spoken; the thread is not held.
  void ThreadWithoutCom() {
    const std::string what = m_load + ": request on a thread without COM";
    HANDLE thread = CreateThread(nullptr, 0, &Run::OtherThread, this, 0,
                                 nullptr);
    m_report.Check(thread != nullptr, what + ": thread started");
    if (thread == nullptr) return;
    const DWORD waited = WaitForSingleObject(thread, 60000);
    CloseHandle(thread);
    m_report.Check(waited == WAIT_OBJECT_0, what + ": returned");
    if (waited != WAIT_OBJECT_0) return;
    m_report.Check(m_otherAnswerNull, what + ": null");
    CheckBoxes(std::string("Error to enumerate voices"), what);
  }

 private:
  static DWORD WINAPI OtherThread(void* data) {
    Run& run = *static_cast<Run*>(data);
    FakeJniEnv jni;
    run.m_otherAnswerNull =
        run.m_verlomi(jni.env(), nullptr, jni.NewString(u"elsewhere"), 1,
                      nullptr) == nullptr;
    return 0;
  }

  void CheckAnswer(const FakeJniEnv& jni, jbyteArray answer, bool mp3,
                   const std::string& what) {
    if (!m_platform.Speaks()) {
      m_report.Check(answer == nullptr, what + ": null (nothing spoken)");
      m_report.Check(jni.NewByteArrayCalls() == 0, what + ": no array made");
      return;
    }
    const Bytes bytes = jni.Bytes(answer);
    m_report.Check(answer != nullptr && !bytes.empty(), what + ": bytes");
    if (mp3 && m_platform.encoder) {
      m_report.Check(bytes.size() > 2 &&
                         static_cast<unsigned char>(bytes[0]) == 0xFF,
                     what + ": MP3 frames");
    } else {
      m_report.Check(StartsWith(bytes, "RIFF"), what + ": a WAV file");
      m_report.Check(bytes == ReadFile(TempWavPath()),
                     what + ": every byte of Temp.wav");
    }
  }

  void CheckBoxes(const std::optional<std::string>& expected,
                  const std::string& what) {
    const std::vector<CapturedBox> boxes = TakeCapturedBoxes();
    if (!expected) {
      m_report.Check(boxes.empty(), what + ": no message box");
      return;
    }
    m_report.Check(boxes.size() == 1, what + ": one message box, not " +
                                          std::to_string(boxes.size()));
    if (boxes.empty()) return;
    const CapturedBox& box = boxes[0];
    m_report.Check(box.text == *expected,
                   what + ": box text \"" + box.text + "\", expected \"" +
                       *expected + "\"");
    m_report.Check(box.caption == m_caption,
                   what + ": box caption \"" + box.caption + "\"");
    m_report.Check(box.type == kBoxType,
                   what + ": box type " + std::to_string(box.type));
    m_report.Check(box.owner == nullptr, what + ": box without owner");
  }

  void CheckJni(const FakeJniEnv& jni, const std::string& what) {
    m_report.Check(jni.Misuses() == 0, what + ": JNI used by the rules");
    m_report.Check(jni.OutstandingChars() == 0,
                   what + ": string characters given back");
  }

  TestReport& m_report;
  const std::string m_load;
  const Verlomi m_verlomi;
  const Platform& m_platform;
  const std::string m_caption;
  bool m_otherAnswerNull = false;
};

void RunOneLoad(TestReport& report, const std::string& load,
                const Platform& platform) {
  HMODULE dll = LoadLibraryA("Quelmara.dll");
  report.Check(dll != nullptr, load + ": LoadLibrary(\"Quelmara.dll\") (error " +
                                   std::to_string(dll ? 0 : GetLastError()) +
                                   ")");
  if (dll == nullptr) return;
  Verlomi verlomi =
      reinterpret_cast<Verlomi>(GetProcAddress(dll, kDecoratedName));
  report.Check(verlomi != nullptr, load + ": exports " + kDecoratedName);
  report.Check(GetProcAddress(dll, "Java_server_tts_Quelmara_verlomi") ==
                       nullptr &&
                   GetProcAddress(dll, "Java_server_tts_Quelmara_verlomi@20") ==
                       nullptr,
               load + ": no undecorated alias");
  report.Check(
      GetProcAddress(dll, MAKEINTRESOURCEA(1)) ==
          reinterpret_cast<FARPROC>(verlomi),
      load + ": the entry is ordinal 1");
  report.Check(CaptureMessageBoxes(dll), load + ": imports MessageBoxA");
  if (verlomi != nullptr) {
    Run run(report, load, verlomi, platform);
    run.Requests();
    run.Stdcall();
    run.MissingCharacters();
    run.ThreadWithoutCom();
  }
  // The exit list of the DLL destroys the engine while it is detached.
  report.Check(FreeLibrary(dll) != FALSE, load + ": FreeLibrary");
  report.Check(GetModuleHandleA("Quelmara.dll") == nullptr,
               load + ": Quelmara.dll unloaded");
}

}  // namespace

int main() {
  TestReport report;
  // The engine initialises COM on the thread of the first request, which
  // is this one; the probe needs it here as well.
  const HRESULT com = CoInitialize(nullptr);
  report.Check(SUCCEEDED(com), "CoInitialize " + Hex(com));
  const Platform platform = ProbePlatform();
  std::printf("%s\n", platform.Describe().c_str());
  std::printf("%s\n", platform.Speaks()
                          ? "requests are expected to speak"
                          : "the platform cannot speak: requests answer null");
  std::fflush(stdout);
  RunOneLoad(report, "load 1", platform);
  RunOneLoad(report, "load 2", platform);
  CoUninitialize();
  report.PrintSummary();
  return report.failed() == 0 ? 0 : 1;
}
