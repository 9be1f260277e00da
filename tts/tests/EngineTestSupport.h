// Helpers shared by the speech engine's tests: access to the engine's state,
// a fixture with a scratch host directory and leak checks, WAV fixture files
// and a look at the process's open files.
#ifndef QUELMARA_TTS_TESTS_ENGINETESTSUPPORT_H_
#define QUELMARA_TTS_TESTS_ENGINETESTSUPPORT_H_

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SpeechEngine.h"
#include "SpeechEngineTestPeer.h"
#include "blade_double/BladeDouble.h"
#include "testing/PlatformTestApi.h"

namespace engine_test {

// What one request handed back.
struct Answer {
  bool ok = false;       // result of Synthesize
  BYTE* data = nullptr;  // data pointer
  LONG length = 0;       // byte count
};

// Runs one request as the JNI entry does: format, then Synthesize.
Answer Request(CSpeechEngine& engine, const char* text, BYTE format);

// The whole content of `path`; empty when it cannot be read.
std::vector<BYTE> ReadFileBytes(const std::string& path);
// Writes `bytes` to `path`, replacing it. False on failure.
bool WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes);

// A 46-byte WAV header of the accepted layout followed by `samples`.
std::vector<BYTE> MakeWave(WORD channels, DWORD rate, WORD bits,
                           const std::vector<BYTE>& samples);
// `count` bytes 0, 1, 2, ... (mod 251).
std::vector<BYTE> CountingBytes(size_t count);
// The little-endian 32-bit value at `at`, as a WAV header holds its sizes
// and rate.
DWORD DwordAt(const BYTE* at);

// An installed voice with the default description `description` (none when
// nullopt) and the named description `values`, spoken by espeak-ng's "en-us".
platform_test::InstalledVoice VoiceDescribed(
    std::optional<std::u16string> description,
    std::vector<std::pair<std::u16string, std::u16string>> values = {});

// The script and record of the encoder double loaded as `library`; null,
// with a test failure, when that library is not the double.
BladeDoubleControl* BladeDoubleIn(HMODULE library);

// The descriptors of this process that are open, on any file.
int OpenDescriptors();
// The descriptors of this process that are open on the file `path`.
int DescriptorsOn(const std::string& path);
// Makes every descriptor open on `path` refer to a directory instead, so
// that the next read through it fails with an error of the system. Answers
// the number of descriptors changed.
int BreakDescriptorsOn(const std::string& path);
// Moves the file position of every descriptor open on `path` `bytes` bytes
// on, so that a read through it meets the end of the file that much early.
// Answers the number of descriptors moved.
int AdvanceDescriptorsOn(const std::string& path, long bytes);

// Base fixture: the platform reset, the host executable placed in a scratch
// directory of its own (so "Temp.wav" lands there), and a check at the end
// that the engine left no COM object, task memory block or array behind.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds engine_ (replacing an earlier one) and answers it.
  CSpeechEngine& NewEngine();
  // A peer on engine_.
  CSpeechEngineTestPeer Peer() { return CSpeechEngineTestPeer(*engine_); }

  // Expects what holds after every request: not bound, the voice back on
  // the output it had before binding, "Temp.wav" not open.
  void ExpectRequestEnded();

  std::string HostPath() const { return dir_ + "/host.exe"; }
  std::string WavePath() const { return dir_ + "/Temp.wav"; }

  std::unique_ptr<CSpeechEngine> engine_;  // the engine under test
  std::string dir_;                        // scratch host directory

 private:
  long comObjects_ = 0;   // live COM objects before the test
  long taskBlocks_ = 0;   // live task memory blocks before the test
  long arrayBlocks_ = 0;  // live array blocks before the test
};

}  // namespace engine_test

#endif  // QUELMARA_TTS_TESTS_ENGINETESTSUPPORT_H_
