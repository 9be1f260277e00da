// Windows test program of Quelmara.dll in two processes that share one
// "Temp.wav", run under Wine by CTest in a prefix where the speech test
// server serves the speech platform. The program lives in a folder of its
// own with a copy of Quelmara.dll and starts a second copy of itself from
// that folder. Prints "N passed, M failed" and exits non-zero on any
// failure.
//
//   quelmara_process_test.exe share [ENCODER_DIR]
//     This process and the second one each speak a text of their own in a
//     voice of their own, first once while the other waits, then kRounds
//     WAV and kRounds MP3 requests at the same time. Every answer must be
//     the bytes of that process's first answer of its format: an answer
//     spoken by the other process, or a file that it rewrote meanwhile,
//     differs. The second process is started under the folder's path in
//     upper case: the two must find the same lock all the same. ENCODER_DIR
//     (a folder holding Lame_enc.DLL) is put on the PATH of both.
//   quelmara_process_test.exe abandon
//     The second process dies in the middle of a request, while it holds
//     "Temp.wav" (in its read-back of the file) and a request of this
//     process waits for it: that request is then served, the lock taken
//     over from a holder that is gone.
//   quelmara_process_test.exe timeout
//     The second process holds "Temp.wav" so, longer than the longest wait
//     for it: the request of this process that waits fails (null) after
//     that wait and leaves the file alone. Takes some 30 seconds.
//
// The second process runs as "speaker EVENT DIR" or "hold EVENT MILLISECONDS"
// (internal).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FakeQuelmaraJniEnv.h"
#include "ImportSlot.h"
#include "SpeechServerControl.h"
#include "SpokenWave.h"
#include "TestProgramFiles.h"
#include "TestReport.h"
#include "WaveFileLock.h"

