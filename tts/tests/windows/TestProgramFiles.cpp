/*
 * Gives the test programs their file, path and DLL helpers on top of the Win32 API. File access
 * ends in the wide-character overloads, which the ANSI ones reach through Widened and which add
 * the long-path prefix themselves. Failures come back as empty bytes, false or null rather than as
 * exceptions thrown here.
 */
#include "TestProgramFiles.h"

const char kEncoderLibrary[] = "Lame_enc.DLL";
// The suffix counts argument bytes: five 32-bit arguments of 4 bytes make 20.
const char kVerlomiExport[] = "_Java_server_tts_Quelmara_verlomi@20";

Verlomi FindVerlomi(HMODULE dll) {
  return FunctionAt<Verlomi>(GetProcAddress(dll, kVerlomiExport));
}

std::wstring Widened(const std::string& ansi) {
  const int size = static_cast<int>(ansi.size());
  // The first call only measures. The explicit length keeps a terminator out of the count, and
  // empty input yields an empty string.
  std::wstring wide(
      MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, &wide[0],
                      static_cast<int>(wide.size()));
  return wide;
}

std::string ExecutablePath() {
  char path[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

std::string ProgramDir() {
  const std::string exe = ExecutablePath();
  std::size_t end = 0;
  for (std::size_t i = 0; i < exe.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(exe[i])) && i + 1 < exe.size()) {
      ++i;
    } else if (exe[i] == '\\') {
      end = i + 1;
    }
  }
  return exe.substr(0, end);
}

std::string TempWavPath() { return ProgramDir() + "Temp.wav"; }

std::wstring LongPath(const std::wstring& path) {
  if (path.compare(0, 4, L"\\\\?\\") == 0) return path;
  // Windows does not normalise a prefixed path, so forward slashes or relative parts would not
  // resolve.
  return L"\\\\?\\" + path;
}

Bytes ReadFileBytes(const std::wstring& path) {
  Bytes bytes;
  const HANDLE file =
      CreateFileW(LongPath(path).c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  const DWORD size = GetFileSize(file, nullptr);
  if (size != INVALID_FILE_SIZE) {
    bytes.resize(size);
    DWORD read = 0;
    if (size > 0 &&
        (!ReadFile(file, bytes.data(), size, &read, nullptr) || read != size)) {
      // A short read drops everything, so callers never get a partly filled buffer; an empty file
      // looks the same as a failure.
      bytes.clear();
    }
  }
  CloseHandle(file);
  return bytes;
}

bool WriteFileBytes(const std::wstring& path, const Bytes& bytes) {
  const HANDLE file =
      CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = bytes.empty() || (WriteFile(file, bytes.data(),
                                              static_cast<DWORD>(bytes.size()),
                                              &written, nullptr) &&
                                    written == bytes.size());
  // CloseHandle stands first so that the handle is closed even after a failed write.
  return CloseHandle(file) != FALSE && ok;
}

Bytes ReadFileBytes(const std::string& path) {
  return ReadFileBytes(Widened(path));
}

bool WriteFileBytes(const std::string& path, const Bytes& bytes) {
  return WriteFileBytes(Widened(path), bytes);
}

bool StartsWithMp3Frame(const Bytes& bytes) {
  // jbyte is signed, so without the cast 0xFF would compare as -1. A second byte of 0xFB masks to
  // 0xE0 and passes.
  return bytes.size() > 4 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

bool EncoderLoadable() {
  HMODULE encoder = LoadLibraryA(kEncoderLibrary);
  if (encoder != nullptr) FreeLibrary(encoder);
  return encoder != nullptr;
}

void PrependToPath(const std::string& dir) {
  char old[32767] = {};
  // When PATH is unset `old` stays empty, and the new value is `dir` and a semicolon.
  GetEnvironmentVariableA("PATH", old, sizeof old);
  SetEnvironmentVariableA("PATH", (dir + ";" + old).c_str());
}
