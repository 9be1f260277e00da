// Windows test program of Quelmara.dll as its hosts meet it, run under Wine
// by CTest with the ANSI code page 932 (a double-byte one). The driver
// places copies of itself as host programs in folders of their own under
// C:\quelmara_host_cases in the test prefix, each run as one case with
// Quelmara.dll loaded from the build's folder and an encoder library of
// the case's choice on the PATH:
// - folders and program names with a double-byte character whose second
//   byte is 0x5C (the backslash), and host paths of MAX_PATH - 1 and
//   MAX_PATH + 1 bytes in the ANSI code page (the second of fewer UTF-16
//   units than MAX_PATH): Temp.wav lands in the host folder itself, or
//   every request is null and no Temp.wav is written anywhere. Wine starts
//   no program of a longer UTF-16 path from a Windows process: those cases
//   start from the Linux side (RunLongPathCase.cmake);
// - a folder named Temp.wav and another process holding Temp.wav open
//   without sharing: null, nothing of theirs changed;
// - two threads with COM requesting at once; a failing NewByteArray;
// - MP3 answers past the MP3 buffer, with the genuine Lame_enc.DLL and
//   with a stand-in of known output (LameEncStub.cpp), and stand-ins that
//   lack one of the four entry points: the WAV bytes.
// Prints "N passed, M failed" and exits non-zero on any failure.
//
//   quelmara_host_cases_test.exe ENCODER_DIR STUB_DIR
//
// ENCODER_DIR is the folder of the genuine Lame_enc.DLL, or "-" when there
// is none (its cases are skipped); STUB_DIR holds a folder per stand-in.
// The copies run as
//   quelmara_host_cases_test.exe --case NAME DLL_DIR
//   quelmara_host_cases_test.exe --hold FILE READY_EVENT RELEASE_EVENT
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "HostCases.h"
#include "HostFiles.h"
#include "TestReport.h"

namespace {

const UINT kDoubleByteCodePage = 932;
// The folder of the host copies: short, so that the long paths are made of
// the cases' own folders.
const wchar_t kWorkFolder[] = L"C:\\quelmara_host_cases";
const wchar_t kHostProgram[] = L"host.exe";
const DWORD kCaseTimeoutMs = 240000;

// Double-byte characters of code page 932 whose second byte is 0x5C.
const wchar_t kHyou[] = L"\u8868";  // 0x95 0x5C
const wchar_t kSo[] = L"\u30bd";    // 0x83 0x5C
const wchar_t kNou[] = L"\u80fd";   // 0x94 0x5C

enum class Encoder { kNone, kGenuine, kStub };

struct DriverCase {
  std::string name;
  std::wstring hostCase;  // the case the copy runs (HostCases.cpp)
  std::wstring folder;    // below kWorkFolder
  std::wstring program;   // the copy's file name
  Encoder encoder;
  std::wstring stub;  // folder of the stand-in below STUB_DIR
  bool speaks;        // Temp.wav is expected in the folder afterwards
};

// A folder name (with backslashes between folders of at most 60
// characters) that makes the host path `ansiBytes` bytes long in the ANSI
// code page, of double-byte characters when `doubleByte`.
std::wstring FolderOfLength(int ansiBytes, bool doubleByte) {
  int remaining = ansiBytes - AnsiLength(std::wstring(kWorkFolder) + L"\\" +
                                         L"\\" + kHostProgram);
  std::wstring folder;
  int segment = 0;
  while (remaining > 0) {
    if (segment == 60 && remaining >= 2) {
      folder += L'\\';
      segment = 0;
      remaining -= 1;
    } else if (doubleByte && remaining >= 2) {
      folder += kHyou;
      ++segment;
      remaining -= 2;
    } else {
      folder += L'x';
      ++segment;
      remaining -= 1;
    }
  }
  return folder;
}

std::vector<DriverCase> Cases() {
  const int kMax = MAX_PATH;
  std::vector<DriverCase> cases = {
      {"folder ending in 0x95 0x5C", L"speaks", kHyou, kHostProgram,
       Encoder::kGenuine, L"", true},
      {"program name with 0x5C second bytes", L"speaks",
       std::wstring(kNou) + kSo, std::wstring(kHyou) + L".exe",
       Encoder::kGenuine, L"", true},
      {"host path of MAX_PATH - 1 bytes", L"speaks",
       FolderOfLength(kMax - 1, false), kHostProgram, Encoder::kGenuine, L"",
       true},
      {"double-byte host path of MAX_PATH - 1 bytes", L"speaks",
       FolderOfLength(kMax - 1, true), kHostProgram, Encoder::kGenuine, L"",
       true},
      {"double-byte host path of MAX_PATH + 1 bytes", L"refuses",
       FolderOfLength(kMax + 1, true), kHostProgram, Encoder::kGenuine, L"",
       false},
      {"folder named Temp.wav", L"temp_wav_folder", L"folder", kHostProgram,
       Encoder::kGenuine, L"", true},
      {"Temp.wav held by another process", L"temp_wav_held", L"held",
       kHostProgram, Encoder::kGenuine, L"", true},
      {"two threads with COM", L"two_threads", L"threads", kHostProgram,
       Encoder::kNone, L"", true},
      {"NewByteArray fails", L"new_byte_array_fails", L"new_array",
       kHostProgram, Encoder::kGenuine, L"", true},
      {"genuine MP3 past the buffer", L"mp3_past_buffer", L"mp3_limit",
       kHostProgram, Encoder::kGenuine, L"", true},
      {"stand-in encoder at the buffer's size", L"stub_sizes", L"stub",
       kHostProgram, Encoder::kStub, L"complete", true},
  };
  for (const wchar_t* entry : {L"beInitStream", L"beEncodeChunk",
                               L"beDeinitStream", L"beCloseStream"}) {
    const std::wstring name = std::wstring(L"no_") + entry;
    std::string narrow(name.begin(), name.end());
    cases.push_back({"stand-in encoder without " + narrow.substr(3),
                     L"stub_missing", name, kHostProgram, Encoder::kStub, name,
                     true});
  }
  return cases;
}

// Puts `folder` in front of this process's PATH, which the copies inherit,
// and restores it when destroyed.
class CPathPrefix {
 public:
  explicit CPathPrefix(const std::wstring& folder) {
    std::vector<wchar_t> old(32767);
    const DWORD length = GetEnvironmentVariableW(
        L"PATH", old.data(), static_cast<DWORD>(old.size()));
    m_old.assign(old.data(), length);
    if (!folder.empty()) {
      SetEnvironmentVariableW(L"PATH", (folder + L";" + m_old).c_str());
    }
  }
  ~CPathPrefix() { SetEnvironmentVariableW(L"PATH", m_old.c_str()); }
  CPathPrefix(const CPathPrefix&) = delete;
  CPathPrefix& operator=(const CPathPrefix&) = delete;