namespace {

// Requests of each format that each process makes at the same time as the
// other.
const int kRounds = 200;
// How long a process waits for the other to start or to end.
const DWORD kProcessWaitMilliseconds = 120000;
// The exit code of the second process when it died in its read-back.
const UINT kDiedInReadBack = 77;
// How long the dying process holds "Temp.wav" before it dies: time enough
// for the other's request, started when it began to hold, to wait for it.
const DWORD kDyingHoldMilliseconds = 2000;
// A request that waits for a holder gives up at most kEarlyMilliseconds
// before WAVE_FILE_LOCK_WAIT_MILLISECONDS (the tick count's steps) and at
// most kLateMilliseconds / 2 after it (a loaded machine). A holder that
// keeps the file too long keeps it kLateMilliseconds past the wait.
const DWORD kEarlyMilliseconds = 100;
const DWORD kLateMilliseconds = 20000;
const jint kWav = 1;
const jint kMp3 = 2;

// What one process speaks: texts of different lengths in different voices,
// so that the other's speech never has the same bytes.
struct Speaker {
  const char16_t* text;
  const char16_t* voice;
  int installedVoice;  // which installed voice that description selects
};
const Speaker kSpeakers[] = {
    {u"the first process speaks this", u"British English", 1},
    {u"and the second process speaks another text", u"Deutsche Stimme", 2},
};

std::size_t Length(const char16_t* text) {
  return std::char_traits<char16_t>::length(text);
}

// Loads Quelmara.dll from this program's folder and finds its entry; null
// when either fails.
Verlomi LoadQuelmara(TestReport& report) {
  HMODULE dll = LoadLibraryA("Quelmara.dll");
  report.Check(dll != nullptr, "LoadLibrary(\"Quelmara.dll\") (error " +
                                   std::to_string(dll ? 0 : GetLastError()) +
                                   ")");
  if (dll == nullptr) return nullptr;
  const Verlomi verlomi = FindVerlomi(dll);
  report.Check(verlomi != nullptr, std::string("exports ") + kVerlomiExport);
  return verlomi;
}

// One request; the answer's bytes, nothing for null.
std::optional<Bytes> Ask(Verlomi verlomi, const char16_t* text, jint format,
                         const char16_t* voice) {
  FakeQuelmaraJniEnv jni;
  const jbyteArray array = verlomi(jni.env(), nullptr, jni.NewString(text),
                                   format, jni.NewString(voice));
  if (array == nullptr) return std::nullopt;
  return jni.Bytes(array);
}

// True when `bytes` are the speech of `speaker`, all of it.
bool IsSpeechOf(const Bytes& bytes, const Speaker& speaker) {
  const SpokenWave wave = ReadSpokenWave(bytes);
  return wave.valid && wave.samples == SpeechSamples(Length(speaker.text)) &&
         wave.voice == speaker.installedVoice;
}

// Starts this program again under `path` (in the ANSI code page) with
// `arguments`, in this process's current folder.
std::unique_ptr<CChild> StartCopy(const std::string& path,
                                  const std::vector<std::string>& arguments) {
  std::vector<std::wstring> wide;
  for (const std::string& argument : arguments) {
    wide.push_back(Widened(argument));
  }
  return std::make_unique<CChild>(Widened(path), wide, L"");
}

// True when the started `child` sets `event` within
// kProcessWaitMilliseconds, before it ends.
bool SetBeforeEnd(HANDLE event, const CChild& child) {
  const HANDLE handles[2] = {event, child.Handle()};
  return WaitForMultipleObjects(2, handles, FALSE, kProcessWaitMilliseconds) ==
         WAIT_OBJECT_0;
}

// Speaks as speaker `index`: a first WAV and MP3 answer while the other
// process waits, then `startOther` (which returns when the other may go on
// as well), then the requests made at the same time as the other's.
void Speak(TestReport& report, int index, Verlomi verlomi,
           const std::function<bool()>& startOther) {
  const Speaker& speaker = kSpeakers[index];
  const std::string who = "process " + std::to_string(index + 1);
  const bool encoder = EncoderLoadable();
  const std::optional<Bytes> wav =
      Ask(verlomi, speaker.text, kWav, speaker.voice);
  const std::optional<Bytes> mp3 =
      Ask(verlomi, speaker.text, kMp3, speaker.voice);
  report.Check(wav && IsSpeechOf(*wav, speaker),
               who + ": its first WAV answer is its own speech");
  report.Check(mp3 && (encoder ? StartsWithMp3Frame(*mp3) : *mp3 == *wav),
               who + (encoder ? ": its first MP3 answer is MP3 frames"
                              : ": without an encoder, MP3 answers WAV"));
  if (!startOther()) return;
  if (!wav || !mp3) return;

  struct Tally {
    int nulls = 0;
    int differing = 0;
  };
  Tally tally[2];
  for (int round = 0; round < kRounds; ++round) {
    for (int format = 0; format < 2; ++format) {
      const std::optional<Bytes> answer =
          Ask(verlomi, speaker.text, format == 0 ? kWav : kMp3, speaker.voice);
      if (!answer) {
        ++tally[format].nulls;
      } else if (*answer != (format == 0 ? *wav : *mp3)) {
        ++tally[format].differing;
      }
    }
  }
  for (int format = 0; format < 2; ++format) {
    const Tally& t = tally[format];
    report.Check(t.nulls == 0 && t.differing == 0,
                 who + ": of " + std::to_string(kRounds) +
                     (format == 0 ? " WAV" : " MP3") + " answers, " +
                     std::to_string(t.nulls) + " null and " +
                     std::to_string(t.differing) +
                     " not its own speech (foreign or broken)");
  }
}

// Parent of "share": speaker 1, starting speaker 2 once it has its first
// answers.
void Share(TestReport& report, Verlomi verlomi) {
  // The folder in other case names the same folder; Wine and Windows find
  // the program all the same, and the second process sees that path.
  std::string upperPath = ExecutablePath();
  CharUpperBuffA(&upperPath[0], static_cast<DWORD>(upperPath.size()));
  const std::string eventName =
      "quelmara_process_test_ready_" + std::to_string(GetCurrentProcessId());
  HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
  report.Check(ready != nullptr, "the start event is made");
  if (ready == nullptr) return;
  std::unique_ptr<CChild> other;
  Speak(report, 0, verlomi, [&]() {
    // The folder without its trailing backslash, which would escape the
    // closing quote.
    const std::string dir = ProgramDir();
    other = StartCopy(upperPath,
                      {"speaker", eventName, dir.substr(0, dir.size() - 1)});
    report.Check(other->Started(), "process 2 started as " + upperPath);
    if (!other->Started()) return false;
    const bool answered = SetBeforeEnd(ready, *other);
    report.Check(answered, "process 2 has its first answers");
    return answered;
  });
  if (other && other->Started()) {
    report.Check(other->Wait(kProcessWaitMilliseconds) == 0,
                 "process 2 ended with all its checks");
  }
  CloseHandle(ready);
}

// Second process of "share": speaker 2, telling speaker 1 through the event
// `eventName` that it has its first answers. `firstDir` is speaker 1's
// folder as it names it, without the trailing backslash.
void SecondSpeaker(TestReport& report, Verlomi verlomi,
                   const std::string& eventName, const std::string& firstDir) {
  const std::string dir = ProgramDir();
  const std::string mine = dir.substr(0, dir.size() - 1);
  report.Check(
      lstrcmpiA(mine.c_str(), firstDir.c_str()) == 0 && mine != firstDir,
      "process 2 names the folder " + firstDir + " in other case: " + mine);
  Speak(report, 1, verlomi, [&]() {
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName.c_str());
    report.Check(ready != nullptr && SetEvent(ready),
                 "process 2 tells process 1 to go on");
    if (ready != nullptr) CloseHandle(ready);
    return ready != nullptr;
  });
}

