// Windows test program of Quelmara.dll, run under Wine by CTest in a prefix
// where the speech test server (speech_server/) serves the speech platform.
// It loads the DLL by its bare name from its own folder, checks its export
// and calling convention, and makes speech requests through a JNIEnv test
// double: formats, voice selection, the message box of a failed voice
// search, a thread without COM and the size limit of the WAV file. The
// DLL's message boxes are captured at its MessageBoxA import. Loaded, used
// and unloaded twice; prints "N passed, M failed" and exits non-zero on any
// failure.
//
//   quelmara_windows_test.exe [ENCODER_DIR]
//
// ENCODER_DIR is a folder holding Lame_enc.DLL. The first load runs without
// the encoder on the library search path, the second with ENCODER_DIR added
// to PATH. Without the argument both loads run without the encoder. The
// second load with the encoder keeps one MP3 request's Temp.wav and answer
// beside the program as mp3_request.wav and mp3_request.mp3, for the checks
// that need Linux tools (the MP3 conformance test of the native tree).
#include <windows.h>
#include <sapi.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "FakeQuelmaraJniEnv.h"
#include "MessageBoxCapture.h"
#include "SpeechServerControl.h"
#include "SpokenWave.h"
#include "StackProbe.h"
#include "TestReport.h"

namespace {

typedef jbyteArray(JNICALL* Verlomi)(JNIEnv*, jobject, jstring, jint, jstring);

const char kDecoratedName[] = "_Java_server_tts_Quelmara_verlomi@20";
const char kEncoderLibrary[] = "Lame_enc.DLL";
const UINT kBoxType = MB_OK | MB_ICONEXCLAMATION;
const char kEnumerateError[] = "Error to enumerate voices";
// The most bytes of "Temp.wav" a request hands back.
const std::size_t kWaveLimit = 10485760;
// Bytes of the WAV header before the samples.
const std::size_t kWaveHeader = 46;
// The files kept for the native MP3 checks.
const char kKeptWave[] = "mp3_request.wav";
const char kKeptMp3[] = "mp3_request.mp3";

using Bytes = std::vector<jbyte>;
using Text = std::optional<std::u16string>;

// The function at `address` as a `Function`: through void (*)(), the
// function type that converts to and from every other without a warning.
template <class Function, class Address>
Function FunctionAt(Address address) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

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

// The folder of this program, with its trailing backslash.
std::string ProgramDir() {
  const std::string exe = ExecutablePath();
  return exe.substr(0, exe.find_last_of('\\') + 1);
}

std::string TempWavPath() { return ProgramDir() + "Temp.wav"; }

Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in),
               std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// True when `bytes` start with an MPEG audio frame header (11 sync bits).
bool StartsWithMp3Frame(const Bytes& bytes) {
  return bytes.size() > 4 && static_cast<std::uint8_t>(bytes[0]) == 0xFF &&
         (static_cast<std::uint8_t>(bytes[1]) & 0xE0) == 0xE0;
}

// The fault control of the speech test server, loaded in this process.
PFN_SpeechServerFailEnumTokens g_failEnumTokens = nullptr;

// One request's answer and the message boxes it showed.
struct Answer {
  jbyteArray array = nullptr;
  Bytes bytes;
  std::vector<CapturedBox> boxes;
};

class Run {
 public:
  Run(TestReport& report, const std::string& load, Verlomi verlomi,
      bool encoder)
      : m_report(report),
        m_load(load),
        m_verlomi(verlomi),
        m_encoder(encoder),
        m_caption(ExecutablePath()) {}

  // The first request of a load asks for MP3: the code counts although the
  // engine is built by that request.
  void FirstRequest() {
    const std::string what = m_load + ": first request, format 2";
    const Answer answer = Ask(u"first request", 2, std::nullopt, what);
    ExpectSpeech(answer, 13, m_encoder, 0, what);
    ExpectNoBox(answer, what);
  }

