// "Temp.wav" as a server meets it: a full file system, a file that may be
// written in a folder that may not, a read-only file, a symbolic link or a
// directory in its place, a deep folder, and other processes holding it.
#include <errno.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "EngineTestSupport.h"

namespace engine_test {
namespace {

// Speech of some ten seconds: far more than 64 KiB of samples.
const char kLongText[] =
    "The quick brown fox jumps over the lazy dog, and then it runs away "
    "across the field, over the hill and far into the forest beyond.";

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(0, ::lstat(path.c_str(), &st)) << path;
  return st;
}

class TempWavFileTest : public EngineTest {
 protected:
  // Expects `answer` to be a whole WAV file, as "Temp.wav" at `path` holds.
  static void ExpectWholeWave(const Answer& answer, const std::string& path) {
    ASSERT_TRUE(answer.ok);
    const std::vector<BYTE> file = ReadFileBytes(path);
    ASSERT_EQ(file.size(), static_cast<size_t>(answer.length));
    ASSERT_GE(file.size(), 46u);
    EXPECT_EQ(0, std::memcmp(file.data(), answer.data, file.size()));
    const DWORD dataBytes = file[42] | file[43] << 8 | file[44] << 16 |
                            static_cast<DWORD>(file[45]) << 24;
    EXPECT_EQ(file.size() - 46, dataBytes);
  }
  static void ExpectNothing(const Answer& answer) {
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(nullptr, answer.data);
    EXPECT_EQ(0, answer.length);
  }
};

// A memory file system of 64 KiB mounted for one test.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::string& path) : path_(path) {
    ::mkdir(path.c_str(), 0755);
    mounted_ = ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k") == 0;
    error_ = errno;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  const char* Error() const { return std::strerror(error_); }

 private:
  std::string path_;
  bool mounted_ = false;
  int error_ = 0;
};

// When the file system fills up, the file holds only part of the speech:
// the request fails instead of handing that part back as the answer.
TEST_F(TempWavFileTest, FullFileSystemFailsTheRequest) {
  const std::string dir = dir_ + "/small";
  SmallFileSystem small(dir);
  if (!small.Mounted()) GTEST_SKIP() << "no tmpfs to fill: " << small.Error();
  platform_test::SetModuleFileName(dir + "/host.exe");
  CSpeechEngine& engine = NewEngine();
  ExpectWholeWave(Request(engine, "hi", FORMAT_WAV), dir + "/Temp.wav");
  for (BYTE format : {FORMAT_WAV, FORMAT_MP3}) {
    ExpectNothing(Request(engine, kLongText, format));
    ExpectRequestEnded();
  }
  // With room again, requests speak as before.
  ExpectWholeWave(Request(engine, "hi", FORMAT_WAV), dir + "/Temp.wav");
}

// The server may write "Temp.wav" but not its folder: the file is written
// in place (same file, mode, owner and links), never removed and created
// anew. Root may write any folder, so the request runs as another user
// then, in a process of its own that checks the outcome.
TEST_F(TempWavFileTest, WritableFileInAFolderThatIsNotIsWrittenInPlace) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string link = dir_ + "/link.wav";
        if (!WriteFileBytes(WavePath(), CountingBytes(100000)) ||
            ::chmod(WavePath().c_str(), 0666) != 0 ||
            ::link(WavePath().c_str(), link.c_str()) != 0) {
          _exit(2);
        }
        struct stat before {};
        ::lstat(WavePath().c_str(), &before);
        const bool root = ::geteuid() == 0;
        if (::chmod(dir_.c_str(), root ? 0755 : 0555) != 0) _exit(3);
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(4);
        CSpeechEngine engine;
        const Answer answer = Request(engine, "hello", FORMAT_WAV);
        if (!answer.ok || answer.length <= 46) _exit(5);
        struct stat after {};
        ::lstat(WavePath().c_str(), &after);
        if (after.st_ino != before.st_ino || after.st_nlink != 2 ||
            after.st_mode != before.st_mode || after.st_uid != before.st_uid) {
          _exit(6);
        }
        // Cut to the new speech's length, the same bytes under both names.
        const std::vector<BYTE> speech = ReadFileBytes(WavePath());
        if (speech.size() != static_cast<size_t>(answer.length) ||
            speech != ReadFileBytes(link)) {
          _exit(7);
        }
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A read-only "Temp.wav" (no write permission for anyone) is not replaced:
// the request fails and the file stays as it was.
TEST_F(TempWavFileTest, ReadOnlyTempWavFailsTheRequest) {
  const std::vector<BYTE> kept = CountingBytes(1000);
  ASSERT_TRUE(WriteFileBytes(WavePath(), kept));
  ASSERT_EQ(0, ::chmod(WavePath().c_str(), 0444));
  const struct stat before = StatOf(WavePath());
  CSpeechEngine& engine = NewEngine();
  for (BYTE format : {FORMAT_WAV, FORMAT_MP3}) {
    ExpectNothing(Request(engine, "hello", format));
  }
  const struct stat after = StatOf(WavePath());
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_mode, after.st_mode);
  EXPECT_EQ(kept, ReadFileBytes(WavePath()));
}

