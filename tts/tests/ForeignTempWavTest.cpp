// "Temp.wav" in the hands of another user of the host folder: the name
// exchanged again and again with a symbolic link to a file only root may
// read or with a FIFO held open, a dangling link in its place, and a lock
// that is never let go. Every request ends, in its own speech or in null.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "EngineTestSupport.h"

namespace engine_test {
namespace {

using Clock = std::chrono::steady_clock;

// The user that the other side runs as when the tests run as root.
constexpr uid_t kOtherUser = 65534;

// The longest that one request may take here, however busy the machine.
constexpr auto kRequestBound = std::chrono::seconds(10);

// Makes the calling (forked) process another user, when root: false when
// that fails. Also ends it with its parent.
bool BecomeOtherUser() {
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) return false;
  if (::geteuid() != 0) return true;
  return ::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0;
}

// Another process, as another user, running `body` until it returns or the
// test ends it (Stop). `body` gets the process's Signals: it tells the
// test that it is set up, and learns when to stop. Started() is false when
// the fork failed.
struct Signals {
  int ready;  // written once when set up
  int stop;   // readable once the test asks the process to stop
};

class OtherProcess {
 public:
  template <class Body>
  explicit OtherProcess(Body body) {
    int stop[2];
    int ready[2];
    if (::pipe(stop) != 0) return;
    if (::pipe(ready) != 0) {
      ::close(stop[0]);
      ::close(stop[1]);
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(stop[1]);
      ::close(ready[0]);
      _exit(BecomeOtherUser() ? body(Signals{ready[1], stop[0]}) : 99);
    }
    ::close(stop[0]);
    ::close(ready[1]);
    stop_ = stop[1];
    ready_ = ready[0];
  }
  ~OtherProcess() {
    Stop();
    if (ready_ >= 0) ::close(ready_);
  }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;