  // Only the low 8 bits of the format count; U+0000 ends the text, and a
  // character without ANSI form becomes one byte.
  void Formats() {
    struct Case {
      Text text;
      jint format;
      std::size_t units;  // UTF-16 units spoken
    };
    const Case kCases[] = {
        {u"plain text", 0, 10},
        {std::u16string(u"hello\0tail", 10), 1, 5},
        {u"\u4e2d \u00e9", 3, 3},
        {u"<b>markup</b>", 255, 13},
        {std::nullopt, -1, 0},
        {u"", 2, 0},
        {u"two hundred and fifty-eight", 258, 27},
        {u"minus 254", -254, 9},
    };
    for (const Case& c : kCases) {
      const std::string what = m_load + ": format " + std::to_string(c.format);
      const Answer answer = Ask(c.text, c.format, u"", what);
      ExpectSpeech(answer, c.units, m_encoder && (c.format & 0xFF) == 2, 0,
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
      const std::string what = m_load + ": voice \"" + Narrow(c.voice) + "\"";
      const Answer answer = Ask(u"which voice", 1, c.voice, what);
      ExpectSpeech(answer, 11, false, c.expected, what);
      ExpectNoBox(answer, what);
    }
  }

  // A failed voice enumeration shows one box, and the request is still
  // spoken, in the voice in force.
  void EnumerationFault() {
    const std::string what = m_load + ": voice enumeration fails";
    const Answer before = Ask(u"before", 1, u"Deutsche Stimme", what);
    ExpectSpeech(before, 6, false, 2, what + ": before the fault");
    ExpectNoBox(before, what + ": before the fault");
    g_failEnumTokens(E_FAIL);
    const Answer answer = Ask(u"during the fault", 1, u"British English", what);
    g_failEnumTokens(S_OK);
    ExpectSpeech(answer, 16, false, 2, what);
    ExpectOneBox(answer, kEnumerateError, what);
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
        ((kWaveLimit - kWaveHeader) / 2 - kLeadInSamples) / kSamplesPerUnit;
    m_report.Check(kWaveHeader + 2 * SpeechSamples(units) == kWaveLimit,
                   m_load + ": a text fills the WAV buffer exactly");
    const std::string what = m_load + ": text of " + std::to_string(units);
    const Answer full = Ask(std::u16string(units, u'a'), 1, std::nullopt, what);
    m_report.Check(full.bytes.size() == kWaveLimit,
                   what + ": all 10,485,760 bytes, not " +
                       std::to_string(full.bytes.size()));
    ExpectSpeech(full, units, false, 0, what);
    const std::string over = m_load + ": text of " + std::to_string(units + 1);
    const Answer tooLong =
        Ask(std::u16string(units + 1, u'a'), 1, std::nullopt, over);
    m_report.Check(tooLong.array == nullptr, over + ": null");
    m_report.Check(ReadFileBytes(TempWavPath()).size() ==
                       kWaveHeader + 2 * SpeechSamples(units + 1),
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
    ExpectSpeech(answer, text.size(), true, 4, what);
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
    ExpectSpeech(answer, 5, false, 0, what);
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

  // The Windows-1252 form of an ASCII-or-Latin-1 text, for messages.
  static std::string Narrow(const Text& text) {
    if (!text) return "(null)";
    std::string narrow;
    for (char16_t unit : *text) narrow += static_cast<char>(unit);
    return narrow;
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

  // Expects the speech of `units` units by installed voice `voice` (not
  // told apart when there are no units): MP3 frames made from Temp.wav
  // when `mp3`, else every byte of Temp.wav, a WAV file of that speech.
  void ExpectSpeech(const Answer& answer, std::size_t units, bool mp3,
                    int voice, const std::string& what) {
    m_report.Check(answer.array != nullptr && !answer.bytes.empty(),
                   what + ": bytes");
    const Bytes file = ReadFileBytes(TempWavPath());
    const SpokenWave wave = ReadSpokenWave(file);
    m_report.Check(wave.valid, what +
                                   ": Temp.wav beside the program is an "
                                   "8 kHz 16-bit mono WAV file");
    m_report.Check(wave.samples == SpeechSamples(units),
                   what + ": " + std::to_string(wave.samples) +
                       " samples spoken, expected " +
                       std::to_string(SpeechSamples(units)));
    if (units > 0) {
      m_report.Check(wave.voice == voice,
                     what + ": spoken by voice " + std::to_string(wave.voice) +
                         ", expected " + std::to_string(voice));
    }
    if (mp3) {
      m_report.Check(StartsWithMp3Frame(answer.bytes), what + ": MP3 frames");
    } else {
      m_report.Check(answer.bytes == file, what + ": every byte of Temp.wav");
    }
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
  jbyteArray m_otherAnswer = nullptr;  // answer on the thread without COM
};

void RunOneLoad(TestReport& report, const std::string& load, bool encoder) {
  HMODULE dll = LoadLibraryA("Quelmara.dll");
  report.Check(dll != nullptr,
               load + ": LoadLibrary(\"Quelmara.dll\") (error " +
                   std::to_string(dll ? 0 : GetLastError()) + ")");
  if (dll == nullptr) return;
  Verlomi verlomi = FunctionAt<Verlomi>(GetProcAddress(dll, kDecoratedName));
  report.Check(verlomi != nullptr, load + ": exports " + kDecoratedName);
  report.Check(
      GetProcAddress(dll, "Java_server_tts_Quelmara_verlomi") == nullptr &&
          GetProcAddress(dll, "Java_server_tts_Quelmara_verlomi@20") == nullptr,
      load + ": no undecorated alias");
  report.Check(
      GetProcAddress(dll, MAKEINTRESOURCEA(1)) == FunctionAt<FARPROC>(verlomi),
      load + ": the entry is ordinal 1");
  report.Check(CaptureMessageBoxes(dll), load + ": imports MessageBoxA");
  if (verlomi != nullptr) {
    Run run(report, load, verlomi, encoder);
    run.FirstRequest();
    run.Formats();
    run.Voices();
    run.EnumerationFault();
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
  g_failEnumTokens = FunctionAt<PFN_SpeechServerFailEnumTokens>(
      GetProcAddress(server, SPEECH_SERVER_FAIL_ENUM_TOKENS));
  report.Check(g_failEnumTokens != nullptr, "the server's fault control");
  // Held for the whole run, so the control stays valid when COM lets go.
  return g_failEnumTokens != nullptr &&
         LoadLibraryA(SPEECH_SERVER_DLL) == server;
}

// Puts `dir` in front of the PATH of this process.
void PrependToPath(const std::string& dir) {
  char old[32767] = {};
  GetEnvironmentVariableA("PATH", old, sizeof old);
  SetEnvironmentVariableA("PATH", (dir + ";" + old).c_str());
}

bool EncoderLoadable() {
  HMODULE encoder = LoadLibraryA(kEncoderLibrary);
  if (encoder != nullptr) FreeLibrary(encoder);
  return encoder != nullptr;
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
  if (FindSpeechServer(report)) {
    report.Check(!EncoderLoadable(),
                 "load 1: Lame_enc.DLL is not on the search path");
    RunOneLoad(report, "load 1", false);
    const bool encoder = argc > 1;
    if (encoder) {
      PrependToPath(argv[1]);
      report.Check(EncoderLoadable(), std::string("load 2: Lame_enc.DLL in ") +
                                          argv[1] + " is on the search path");
    }
    RunOneLoad(report, "load 2", encoder);
    if (encoder) {
      report.Check(GetModuleHandleA(kEncoderLibrary) != nullptr,
                   "Lame_enc.DLL stays loaded after Quelmara.dll is gone");
    }
  }
  CoUninitialize();
  report.PrintSummary();
  return report.failed() == 0 ? 0 : 1;
}
