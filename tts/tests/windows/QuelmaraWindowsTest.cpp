// Windows test program of Quelmara.dll, run under Wine by CTest in a prefix
// where the speech test server (speech_server/) serves the speech platform.
// It loads the DLL by its bare name from its own folder, checks its export
// and calling convention, and makes speech requests through a JNIEnv test
// double: formats, voice selection, the message box of a failed voice
// search, a thread without COM and the size limit of the WAV file. The
// DLL's message boxes are captured at its MessageBoxA import. Loaded, used
// and unloaded twice; prints "N passed, M failed" and exits non-zero on any
// failure. Every answer's speech is decoded to the UTF-16 units it says and
// compared with the text the request should have spoken; every platform
// call the engine makes is made to fail once through the server's fault
// control.
//
//   quelmara_windows_test.exe [ENCODER_DIR]
//
// ENCODER_DIR is a folder holding Lame_enc.DLL. The first load runs without
// the encoder on the library search path, the second with ENCODER_DIR added
// to PATH. Without the argument both loads run without the encoder. The
// second load with the encoder keeps one MP3 request's Temp.wav and answer
// beside the program as mp3_request.wav and mp3_request.mp3, and every MP3
// answer with its Temp.wav in the folder mp3_answers (N.mp3 and N.wav), for
// the checks that need Linux tools (the MP3 conformance test of the native
// tree, which decodes them).
#include <windows.h>
#include <sapi.h>
#include <sperror.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "FakeQuelmaraJniEnv.h"
#include "HostFiles.h"
#include "MessageBoxCapture.h"
#include "SpeechServerControl.h"
#include "SpokenWave.h"
#include "StackProbe.h"
#include "TestProgramFiles.h"
#include "TestReport.h"

namespace {

const UINT kBoxType = MB_OK | MB_ICONEXCLAMATION;
const char kEnumerateError[] = "Error to enumerate voices";
// The most bytes of "Temp.wav" a request hands back.
const std::size_t kWaveLimit = 10485760;
// The files kept for the native MP3 checks.
const char kKeptWave[] = "mp3_request.wav";
const char kKeptMp3[] = "mp3_request.mp3";
const char kKeptAnswers[] = "mp3_answers";

using Text = std::optional<std::u16string>;

std::string Hex(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
  return text;
}

// The fault control of the speech test server, loaded in this process.
PFN_SpeechServerFail g_fail = nullptr;

// True when nobody holds Temp.wav open (or it does not exist): it can be
// opened without sharing.
bool TempWavClosed() {
  const HANDLE file = CreateFileA(TempWavPath().c_str(), GENERIC_READ, 0,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return GetLastError() == ERROR_FILE_NOT_FOUND;
  }
  CloseHandle(file);
  return true;
}

// The folder of the kept MP3 answers, emptied.
std::string EmptyAnswersDir() {
  const std::string dir = ProgramDir() + kKeptAnswers + "\\";
  RemoveTree(Widened(dir));
  MakeFolders(Widened(dir));
  return dir;
}

// The text as a message shows it: ASCII as it is, other units as \uXXXX.
std::string Printable(const std::u16string& text) {
  std::string printable;
  for (char16_t unit : text) {
    if (unit >= 0x20 && unit < 0x7F) {
      printable += static_cast<char>(unit);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X",
                    static_cast<unsigned>(unit));
      printable += escaped;
    }
  }
  return printable;
}

// One request's answer and the message boxes it showed.
struct Answer {
  jbyteArray array = nullptr;
  Bytes bytes;
  std::vector<CapturedBox> boxes;
};

class Run {
 public:
  // Keeps the MP3 answers in `answersDir` when it is not empty.
  Run(TestReport& report, const std::string& load, Verlomi verlomi,
      bool encoder, const std::string& answersDir)
      : m_report(report),
        m_load(load),
        m_verlomi(verlomi),
        m_encoder(encoder),
        m_caption(ExecutablePath()),
        m_answersDir(answersDir) {}

  // The first request of a load asks for MP3: the code counts although the
  // engine is built by that request.
  void FirstRequest() {
    const std::string what = m_load + ": first request, format 2";
    const Answer answer = Ask(u"first request", 2, std::nullopt, what);
    ExpectSpeech(answer, u"first request", m_encoder, 0, what);
    ExpectNoBox(answer, what);
  }

