#include "HostCases.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "HostRequests.h"
#include "LameEncStubOutput.h"
#include "SpeechEngine.h"
#include "SpeechServerControl.h"
#include "TestProgramFiles.h"

namespace {

const DWORD kEventWaitMs = 60000;

// Installed voices by their description (SpeechServerControl.h order).
const char16_t kBritish[] = u"British English";
const int kBritishVoice = 1;
const char16_t kGerman[] = u"Deutsche Stimme";
const int kGermanVoice = 2;

// True when the engine has loaded an encoder library.
bool EncoderLoaded() { return GetModuleHandleA(kEncoderLibrary) != nullptr; }

std::u16string Repeated(const std::u16string& pattern, std::size_t units) {
  std::u16string text;
  while (text.size() < units) text += pattern;
  text.resize(units);
  return text;
}

// A text of `units` units that the MP3 encoder treats as speech varies.
std::u16string Sentence(std::size_t units) {
  return Repeated(u"The quick brown fox jumps. ", units);
}

// Speech lands in Temp.wav of the host folder and nowhere else in it, with
// double-byte characters spoken as the characters they are.
void Speaks(TestReport& report, CHostRequests& host) {
  const std::u16string text = u"\u8868\u793a ok";  // two double-byte ones
  host.ExpectWave(host.Ask(text, 1, kBritish), 5, kBritishVoice, "WAV request");
  report.Check(EncoderLoaded() == EncoderLoadable(),
               "the encoder library loaded when on the PATH");
  if (EncoderLoaded()) {
    host.ExpectMp3(host.Ask(u"an MP3 answer", 2, u""), "MP3 request");
  }
  const std::wstring program = ProgramPath().substr(host.Folder().size());
  std::vector<std::wstring> expected = {program, L"Temp.wav"};
  std::sort(expected.begin(), expected.end());
  report.Check(ListFolder(host.Folder()) == expected,
               "the host folder holds the program and Temp.wav, nothing else");
}

// A host path the engine cannot take whole: every request null, and no
// Temp.wav made.
void Refuses(TestReport& report, CHostRequests& host) {
  const int length = AnsiLength(ProgramPath());
  report.Check(
      length >= MAX_PATH,
      "a host path of MAX_PATH bytes or more, not " + std::to_string(length));
  host.ExpectNull(host.Ask(u"too long a path", 1, u""), "WAV request");
  host.ExpectNull(host.Ask(u"too long a path", 2, u""), "MP3 request");
  report.Check(ListFolder(host.Folder()).size() == 1,
               "nothing beside the program");
}

// A folder named Temp.wav: null, the folder and its content untouched; once
// it is gone, requests speak again.
void TempWavFolder(TestReport& report, CHostRequests& host) {
  const std::wstring inside = host.TempWav() + L"\\keep.bin";
  const Bytes kept = {1, 2, 3, 4};
  report.Check(MakeFolders(host.TempWav()) && WriteFileBytes(inside, kept),
               "folder Temp.wav made");
  host.ExpectNull(host.Ask(u"into a folder", 1, u""), "WAV request");
  host.ExpectNull(host.Ask(u"into a folder", 2, u""), "MP3 request");
  report.Check(IsFolder(host.TempWav()) && ReadFileBytes(inside) == kept,
               "folder Temp.wav and its file untouched");
  report.Check(RemoveTree(host.TempWav()), "folder Temp.wav removed");
  host.ExpectWave(host.Ask(u"afterwards", 1, kGerman), 10, kGermanVoice,
                  "request after the folder is gone");
}

// Another process holds Temp.wav open without sharing: null, its content
// untouched; once it lets go, requests speak again.
void TempWavHeld(TestReport& report, CHostRequests& host) {
  const Bytes held = {'h', 'e', 'l', 'd', 0, 1, 2};
  report.Check(WriteFileBytes(host.TempWav(), held), "Temp.wav written");
  const std::wstring id = std::to_wstring(GetCurrentProcessId());
  const std::wstring ready = L"QuelmaraHostCasesReady" + id;
  const std::wstring release = L"QuelmaraHostCasesRelease" + id;
  const HANDLE readyEvent = CreateEventW(nullptr, TRUE, FALSE, ready.c_str());
  const HANDLE releaseEvent =
      CreateEventW(nullptr, TRUE, FALSE, release.c_str());
  {
    CChild holder(ProgramPath(), {L"--hold", host.TempWav(), ready, release},
                  host.Folder());
    report.Check(holder.Started(), "holder started");
    const bool holding =
        holder.Started() &&
        WaitForSingleObject(readyEvent, kEventWaitMs) == WAIT_OBJECT_0;
    report.Check(holding, "the holder holds Temp.wav");
    if (holding) {
      host.ExpectNull(host.Ask(u"while held", 1, u""), "WAV request");
      host.ExpectNull(host.Ask(u"while held", 2, u""), "MP3 request");
    }
    SetEvent(releaseEvent);
    const DWORD code = holder.Wait(kEventWaitMs);
    report.Check(code == 0, "the holder saw its content unchanged (exit " +
                                std::to_string(code) + ")");
  }
  CloseHandle(readyEvent);
  CloseHandle(releaseEvent);
  report.Check(ReadFileBytes(host.TempWav()) == held, "Temp.wav untouched");
  host.ExpectWave(host.Ask(u"afterwards", 1, kGerman), 10, kGermanVoice,
                  "request after the holder let go");
}

// Two threads with COM of their own request at once, again and again: each
// answer is its own request's speech, whole.
struct ThreadRequests {
  const CHostRequests* host;
  std::u16string text;
  const char16_t* voice;
  HANDLE start;
  HRESULT com = E_FAIL;
  std::vector<HostAnswer> answers;
};

const int kThreadRounds = 4;

DWORD WINAPI RequestThread(void* data) {
  ThreadRequests& requests = *static_cast<ThreadRequests*>(data);
  requests.com = CoInitialize(nullptr);
  WaitForSingleObject(requests.start, kEventWaitMs);
  for (int round = 0; round < kThreadRounds; ++round) {
    requests.answers.push_back(
        requests.host->Ask(requests.text, 1, requests.voice));
  }
  if (SUCCEEDED(requests.com)) CoUninitialize();
  return 0;
}

void TwoThreads(TestReport& report, CHostRequests& host) {
  const HANDLE start = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ThreadRequests requests[2] = {
      {&host, Repeated(u"a", 120), kBritish, start, E_FAIL, {}},
      {&host, Repeated(u"b", 200), kGerman, start, E_FAIL, {}},
  };
  const int voices[2] = {kBritishVoice, kGermanVoice};
  HANDLE threads[2] = {};
  for (int i = 0; i < 2; ++i) {
    threads[i] =
        CreateThread(nullptr, 0, RequestThread, &requests[i], 0, nullptr);
  }
  const bool started = threads[0] != nullptr && threads[1] != nullptr;
  report.Check(started, "both threads started");
  SetEvent(start);
  for (HANDLE thread : threads) {
    if (thread == nullptr) continue;
    report.Check(WaitForSingleObject(thread, 4 * kEventWaitMs) == WAIT_OBJECT_0,
                 "a thread returned");
    CloseHandle(thread);
  }
  CloseHandle(start);
  if (!started) return;
  for (int i = 0; i < 2; ++i) {
    const std::string what = "thread " + std::to_string(i + 1);
    report.Check(SUCCEEDED(requests[i].com), what + ": COM initialised");
    report.Check(requests[i].answers.size() == kThreadRounds,
                 what + ": every request answered");
    for (const HostAnswer& answer : requests[i].answers) {
      host.ExpectWave(answer, requests[i].text.size(), voices[i], what, false);
    }
  }
}

// NewByteArray fails: null, no JNI call after it; the next request speaks.
void NewByteArrayFails(TestReport& report, CHostRequests& host) {
  const bool encoder = EncoderLoadable();
  for (jint format : {1, 2}) {
    if (format == 2 && !encoder) continue;
    const std::string what = "format " + std::to_string(format);
    const HostAnswer failed = host.Ask(u"no array", format, u"", true);
    host.ExpectNull(failed, what + ": NewByteArray fails");
    report.Check(failed.newArrayCalls == 1 && failed.regionCalls == 0,
                 what + ": one NewByteArray and no SetByteArrayRegion");
  }
  host.ExpectWave(host.Ask(u"array again", 1, u""), 11, 0,
                  "request after the failure");
}

// The genuine encoder makes more MP3 bytes than the buffer holds: the WAV
// bytes are the answer. Half the speech still answers MP3.
void Mp3PastBuffer(TestReport& report, CHostRequests& host) {
  // Some 37 kbit/s for this text: 150 s make about 700 kB, 300 s 1.4 MB.
  const std::size_t units = 6000;
  const HostAnswer half = host.Ask(Sentence(units / 2), 2, u"");
  report.Check(EncoderLoaded(), "Lame_enc.DLL loaded");
  host.ExpectMp3(half, "MP3 of 150 s");
  report.Check(half.bytes.size() < CSpeechEngine::MP3_BUFFER_SIZE,
               "MP3 of 150 s fits the buffer");
  host.ExpectWave(host.Ask(Sentence(units), 2, u""), units, 0,
                  "MP3 request of 300 s");
}

// The stub encoder's stream of `bytes` bytes.
Bytes StubBytes(DWORD bytes) {
  Bytes stream(bytes);
  for (DWORD i = 0; i < bytes; ++i) {
    stream[i] = static_cast<signed char>(LameStubByte(i));
  }
  return stream;
}

const std::size_t kStubTextUnits = 100;  // 35 chunks of the stub: 2.3 MB

// With the complete stub encoder: its bytes are the answer up to the
// buffer's size exactly, one more byte answers the WAV bytes.
void StubSizes(TestReport& report, CHostRequests& host) {
  const DWORD sizes[] = {1000, CSpeechEngine::MP3_BUFFER_SIZE,
                         CSpeechEngine::MP3_BUFFER_SIZE + 1};
  for (DWORD size : sizes) {
    const std::string what = "stub stream of " + std::to_string(size);
    SetEnvironmentVariableA(kLameStubBytesVariable,
                            std::to_string(size).c_str());
    const HostAnswer answer = host.Ask(Sentence(kStubTextUnits), 2, u"");
    if (size <= CSpeechEngine::MP3_BUFFER_SIZE) {
      report.Check(!answer.null && answer.bytes == StubBytes(size),
                   what + ": the stub's bytes, not " +
                       std::to_string(answer.bytes.size()));
      host.ExpectClean(answer, what);
    } else {
      host.ExpectWave(answer, kStubTextUnits, 0, what);
    }
  }
}

// With a stub encoder that lacks one entry point: the WAV bytes.
void StubMissing(TestReport& report, CHostRequests& host) {
  SetEnvironmentVariableA(kLameStubBytesVariable, "1000");
  host.ExpectWave(host.Ask(Sentence(kStubTextUnits), 2, u""), kStubTextUnits, 0,
                  "MP3 request");
  report.Check(EncoderLoaded(), "the stand-in Lame_enc.DLL loaded");
}

struct NamedCase {
  const wchar_t* name;
  void (*run)(TestReport&, CHostRequests&);
};

const NamedCase kCases[] = {
    {L"speaks", Speaks},
    {L"refuses", Refuses},
    {L"temp_wav_folder", TempWavFolder},
    {L"temp_wav_held", TempWavHeld},
    {L"two_threads", TwoThreads},
    {L"new_byte_array_fails", NewByteArrayFails},
    {L"mp3_past_buffer", Mp3PastBuffer},
    {L"stub_sizes", StubSizes},
    {L"stub_missing", StubMissing},
};

}  // namespace