// A symbolic link named "Temp.wav" is never written through, and a
// directory of that name never removed: such requests fail.
TEST_F(TempWavFileTest, LinkOrDirectoryNamedTempWavFailsTheRequest) {
  const std::string target = dir_ + "/target";
  const std::vector<BYTE> kept = CountingBytes(1000);
  ASSERT_TRUE(WriteFileBytes(target, kept));
  ASSERT_EQ(0, ::symlink(target.c_str(), WavePath().c_str()));
  CSpeechEngine& engine = NewEngine();
  ExpectNothing(Request(engine, "hello", FORMAT_WAV));
  EXPECT_TRUE(S_ISLNK(StatOf(WavePath()).st_mode));
  EXPECT_EQ(kept, ReadFileBytes(target));

  ASSERT_EQ(0, ::unlink(WavePath().c_str()));
  ASSERT_EQ(0, ::mkdir(WavePath().c_str(), 0755));
  ExpectNothing(Request(engine, "hello", FORMAT_WAV));
  EXPECT_TRUE(S_ISDIR(StatOf(WavePath()).st_mode));
  ASSERT_EQ(0, ::rmdir(WavePath().c_str()));
  ExpectRequestEnded();
}

// Ordinary deep folders work: host paths far longer than Windows' 260
// characters.
TEST_F(TempWavFileTest, DeepHostFolderWorks) {
  std::string dir = dir_;
  while (dir.size() < 1000) {
    dir += "/" + std::string(60, 'f');
    ASSERT_EQ(0, ::mkdir(dir.c_str(), 0755)) << dir;
  }
  platform_test::SetModuleFileName(dir + "/host");
  CSpeechEngine& engine = NewEngine();
  ExpectWholeWave(Request(engine, "hello", FORMAT_WAV), dir + "/Temp.wav");
}

// Another process that holds "Temp.wav" for its request keeps this
// process's request waiting until it is done, so neither reads the other's
// speech.
TEST_F(TempWavFileTest, RequestWaitsForAnotherProcessHoldingTheFile) {
  CSpeechEngine& engine = NewEngine();
  ExpectWholeWave(Request(engine, "hello", FORMAT_WAV), WavePath());
  int ready[2];
  ASSERT_EQ(0, ::pipe(ready));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CWaveFileLock lock;
    const bool locked = lock.Lock(WavePath().c_str()) != FALSE;
    const char signal = locked ? 'y' : 'n';
    if (::write(ready[1], &signal, 1) != 1) _exit(2);
    ::usleep(400 * 1000);
    _exit(locked ? 0 : 1);
  }
  char signal = 0;
  ASSERT_EQ(1, ::read(ready[0], &signal, 1));
  ASSERT_EQ('y', signal);
  const auto start = std::chrono::steady_clock::now();
  ExpectWholeWave(Request(engine, "hello", FORMAT_WAV), WavePath());
  const auto waited = std::chrono::steady_clock::now() - start;
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace engine_test