// The event that the holding process sets once it holds "Temp.wav", and
// how long it holds it before it dies.
HANDLE g_holding = nullptr;
DWORD g_holdMilliseconds = 0;

// Replaces ReadFile in Quelmara.dll for the holding process: the DLL reads
// "Temp.wav" back while it holds the file.
BOOL WINAPI DieInReadBack(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED) {
  SetEvent(g_holding);
  Sleep(g_holdMilliseconds);
  TerminateProcess(GetCurrentProcess(), kDiedInReadBack);
  return FALSE;
}

// Second process of "abandon" and "timeout": holds "Temp.wav" in a request
// for `milliseconds` and dies, having told the first through the event
// `eventName` that it holds the file.
void Hold(TestReport& report, Verlomi verlomi, const std::string& eventName,
          DWORD milliseconds) {
  g_holding = OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName.c_str());
  g_holdMilliseconds = milliseconds;
  report.Check(g_holding != nullptr, "the holding process opens the event");
  if (g_holding == nullptr) return;
  HMODULE dll = GetModuleHandleA("Quelmara.dll");
  report.Check(RedirectImport(dll, "kernel32.dll", "ReadFile",
                              reinterpret_cast<void*>(&DieInReadBack)),
               "the holding process replaces ReadFile of Quelmara.dll");
  Ask(verlomi, kSpeakers[1].text, kWav, kSpeakers[1].voice);
  report.Check(false, "the holding process returned from its request");
}

// A request of this process while another process holds "Temp.wav" for
// `holdMilliseconds` and then dies in its request.
struct WaitedRequest {
  std::optional<Bytes> answer;
  DWORD elapsed = 0;              // milliseconds the request took
  Bytes file;                     // Temp.wav once the holder is gone
  DWORD code = kChildNotStarted;  // the holder's exit code
};

