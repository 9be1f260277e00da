/*
 * Runs requests against a freshly loaded Quelmara.dll and judges the answers. The constructor
 * loads the DLL, captures its message boxes and finds the export; Ask calls that export and copies
 * what the JNI double saw into a HostAnswer; the Expect methods turn such an answer into report
 * checks. Ask needs Loaded() to be true, since it calls m_verlomi without testing it.
 */
#include "HostRequests.h"

#include <cstdint>

#include "MessageBoxCapture.h"
#include "SpeechServerControl.h"
#include "SpokenWave.h"

CHostRequests::CHostRequests(TestReport& report, const std::wstring& dllFolder)
    : m_report(report), m_folder(FolderOf(ProgramPath())) {
  m_dll = LoadLibraryW((dllFolder + L"\\Quelmara.dll").c_str());
  m_report.Check(m_dll != nullptr,
                 "Quelmara.dll loaded from the build (error " +
                     std::to_string(GetLastError()) + ")");
  // A failed check does not leave the constructor, so this return keeps the null module from the
  // steps below; m_verlomi then stays null and Loaded() is false.
  if (m_dll == nullptr) return;
  // Capture comes before any request can run, as a real modal box would block an unattended test.
  m_report.Check(CaptureMessageBoxes(m_dll), "MessageBoxA captured");
  m_verlomi = FindVerlomi(m_dll);
  m_report.Check(m_verlomi != nullptr,
                 std::string("exports ") + kVerlomiExport);
}

CHostRequests::~CHostRequests() {
  // Tests m_dll, not m_verlomi, so a DLL that loaded but lacks the export is unloaded too.
  if (m_dll != nullptr) FreeLibrary(m_dll);
}

HostAnswer CHostRequests::Ask(const std::u16string& text, jint format,
                              const std::u16string& voice,
                              bool failNewArray) const {
  // The double is local to the call, so threads share no counters, and everything needed must be
  // copied out before it is destroyed.
  FakeQuelmaraJniEnv jni;
  jni.FailNewByteArray(failNewArray);
  const jbyteArray array = m_verlomi(jni.env(), nullptr, jni.NewString(text),
                                     format, jni.NewString(voice));
  HostAnswer answer;
  answer.null = array == nullptr;
  answer.bytes = jni.Bytes(array);
  answer.misuses = jni.Misuses();
  answer.outstandingChars = jni.OutstandingChars();
  answer.newArrayCalls = jni.NewByteArrayCalls();
  answer.regionCalls = jni.SetByteArrayRegionCalls();
  return answer;
}

void CHostRequests::ExpectWave(const HostAnswer& answer, std::size_t units,
                               int voice, const std::string& what,
                               bool fromFile) {
  m_report.Check(!answer.null && !answer.bytes.empty(), what + ": bytes");
  const SpokenWave wave = ReadSpokenWave(answer.bytes);
  m_report.Check(wave.valid, what + ": an 8 kHz 16-bit mono WAV file");
  // Units are UTF-16 units: two double-byte characters followed by " ok" count as 5.
  m_report.Check(wave.samples == SpeechSamples(units),
                 what + ": " + std::to_string(wave.samples) +
                     " samples, expected " +
                     std::to_string(SpeechSamples(units)));
  m_report.Check(wave.voice == voice,
                 what + ": voice " + std::to_string(wave.voice) +
                     ", expected " + std::to_string(voice));
  // Compares with the file as it is now, so check an answer before the next request rewrites
  // Temp.wav; answers gathered from several requests pass false.
  if (fromFile) {
    m_report.Check(answer.bytes == ReadFileBytes(TempWav()),
                   what + ": every byte of Temp.wav in the host folder");
  }
  ExpectClean(answer, what);
}

void CHostRequests::ExpectMp3(const HostAnswer& answer,
                              const std::string& what) {
  m_report.Check(!answer.null && StartsWithMp3Frame(answer.bytes),
                 what + ": MP3 frames");
  ExpectClean(answer, what);
}

void CHostRequests::ExpectNull(const HostAnswer& answer,
                               const std::string& what) {
  m_report.Check(answer.null, what + ": null");
  ExpectClean(answer, what);
}

void CHostRequests::ExpectClean(const HostAnswer& answer,
                                const std::string& what) {
  m_report.Check(answer.misuses == 0, what + ": JNI used by the rules");
  m_report.Check(answer.outstandingChars == 0,
                 what + ": string characters given back");
  // Boxes are captured apart from the answer, so one is charged to whichever answer is checked
  // next.
  const std::size_t boxes = TakeCapturedBoxes().size();
  m_report.Check(boxes == 0,
                 what + ": no message box, not " + std::to_string(boxes));
}
