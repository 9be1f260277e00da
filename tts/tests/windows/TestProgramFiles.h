// What the Windows test programs of Quelmara.dll share about the DLL's
// entry, their own folder, its files and the answers they read there.
#ifndef QUELMARA_TESTS_WINDOWS_TESTPROGRAMFILES_H_
#define QUELMARA_TESTS_WINDOWS_TESTPROGRAMFILES_H_

#include <windows.h>

#include <jni.h>

#include <string>
#include <vector>

using Bytes = std::vector<jbyte>;

// The name by which the engine loads its encoder.
extern const char kEncoderLibrary[];

// The function at `address` as a `Function`: through void (*)(), the
// function type that converts to and from every other without a warning.
template <class Function, class Address>
Function FunctionAt(Address address) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

// The JNI entry of Quelmara.dll and the decorated stdcall name by which
// the DLL exports it.
typedef jbyteArray(JNICALL* Verlomi)(JNIEnv*, jobject, jstring, jint, jstring);
extern const char kVerlomiExport[];
// The entry of the loaded Quelmara.dll `dll`; null when it does not export
// it by that name.
Verlomi FindVerlomi(HMODULE dll);

// `ansi`, a text in the ANSI code page, in UTF-16.
std::wstring Widened(const std::string& ansi);

// The full path of this program, in the ANSI code page.
std::string ExecutablePath();
// The folder of this program, with its trailing backslash: up to the last
// backslash that is not the second byte of a double-byte character.
std::string ProgramDir();
// The path of "Temp.wav" beside this program.
std::string TempWavPath();

// `path` in the form that lifts MAX_PATH: "\\?\" in front of a full
// drive-letter path that does not have it yet.
std::wstring LongPath(const std::wstring& path);

// Every byte of the file at `path` (of any length); none when it cannot be
// read. Others may read, write or delete the file meanwhile.
Bytes ReadFileBytes(const std::wstring& path);
// Replaces the file at `path` (of any length) by `bytes`; false on a
// failure.
bool WriteFileBytes(const std::wstring& path, const Bytes& bytes);
// The same for a `path` in the ANSI code page.
Bytes ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const Bytes& bytes);

// True when `bytes` start with an MPEG audio frame header (11 sync bits).
bool StartsWithMp3Frame(const Bytes& bytes);
// True when kEncoderLibrary loads on this program's search path.
bool EncoderLoadable();
// Puts `dir` in front of this process's PATH, which the library search and
// the processes it starts then use.
void PrependToPath(const std::string& dir);

#endif  // QUELMARA_TESTS_WINDOWS_TESTPROGRAMFILES_H_
