// Speech requests of one host process: Quelmara.dll loaded from the build's
// folder while this program runs as a copy elsewhere (the host folder,
// where Temp.wav must appear), with the JNIEnv test double and the DLL's
// message boxes captured. Checks go to a TestReport; Ask itself touches
// nothing shared but the DLL, so threads may call it at once.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_HOST_CASES_HOSTREQUESTS_H_
#define QUELMARA_TTS_TESTS_WINDOWS_HOST_CASES_HOSTREQUESTS_H_

#include <jni.h>
#include <windows.h>

#include <cstddef>
#include <string>

#include "FakeQuelmaraJniEnv.h"
#include "HostFiles.h"
#include "TestReport.h"

// One request's answer and what the JNIEnv double saw of it.
struct HostAnswer {
  bool null = true;
  Bytes bytes;
  int misuses = 0;
  int outstandingChars = 0;
  int newArrayCalls = 0;
  int regionCalls = 0;
};

class CHostRequests {
 public:
  // Loads `dllFolder`\Quelmara.dll; Loaded() tells whether it worked.
  CHostRequests(TestReport& report, const std::wstring& dllFolder);
  // Unloads the DLL (its exit list destroys the engine).
  ~CHostRequests();
  CHostRequests(const CHostRequests&) = delete;
  CHostRequests& operator=(const CHostRequests&) = delete;

  bool Loaded() const { return m_verlomi != nullptr; }
  // This program's folder, with its trailing backslash.
  const std::wstring& Folder() const { return m_folder; }
  // Temp.wav in this program's folder.
  std::wstring TempWav() const { return m_folder + L"Temp.wav"; }

  // Makes one request with a double of its own; `failNewArray` makes the
  // double's NewByteArray fail.
  HostAnswer Ask(const std::u16string& text, jint format,
                 const std::u16string& voice, bool failNewArray = false) const;

  // The answer is every byte of Temp.wav beside this program (unless
  // `fromFile` is false), a WAV file of `units` units in installed voice
  // `voice`; the JNI rules were kept.
  void ExpectWave(const HostAnswer& answer, std::size_t units, int voice,
                  const std::string& what, bool fromFile = true);
  // The answer is MP3 frames.
  void ExpectMp3(const HostAnswer& answer, const std::string& what);
  // The answer is null; the JNI rules were kept.
  void ExpectNull(const HostAnswer& answer, const std::string& what);
  // Checks the JNI rules of `answer` and that no message box was shown.
  void ExpectClean(const HostAnswer& answer, const std::string& what);

 private:
  TestReport& m_report;
  const std::wstring m_folder;
  HMODULE m_dll = nullptr;
  Verlomi m_verlomi = nullptr;
};

#endif  // QUELMARA_TTS_TESTS_WINDOWS_HOST_CASES_HOSTREQUESTS_H_