 private:
  std::wstring m_old;
};

int RunDriver(const std::wstring& encoderDir, const std::wstring& stubDir) {
  TestReport report;
  report.Check(GetACP() == kDoubleByteCodePage,
               "the ANSI code page is 932, not " + std::to_string(GetACP()));
  if (GetACP() != kDoubleByteCodePage) {
    report.PrintSummary();
    return 1;
  }
  const std::wstring work = kWorkFolder;
  report.Check(RemoveTree(work) && MakeFolders(work), "work folder made");
  const std::wstring program = ProgramPath();
  std::wstring dllDir = FolderOf(program);
  dllDir.pop_back();
  std::vector<std::wstring> speaking;  // Temp.wav files expected so far
  for (const DriverCase& c : Cases()) {
    // Without the genuine encoder its cases run without one, but for the
    // one that needs its bytes.
    if (c.hostCase == L"mp3_past_buffer" && encoderDir == L"-") {
      std::printf("skipped without Lame_enc.DLL: %s\n", c.name.c_str());
      continue;
    }
    const std::wstring folder = work + L"\\" + c.folder + L"\\";
    const std::wstring host = folder + c.program;
    report.Check(MakeFolders(folder) && CopyOneFile(program, host),
                 c.name + ": host program placed (" +
                     std::to_string(AnsiLength(host)) + " ANSI bytes)");
    std::wstring encoder;
    if (c.encoder == Encoder::kGenuine && encoderDir != L"-") {
      encoder = encoderDir;
    } else if (c.encoder == Encoder::kStub) {
      encoder = stubDir + L"\\" + c.stub;
    }
    DWORD code = kChildNotStarted;
    {
      const CPathPrefix path(encoder);
      std::printf("case: %s\n", c.name.c_str());
      std::fflush(stdout);
      code =
          RunChild(host, {L"--case", c.hostCase, dllDir}, work, kCaseTimeoutMs);
    }
    report.Check(code == 0, c.name + ": every check of the host held (exit " +
                                std::to_string(code) + ")");
    if (c.speaks) speaking.push_back(folder + L"Temp.wav");
    // No request wrote a Temp.wav anywhere but in a folder whose case
    // speaks.
    for (const std::wstring& file : FindFiles(work, L"Temp.wav")) {
      bool expected = false;
      for (const std::wstring& allowed : speaking) {
        expected = expected || lstrcmpiW(file.c_str(), allowed.c_str()) == 0;
      }
      report.Check(expected, c.name + ": no Temp.wav written elsewhere (" +
                                 std::to_string(AnsiLength(file)) +
                                 " ANSI bytes of path)");
    }
  }
  report.PrintSummary();
  return report.failed() == 0 ? 0 : 1;
}

}  // namespace

int main() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::wstring> args(argv, argv + argc);
  LocalFree(argv);
  if (args.size() == 4 && args[1] == L"--case") {
    TestReport report;
    if (!RunHostCase(report, args[2], args[3])) {
      report.Check(false, "a known host case");
    }
    report.PrintSummary();
    return report.failed() == 0 ? 0 : 1;
  }
  if (args.size() == 5 && args[1] == L"--hold") {
    return HoldFile(args[2], args[3], args[4]);
  }
  if (args.size() == 3) return RunDriver(args[1], args[2]);
  std::printf("usage: quelmara_host_cases_test ENCODER_DIR STUB_DIR\n");
  return 2;
}