  // Only the low 8 bits of the format count; U+0000 ends the text, a
  // character without ANSI form becomes its best fit in Windows-1252 or
  // '?', and markup is spoken as written.
  void Formats() {
    struct Case {
      Text text;
      jint format;
      std::u16string spoken;  // the units spoken
    };
    const Case kCases[] = {
        {u"plain text", 0, u"plain text"},
        {std::u16string(u"hello\0tail", 10), 1, u"hello"},
        {u"\u4e2d \u00e9\u0100\u20ac\uff21", 3, u"? \u00e9A\u20acA"},
        {u"<b>markup</b>", 255, u"<b>markup</b>"},
        {u"<speak>tags</speak>", 2, u"<speak>tags</speak>"},
        {std::nullopt, -1, u""},
        {u"", 2, u""},
        {u"two hundred and fifty-eight", 258, u"two hundred and fifty-eight"},
        {u"minus 254", -254, u"minus 254"},
    };
    for (const Case& c : kCases) {
      const std::string what = m_load + ": format " + std::to_string(c.format);
      const Answer answer = Ask(c.text, c.format, u"", what);
      ExpectSpeech(answer, c.spoken, m_encoder && (c.format & 0xFF) == 2, 0,
                   what);
      ExpectNoBox(answer, what);
    }
  }

  // Voice selection by description, one request after another: the
  // selected voice stays in force until another is found.
  void Voices() {
    struct Case {
      Text voice;
      int expected;  // installed voice that speaks
    };
    // Each name that must not match follows a request of another voice.
    const Case kCases[] = {
        {std::nullopt, 0},
        {u"British English", 1},
        {u" \t deutsche STIMME \r\n", 2},  // trimmed, ASCII case folded
        {u"Unknown voice", 2},             // no match: the voice stays
        {u"VOIX FRAN\u00c7AISE", 2},       // only ASCII letters are folded
        {u"Voix fran\u00e7aise", 3},
        {u"Voz espa\u00f1ola\u00a0", 3},  // the no-break space stays
        {u"Voz espa\u00f1ola", 4},
        {u"British", 4},  // no part of a description
        {u" \t ", 0},     // the stock voice
        {u"Voix fran\u00e7aise", 3},
        {u"", 0},
    };
    for (const Case& c : kCases) {
      const std::string what =
          m_load + ": voice " +
          (c.voice ? "\"" + Printable(*c.voice) + "\"" : "null");
      const Answer answer = Ask(u"which voice", 1, c.voice, what);
      ExpectSpeech(answer, u"which voice", false, c.expected, what);
      ExpectNoBox(answer, what);
    }
  }

  // A failed voice enumeration shows one box, and the request is still
  // spoken, in the voice in force.
  void EnumerationFault() {
    const std::string what = m_load + ": voice enumeration fails";
    const Answer before = Ask(u"before", 1, u"Deutsche Stimme", what);
    ExpectSpeech(before, u"before", false, 2, what + ": before the fault");
    ExpectNoBox(before, what + ": before the fault");
    g_fail(SPEECH_CALL_ENUM_TOKENS, E_FAIL, 0, SPEECH_FAULT_EVER);
    const Answer answer = Ask(u"during the fault", 1, u"British English", what);
    g_fail(SPEECH_CALL_ENUM_TOKENS, S_OK, 0, 0);
    ExpectSpeech(answer, u"during the fault", false, 2, what);
    ExpectOneBox(answer, kEnumerateError, what);
  }

