#include "TestProgramFiles.h"

#include <fstream>
#include <iterator>

const char kEncoderLibrary[] = "Lame_enc.DLL";
const char kVerlomiExport[] = "_Java_server_tts_Quelmara_verlomi@20";

Verlomi FindVerlomi(HMODULE dll) {
  return FunctionAt<Verlomi>(GetProcAddress(dll, kVerlomiExport));
}

std::wstring Widened(const std::string& ansi) {
  const int size = static_cast<int>(ansi.size());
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

bool StartsWithMp3Frame(const Bytes& bytes) {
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
  GetEnvironmentVariableA("PATH", old, sizeof old);
  SetEnvironmentVariableA("PATH", (dir + ";" + old).c_str());
}