bool RunHostCase(TestReport& report, const std::wstring& name,
                 const std::wstring& dllFolder) {
  for (const NamedCase& c : kCases) {
    if (name != c.name) continue;
    const HRESULT com = CoInitialize(nullptr);
    {
      CHostRequests host(report, dllFolder);
      if (host.Loaded()) c.run(report, host);
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return true;
  }
  return false;
}

int HoldFile(const std::wstring& file, const std::wstring& ready,
             const std::wstring& release) {
  const HANDLE handle =
      CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 2;
  auto content = [handle]() {
    Bytes bytes(4096);
    DWORD read = 0;
    SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
    if (!ReadFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &read,
                  nullptr)) {
      read = 0;
    }
    bytes.resize(read);
    return bytes;
  };
  const Bytes before = content();
  const HANDLE readyEvent =
      OpenEventW(EVENT_MODIFY_STATE, FALSE, ready.c_str());
  const HANDLE releaseEvent = OpenEventW(SYNCHRONIZE, FALSE, release.c_str());
  int code = 3;
  if (readyEvent != nullptr && releaseEvent != nullptr) {
    SetEvent(readyEvent);
    code = WaitForSingleObject(releaseEvent, kEventWaitMs) == WAIT_OBJECT_0 &&
                   content() == before && !before.empty()
               ? 0
               : 1;
  }
  if (readyEvent != nullptr) CloseHandle(readyEvent);
  if (releaseEvent != nullptr) CloseHandle(releaseEvent);
  CloseHandle(handle);
  return code;
}