  // Each platform call of the engine failing, in a WAV and an MP3 request:
  // a failed voice search shows its box and the request is spoken in the
  // voice in force; a failure of the speech step answers null and leaves
  // Temp.wav closed. The next request is served as usual.
  void PlatformFaults() {
    struct Case {
      const char* name;
      SpeechServerCall call;
      HRESULT hr;
      ULONG skip;       // calls that work first
      ULONG times;      // calls that fail then
      const char* box;  // the box's text; null: the request answers null
    };
    const ULONG kEver = SPEECH_FAULT_EVER;
    // The request asks for voice 2, which is the third in the
    // enumeration, while voice 1 is in force.
    const Case kCases[] = {
        {"category binding", SPEECH_CALL_SET_ID, SPERR_NOT_FOUND, 0, kEver,
         kEnumerateError},
        {"enumeration", SPEECH_CALL_ENUM_TOKENS, E_FAIL, 0, kEver,
         kEnumerateError},
        {"token count", SPEECH_CALL_GET_COUNT, E_FAIL, 0, kEver,
         "Error to voice count"},
        {"first token", SPEECH_CALL_NEXT, E_FAIL, 0, kEver,
         "Error to voice token"},
        // Ends the search before the third token, which would match.
        {"second token", SPEECH_CALL_NEXT, E_OUTOFMEMORY, 1, kEver,
         "Error to voice token"},
        {"description", SPEECH_CALL_GET_STRING_VALUE, E_ACCESSDENIED, 0, kEver,
         "Error to get voice description"},
        {"SetVoice", SPEECH_CALL_SET_VOICE, E_FAIL, 0, kEver,
         "Error to set voice"},
        {"GetOutputStream", SPEECH_CALL_GET_OUTPUT_STREAM, E_FAIL, 0, kEver,
         nullptr},
        {"GetOutputStream S_FALSE", SPEECH_CALL_GET_OUTPUT_STREAM, S_FALSE, 0,
         kEver, nullptr},
        {"GetFormat", SPEECH_CALL_GET_FORMAT, E_FAIL, 0, kEver, nullptr},
        {"file stream", SPEECH_CALL_CREATE_STREAM, E_OUTOFMEMORY, 0, kEver,
         nullptr},
        {"BindToFile", SPEECH_CALL_BIND_TO_FILE, E_ACCESSDENIED, 0, kEver,
         nullptr},
        // A file that would hold only its header.
        {"SetOutput to the file", SPEECH_CALL_SET_OUTPUT, E_FAIL, 0, 1,
         nullptr},
        // A voice that keeps the file stream: the file is not complete.
        {"SetOutput back", SPEECH_CALL_SET_OUTPUT, E_FAIL, 1, 1, nullptr},
        {"Speak", SPEECH_CALL_SPEAK, E_FAIL, 0, 1, nullptr},
        {"WaitUntilDone", SPEECH_CALL_WAIT_UNTIL_DONE, E_FAIL, 0, 1, nullptr},
    };
    for (const Case& c : kCases) {
      const std::string name = m_load + ": " + c.name + " fails";
      const Answer before = Ask(u"before", 1, u"British English", name);
      ExpectSpeech(before, u"before", false, 1, name + ": before the fault");
      for (jint format : {1, 2}) {
        const std::string what = name + ", format " + std::to_string(format);
        g_fail(c.call, c.hr, c.skip, c.times);
        const Answer answer =
            Ask(u"during the fault", format, u"Deutsche Stimme", what);
        g_fail(c.call, S_OK, 0, 0);
        if (c.box != nullptr) {
          ExpectSpeech(answer, u"during the fault", m_encoder && format == 2, 1,
                       what);
          ExpectOneBox(answer, c.box, what);
        } else {
          m_report.Check(answer.array == nullptr, what + ": null");
          ExpectNoBox(answer, what);
        }
        m_report.Check(TempWavClosed(), what + ": Temp.wav closed");
      }
      const Answer after = Ask(u"after", 1, u"Deutsche Stimme", name);
      ExpectSpeech(after, u"after", false, 2, name + ": after the fault");
      ExpectNoBox(after, name + ": after the fault");
    }
  }

  // A request from a thread without COM: the voices category cannot be
  // created there, so the search fails with its first text, and nothing
  // is spoken; the thread is not held.
  void ThreadWithoutCom() {
    const std::string what = m_load + ": request on a thread without COM";
    HANDLE thread =
        CreateThread(nullptr, 0, &Run::OtherThread, this, 0, nullptr);
    m_report.Check(thread != nullptr, what + ": thread started");
    if (thread == nullptr) return;
    const DWORD waited = WaitForSingleObject(thread, 60000);
    CloseHandle(thread);
    m_report.Check(waited == WAIT_OBJECT_0, what + ": returned");
    if (waited != WAIT_OBJECT_0) return;
    Answer answer;
    answer.array = m_otherAnswer;
    answer.boxes = TakeCapturedBoxes();
    m_report.Check(answer.array == nullptr, what + ": null");
    ExpectOneBox(answer, kEnumerateError, what);
  }