// Starts the holding process and makes the request once it holds the file;
// ends the holder when the request has returned.
WaitedRequest RequestWhileHeld(TestReport& report, Verlomi verlomi,
                               DWORD holdMilliseconds) {
  WaitedRequest result;
  const Speaker& speaker = kSpeakers[0];
  // The engine is built by a first request, so that the one that waits
  // gets to the lock at once.
  const std::optional<Bytes> first =
      Ask(verlomi, speaker.text, kWav, speaker.voice);
  report.Check(first && IsSpeechOf(*first, speaker), "a first request");
  const std::string eventName =
      "quelmara_process_test_holding_" + std::to_string(GetCurrentProcessId());
  HANDLE holding = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
  report.Check(holding != nullptr, "the event is made");
  if (holding == nullptr) return result;
  const std::unique_ptr<CChild> other = StartCopy(
      ExecutablePath(), {"hold", eventName, std::to_string(holdMilliseconds)});
  report.Check(other->Started(), "the holding process started");
  if (!other->Started()) {
    CloseHandle(holding);
    return result;
  }
  report.Check(SetBeforeEnd(holding, *other),
               "the other process holds Temp.wav");
  const DWORD start = GetTickCount();
  result.answer = Ask(verlomi, speaker.text, kWav, speaker.voice);
  result.elapsed = GetTickCount() - start;
  // A holder that still holds the file is ended here: it dies as it would
  // have later.
  TerminateProcess(other->Handle(), kDiedInReadBack);
  result.code = other->Wait(kProcessWaitMilliseconds);
  CloseHandle(holding);
  result.file = ReadFileBytes(TempWavPath());
  report.Check(result.code == kDiedInReadBack,
               "the other process died reading Temp.wav back, exit code " +
                   std::to_string(result.code));
  return result;
}

// Parent of "abandon".
void Abandon(TestReport& report, Verlomi verlomi) {
  const WaitedRequest request =
      RequestWhileHeld(report, verlomi, kDyingHoldMilliseconds);
  report.Check(request.answer && IsSpeechOf(*request.answer, kSpeakers[0]),
               "the request that waited for it is served");
  report.Check(request.elapsed >= kDyingHoldMilliseconds / 2,
               "that request waited for the dying process, " +
                   std::to_string(request.elapsed) + " ms");
}

// Parent of "timeout": a holder that keeps the file past the longest wait
// fails the request that waits, which leaves the file alone; once the
// holder is gone, requests are served again.
void Timeout(TestReport& report, Verlomi verlomi) {
  const WaitedRequest request = RequestWhileHeld(
      report, verlomi, WAVE_FILE_LOCK_WAIT_MILLISECONDS + kLateMilliseconds);
  report.Check(!request.answer, "the request that waited answers null");
  report.Check(request.elapsed + kEarlyMilliseconds >=
                       WAVE_FILE_LOCK_WAIT_MILLISECONDS &&
                   request.elapsed <=
                       WAVE_FILE_LOCK_WAIT_MILLISECONDS + kLateMilliseconds / 2,
               "it gave up after " + std::to_string(request.elapsed) +
                   " ms, expected " +
                   std::to_string(WAVE_FILE_LOCK_WAIT_MILLISECONDS));
  report.Check(IsSpeechOf(request.file, kSpeakers[1]),
               "it left Temp.wav as the holder had spoken it");
  const std::optional<Bytes> after =
      Ask(verlomi, kSpeakers[0].text, kWav, kSpeakers[0].voice);
  report.Check(after && IsSpeechOf(*after, kSpeakers[0]),
               "once the holder is gone, a request is served");
}

}  // namespace

int main(int argc, char** argv) {
  TestReport report;
  const std::string role = argc > 1 ? argv[1] : "";
  if (role == "share" && argc > 2) {
    // Before the DLL is loaded and the second process started: both find
    // the encoder.
    PrependToPath(argv[2]);
    report.Check(EncoderLoadable(), std::string("Lame_enc.DLL in ") + argv[2] +
                                        " is on the search path");
  }
  const bool known = role == "share" || role == "abandon" ||
                     role == "timeout" || (role == "speaker" && argc > 3) ||
                     (role == "hold" && argc > 3);
  report.Check(known, "usage: quelmara_process_test.exe share|abandon|timeout");
  const Verlomi verlomi = known ? LoadQuelmara(report) : nullptr;
  if (verlomi != nullptr) {
    if (role == "share") Share(report, verlomi);
    if (role == "speaker") SecondSpeaker(report, verlomi, argv[2], argv[3]);
    if (role == "abandon") Abandon(report, verlomi);
    if (role == "timeout") Timeout(report, verlomi);
    if (role == "hold") {
      Hold(report, verlomi, argv[2], std::strtoul(argv[3], nullptr, 10));
    }
  }
  if (role == "speaker" || role == "hold") std::printf("process 2: ");
  report.PrintSummary();
  return report.failed() == 0 ? 0 : 1;
}