  // Waits until the process is set up: false when it ended first.
  bool Ready() {
    char byte = 0;
    return pid_ > 0 && ::read(ready_, &byte, 1) == 1;
  }
  // Tells the process to stop and answers its exit status, -1 when it did
  // not exit normally.
  int Stop() {
    if (pid_ <= 0) return -1;
    ::close(stop_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int stop_ = -1;
  int ready_ = -1;
};

// Tells the test that the process is set up. False when it cannot.
bool TellReady(const Signals& signals) {
  const char byte = 'y';
  return ::write(signals.ready, &byte, 1) == 1;
}

// True once `stop` is readable (closed by the test), after waiting at most
// `milliseconds`.
bool StopAsked(int stop, int milliseconds) {
  struct pollfd p = {stop, POLLIN, 0};
  return ::poll(&p, 1, milliseconds) != 0;
}

// Marks the protected file's samples: no answer may hold them.
const char kSecret[] = "root-only-bytes!";

class ForeignTempWavTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The other user may write the host folder (no sticky bit: it may
    // rename root's "Temp.wav").
    ASSERT_EQ(0, ::chmod(dir_.c_str(), 0777));
  }

  // A WAV file of 5 seconds of samples that spell kSecret, readable by
  // root only, in a folder of its own: its bytes, or its MP3, must never
  // come back as an answer.
  std::string MakeProtectedFile() {
    const std::string dir = dir_ + "/root-only";
    EXPECT_EQ(0, ::mkdir(dir.c_str(), 0700));
    std::vector<BYTE> samples(80000);
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<BYTE>(kSecret[i % (sizeof kSecret - 1)]);
    const std::string path = dir + "/secret.wav";
    EXPECT_TRUE(WriteFileBytes(path, MakeWave(1, 8000, 16, samples)));
    EXPECT_EQ(0, ::chmod(path.c_str(), 0600));
    return path;
  }
};

// True when `answer` holds the bytes of kSecret.
bool HoldsSecret(const Answer& answer) {
  const BYTE* begin = answer.data;
  const BYTE* end = begin + answer.length;
  const BYTE* secret = reinterpret_cast<const BYTE*>(kSecret);
  return std::search(begin, end, secret, secret + 8) != end;
}

// True when `answer` is a WAV file whose header's sizes match its length.
bool IsWholeWave(const Answer& answer) {
  if (answer.length < 46) return false;
  const DWORD length = static_cast<DWORD>(answer.length);
  return DwordAt(answer.data + 4) == length - 8 &&
         DwordAt(answer.data + 42) == length - 46;
}

// What the other user exchanges with "Temp.wav".
enum class Swapped {
  kLinkToProtectedFile,  // a symbolic link to a file only root may read
  kLinkToHeldFifo,       // a symbolic link to a FIFO it holds open
  kHeldFifo,             // a FIFO it holds open
};

class SwappedTempWavTest : public ForeignTempWavTest,
                           public ::testing::WithParamInterface<Swapped> {};

// The other user keeps exchanging "Temp.wav" with its own entry
// (renameat2 with RENAME_EXCHANGE) while requests run in both formats: no
// answer holds the protected bytes or their MP3, every answer is whole, and
// no request waits on the FIFO.
TEST_P(SwappedTempWavTest, RequestsNeverReachTheSwappedInFile) {
  CSpeechEngine& engine = NewEngine();
  const char* kText = "hello";
  Answer first = Request(engine, kText, FORMAT_WAV);
  ASSERT_TRUE(first.ok);
  const std::vector<BYTE> wave(first.data, first.data + first.length);
  first = Request(engine, kText, FORMAT_MP3);
  ASSERT_TRUE(first.ok);
  const LONG mp3Length = first.length;

  const std::string own = dir_ + "/swap";
  const std::string fifo = dir_ + "/fifo";
  if (GetParam() == Swapped::kLinkToProtectedFile) {
    ASSERT_EQ(0, ::symlink(MakeProtectedFile().c_str(), own.c_str()));
  }
  const std::string temp = WavePath();
  const Swapped swapped = GetParam();
  OtherProcess other([&](const Signals& signals) {
    int held = -1;
    if (swapped != Swapped::kLinkToProtectedFile) {
      const std::string& name = swapped == Swapped::kHeldFifo ? own : fifo;
      if (::mkfifo(name.c_str(), 0666) != 0) return 2;
      held = ::open(name.c_str(), O_RDWR);  // never blocks, never writes
      if (held < 0) return 3;
      if (swapped == Swapped::kLinkToHeldFifo &&
          ::symlink(fifo.c_str(), own.c_str()) != 0)
        return 4;
    }
    if (!TellReady(signals)) return 5;
    // As fast as it can: every open of a request races with it.
    long exchanges = 0;
    const auto end = Clock::now() + std::chrono::seconds(45);
    while (!StopAsked(signals.stop, 0) && Clock::now() < end) {
      if (::renameat2(AT_FDCWD, own.c_str(), AT_FDCWD, temp.c_str(),
                      RENAME_EXCHANGE) == 0)
        ++exchanges;
    }
    return exchanges > 1000 ? 0 : 6;
  });
  ASSERT_TRUE(other.Ready());

  // A few hundred requests in each format, more until some got through
  // (most fail: the name is something else at one of their opens). A
  // failed request gives the other process a moment to exchange again.
  int spoken = 0;
  const auto end = Clock::now() + std::chrono::seconds(30);
  for (int i = 0; (i < 600 || spoken < 60) && Clock::now() < end; ++i) {
    SCOPED_TRACE(i);
    const BYTE format = i % 2 == 0 ? FORMAT_WAV : FORMAT_MP3;
    const auto start = Clock::now();
    const Answer answer = Request(engine, kText, format);
    ASSERT_LT(Clock::now() - start, kRequestBound);
    if (!answer.ok) {
      ::usleep(100);
      continue;
    }
    ++spoken;
    ASSERT_FALSE(HoldsSecret(answer));
    if (answer.length >= 4 && std::memcmp(answer.data, "RIFF", 4) == 0) {
      // Whole, and the length of this text's speech (also the answer of an
      // MP3 request whose MP3 step could not open the file).
      ASSERT_TRUE(IsWholeWave(answer));
      ASSERT_NEAR(static_cast<double>(wave.size()), answer.length, 800);
    } else {
      ASSERT_EQ(FORMAT_MP3, format);
      // MPEG frames of this speech, not of five seconds of something else.
      ASSERT_EQ(0xFF, answer.data[0]);
      ASSERT_NEAR(mp3Length, answer.length, mp3Length / 4);
    }
  }
  EXPECT_EQ(0, other.Stop());
  EXPECT_GE(spoken, 60);
  ExpectRequestEnded();
}

INSTANTIATE_TEST_SUITE_P(OtherUser, SwappedTempWavTest,
                         ::testing::Values(Swapped::kLinkToProtectedFile,
                                           Swapped::kLinkToHeldFifo,
                                           Swapped::kHeldFifo),
                         [](const ::testing::TestParamInfo<Swapped>& info) {
                           switch (info.param) {
                             case Swapped::kLinkToProtectedFile:
                               return "LinkToProtectedFile";
                             case Swapped::kLinkToHeldFifo:
                               return "LinkToHeldFifo";
                             case Swapped::kHeldFifo:
                               return "HeldFifo";
                           }
                           return "?";
                         });

// A symbolic link named "Temp.wav" whose target is missing: requests fail,
// and the target is never created through it.
TEST_F(ForeignTempWavTest, DanglingLinkFailsAndItsTargetIsNeverCreated) {
  const std::string target = dir_ + "/never-created.wav";
  ASSERT_EQ(0, ::symlink(target.c_str(), WavePath().c_str()));
  CSpeechEngine& engine = NewEngine();
  for (BYTE format : {FORMAT_WAV, FORMAT_MP3}) {
    const Answer answer = Request(engine, "hello", format);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(nullptr, answer.data);
  }
  struct stat st;
  EXPECT_NE(0, ::lstat(target.c_str(), &st));
  EXPECT_EQ(0, ::lstat(WavePath().c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ExpectRequestEnded();
}

// The bound of the wait for another process's lock, as shipped.
TEST(WaveFileLockWait, IsThirtySeconds) {
  EXPECT_EQ(30000u, WAVE_FILE_LOCK_WAIT_MILLISECONDS);
}

// Another user locks "Temp.wav" (readable by all) and never lets go: a
// request waits for the bound, then fails; once the lock is gone, requests
// speak again.
TEST_F(ForeignTempWavTest, LockHeldForEverFailsTheRequestAfterTheBound) {
  CSpeechEngine& engine = NewEngine();
  ASSERT_TRUE(Request(engine, "hello", FORMAT_WAV).ok);
  ASSERT_EQ(0, ::chmod(WavePath().c_str(), 0644));  // whatever the umask
  const std::string temp = WavePath();
  OtherProcess other([&](const Signals& signals) {
    const int fd = ::open(temp.c_str(), O_RDONLY);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || !TellReady(signals)) return 2;
    StopAsked(signals.stop, 60 * 1000);  // twice the bound
    return 0;
  });
  ASSERT_TRUE(other.Ready());

  const auto start = Clock::now();
  const Answer answer = Request(engine, "hello", FORMAT_MP3);
  const auto waited = Clock::now() - start;
  EXPECT_FALSE(answer.ok);
  const auto bound =
      std::chrono::milliseconds(WAVE_FILE_LOCK_WAIT_MILLISECONDS);
  EXPECT_GT(waited, bound - std::chrono::milliseconds(100));
  EXPECT_LT(waited, bound + std::chrono::seconds(5));
  ExpectRequestEnded();

  EXPECT_EQ(0, other.Stop());
  EXPECT_TRUE(Request(engine, "hello", FORMAT_WAV).ok);
}

}  // namespace
}  // namespace engine_test