  // "Temp.wav" of exactly the limit is handed back; one more unit of text
  // makes it too long, and the request answers null.
  void SizeLimit() {
    const std::size_t units =
        ((kWaveLimit - kSpokenWaveHeaderSize) / 2 - kLeadInSamples) /
        kSamplesPerUnit;
    m_report.Check(
        kSpokenWaveHeaderSize + 2 * SpeechSamples(units) == kWaveLimit,
        m_load + ": a text fills the WAV buffer exactly");
    const std::string what = m_load + ": text of " + std::to_string(units);
    const Answer full = Ask(std::u16string(units, u'a'), 1, std::nullopt, what);
    m_report.Check(full.bytes.size() == kWaveLimit,
                   what + ": all 10,485,760 bytes, not " +
                       std::to_string(full.bytes.size()));
    ExpectSpeech(full, std::u16string(units, u'a'), false, 0, what);
    const std::string over = m_load + ": text of " + std::to_string(units + 1);
    const Answer tooLong =
        Ask(std::u16string(units + 1, u'a'), 1, std::nullopt, over);
    m_report.Check(tooLong.array == nullptr, over + ": null");
    m_report.Check(ReadFileBytes(TempWavPath()).size() ==
                       kSpokenWaveHeaderSize + 2 * SpeechSamples(units + 1),
                   over + ": Temp.wav was spoken whole");
    ExpectNoBox(tooLong, over);
  }

  // Keeps an MP3 request of 12 seconds and its Temp.wav for the native
  // MP3 checks.
  void KeepMp3Request() {
    std::u16string text;
    while (text.size() < 240) text += u"The quick brown fox jumps. ";
    text.resize(240);
    const std::string what = m_load + ": MP3 request kept";
    const Answer answer = Ask(text, 2, u"Voz espa\u00f1ola", what);
    ExpectSpeech(answer, text, true, 4, what);
    m_report.Check(WriteFileBytes(ProgramDir() + kKeptMp3, answer.bytes) &&
                       WriteFileBytes(ProgramDir() + kKeptWave,
                                      ReadFileBytes(TempWavPath())),
                   what + ": " + kKeptWave + " and " + kKeptMp3 + " written");
  }

  // The arguments really are 20 bytes of stdcall, removed by the entry.
  void Stdcall() {
    FakeQuelmaraJniEnv jni;
    const std::uint32_t args[5] = {
        reinterpret_cast<std::uint32_t>(jni.env()), 0,
        reinterpret_cast<std::uint32_t>(jni.NewString(u"stack")), 1, 0};
    std::uint32_t returned = 0;
    const std::uint32_t removed = StackProbeCall(
        reinterpret_cast<const void*>(m_verlomi), args, sizeof args, &returned);
    const std::string what = m_load + ": request through the stack probe";
    m_report.Check(removed == 20, m_load + ": the entry removed " +
                                      std::to_string(removed) +
                                      " bytes of arguments, expected 20");
    Answer answer;
    answer.array = reinterpret_cast<jbyteArray>(returned);
    answer.bytes = jni.Bytes(answer.array);
    answer.boxes = TakeCapturedBoxes();
    ExpectSpeech(answer, u"stack", false, 0, what);
    ExpectNoBox(answer, what);
    CheckJni(jni, what);
  }

  // Without the characters the request ends at once with null.
  void MissingCharacters() {
    FakeQuelmaraJniEnv jni;
    jni.FailGetStringCharsFrom(2);
    jbyteArray answer = m_verlomi(jni.env(), nullptr, jni.NewString(u"text"), 1,
                                  jni.NewString(u"voice"));
    const std::string what = m_load + ": voice characters missing";
    m_report.Check(answer == nullptr, what + ": null");
    m_report.Check(
        jni.GetStringCharsCalls() == 2 && jni.NewByteArrayCalls() == 0,
        what + ": no JNI call after the failure");
    m_report.Check(TakeCapturedBoxes().empty(), what + ": no box");
    CheckJni(jni, what);
  }

 private:
  static DWORD WINAPI OtherThread(void* data) {
    Run& run = *static_cast<Run*>(data);
    FakeQuelmaraJniEnv jni;
    run.m_otherAnswer = run.m_verlomi(jni.env(), nullptr,
                                      jni.NewString(u"elsewhere"), 1, nullptr);
    return 0;
  }

  // Makes one request and collects its answer and boxes.
  Answer Ask(const Text& text, jint format, const Text& voice,
             const std::string& what) {
    FakeQuelmaraJniEnv jni;
    Answer answer;
    answer.array =
        m_verlomi(jni.env(), nullptr, text ? jni.NewString(*text) : nullptr,
                  format, voice ? jni.NewString(*voice) : nullptr);
    answer.bytes = jni.Bytes(answer.array);
    answer.boxes = TakeCapturedBoxes();
    CheckJni(jni, what);
    return answer;
  }

  // Expects the speech of the units `spoken` by installed voice `voice`
  // (not told apart when nothing is spoken) in Temp.wav, closed: its
  // MP3 frames when `mp3` (kept for the native checks), else every byte of
  // Temp.wav.
  void ExpectSpeech(const Answer& answer, const std::u16string& spoken,
                    bool mp3, int voice, const std::string& what) {
    m_report.Check(answer.array != nullptr && !answer.bytes.empty(),
                   what + ": bytes");
    m_report.Check(TempWavClosed(), what + ": Temp.wav closed");
    const Bytes file = ReadFileBytes(TempWavPath());
    const SpokenWave wave = ReadSpokenWave(file);
    m_report.Check(wave.valid, what +
                                   ": Temp.wav beside the program is an "
                                   "8 kHz 16-bit mono WAV file");
    m_report.Check(wave.samples == SpeechSamples(spoken.size()),
                   what + ": " + std::to_string(wave.samples) +
                       " samples spoken, expected " +
                       std::to_string(SpeechSamples(spoken.size())));
    m_report.Check(wave.units == spoken && wave.exact,
                   what + ": spoken \"" + Printable(wave.units) +
                       "\", expected \"" + Printable(spoken) + "\"" +
                       (wave.exact ? "" : " (not the server's tones)"));
    if (!spoken.empty()) {
      m_report.Check(wave.voice == voice,
                     what + ": spoken by voice " + std::to_string(wave.voice) +
                         ", expected " + std::to_string(voice));
    }
    if (mp3) {
      m_report.Check(StartsWithMp3Frame(answer.bytes), what + ": MP3 frames");
      KeepMp3Answer(answer.bytes, file, what);
    } else {
      m_report.Check(answer.bytes == file, what + ": every byte of Temp.wav");
    }
  }

  // Writes an MP3 answer and its Temp.wav into the answers' folder.
  void KeepMp3Answer(const Bytes& mp3, const Bytes& wave,
                     const std::string& what) {
    if (m_answersDir.empty()) return;
    const std::string name = m_answersDir + std::to_string(m_nKept++);
    m_report.Check(WriteFileBytes(name + ".mp3", mp3) &&
                       WriteFileBytes(name + ".wav", wave),
                   what + ": answer kept as " + name + ".mp3");
  }

  void ExpectNoBox(const Answer& answer, const std::string& what) {
    m_report.Check(
        answer.boxes.empty(),
        what + ": no message box, not " + std::to_string(answer.boxes.size()));
  }

  void ExpectOneBox(const Answer& answer, const std::string& text,
                    const std::string& what) {
    m_report.Check(
        answer.boxes.size() == 1,
        what + ": one message box, not " + std::to_string(answer.boxes.size()));
    if (answer.boxes.empty()) return;
    const CapturedBox& box = answer.boxes[0];
    m_report.Check(box.text == text, what + ": box text \"" + box.text +
                                         "\", expected \"" + text + "\"");
    m_report.Check(box.caption == m_caption,
                   what + ": box caption \"" + box.caption + "\"");
    m_report.Check(box.type == kBoxType,
                   what + ": box type " + std::to_string(box.type));
    m_report.Check(box.owner == nullptr, what + ": box without owner");
  }

  void CheckJni(const FakeQuelmaraJniEnv& jni, const std::string& what) {
    m_report.Check(jni.Misuses() == 0, what + ": JNI used by the rules");
    m_report.Check(jni.OutstandingChars() == 0,
                   what + ": string characters given back");
  }

  TestReport& m_report;
  const std::string m_load;
  const Verlomi m_verlomi;
  const bool m_encoder;  // Lame_enc.DLL is on the search path
  const std::string m_caption;
  const std::string m_answersDir;      // where MP3 answers are kept, or ""
  int m_nKept = 0;                     // MP3 answers kept so far
  jbyteArray m_otherAnswer = nullptr;  // answer on the thread without COM
};

void RunOneLoad(TestReport& report, const std::string& load, bool encoder,
                const std::string& answersDir) {
  HMODULE dll = LoadLibraryA("Quelmara.dll");
  report.Check(dll != nullptr,
               load + ": LoadLibrary(\"Quelmara.dll\") (error " +
                   std::to_string(dll ? 0 : GetLastError()) + ")");
  if (dll == nullptr) return;
  Verlomi verlomi = FindVerlomi(dll);
  report.Check(verlomi != nullptr, load + ": exports " + kVerlomiExport);
  report.Check(
      GetProcAddress(dll, "Java_server_tts_Quelmara_verlomi") == nullptr &&
          GetProcAddress(dll, "Java_server_tts_Quelmara_verlomi@20") == nullptr,
      load + ": no undecorated alias");
  report.Check(
      GetProcAddress(dll, MAKEINTRESOURCEA(1)) == FunctionAt<FARPROC>(verlomi),
      load + ": the entry is ordinal 1");
  report.Check(CaptureMessageBoxes(dll), load + ": imports MessageBoxA");
  if (verlomi != nullptr) {
    Run run(report, load, verlomi, encoder, answersDir);
    run.FirstRequest();
    run.Formats();
    run.Voices();
    run.EnumerationFault();
    run.PlatformFaults();
    run.ThreadWithoutCom();
    run.SizeLimit();
    run.Stdcall();
    run.MissingCharacters();
    if (encoder) run.KeepMp3Request();
  }
  // The exit list of the DLL destroys the engine while it is detached.
  report.Check(FreeLibrary(dll) != FALSE, load + ": FreeLibrary");
  report.Check(GetModuleHandleA("Quelmara.dll") == nullptr,
               load + ": Quelmara.dll unloaded");
}

// Checks that the speech test server answers for the speech platform, and
// finds its fault control.
bool FindSpeechServer(TestReport& report) {
  ISpVoice* voice = nullptr;
  const HRESULT hr =
      CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                       reinterpret_cast<void**>(&voice));
  report.Check(SUCCEEDED(hr), "a voice is created (" + Hex(hr) + ")");
  HMODULE server = GetModuleHandleA(SPEECH_SERVER_DLL);
  report.Check(server != nullptr, std::string("the voice comes from ") +
                                      SPEECH_SERVER_DLL +
                                      " (registered by the test fixture)");
  if (voice != nullptr) voice->Release();
  if (server == nullptr) return false;
  g_fail = FunctionAt<PFN_SpeechServerFail>(
      GetProcAddress(server, SPEECH_SERVER_FAIL));
  report.Check(g_fail != nullptr, "the server's fault control");
  // Held for the whole run, so the control stays valid when COM lets go.
  return g_fail != nullptr && LoadLibraryA(SPEECH_SERVER_DLL) == server;
}

}  // namespace

int main(int argc, char** argv) {
  TestReport report;
  // The engine initialises COM on the thread of the first request, which
  // is this one; finding the server needs it here as well.
  const HRESULT com = CoInitialize(nullptr);
  report.Check(SUCCEEDED(com), "CoInitialize " + Hex(com));
  DeleteFileA((ProgramDir() + kKeptWave).c_str());
  DeleteFileA((ProgramDir() + kKeptMp3).c_str());
  const std::string answersDir = EmptyAnswersDir();
  if (FindSpeechServer(report)) {
    report.Check(!EncoderLoadable(),
                 "load 1: Lame_enc.DLL is not on the search path");
    RunOneLoad(report, "load 1", false, "");
    const bool encoder = argc > 1;
    if (encoder) {
      PrependToPath(argv[1]);
      report.Check(EncoderLoadable(), std::string("load 2: Lame_enc.DLL in ") +
                                          argv[1] + " is on the search path");
    }
    RunOneLoad(report, "load 2", encoder, encoder ? answersDir : "");
    if (encoder) {
      report.Check(GetModuleHandleA(kEncoderLibrary) != nullptr,
                   "Lame_enc.DLL stays loaded after Quelmara.dll is gone");
    }
  }
  CoUninitialize();
  report.PrintSummary();
  return report.failed() == 0 ? 0 : 1;
}
