// Speech into "Temp.wav", reading it back and the MP3 step with the real
// encoder adapter: the requests' answers, the failures of the speech step and
// the size limit of the read-back.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "AllocationControl.h"
#include "EngineTestSupport.h"
#include "testing/PrivateTmpfs.h"

namespace engine_test {
namespace {

using platform_test::CallCount;
using platform_test::FaultPoint;
using platform_test::InjectFault;

// The most bytes a WAV answer holds, 10 MiB: written out rather than taken
// from the engine, so that a changed limit fails these tests.
constexpr size_t kWaveLimit = 10485760;

class SpeechOutputTest : public EngineTest {
 protected:
  // Expects `answer` to be the whole of "Temp.wav" in the WAV buffer.
  void ExpectWholeWaveFile(const Answer& answer) {
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(Peer().WaveData(), answer.data);
    const std::vector<BYTE> file = ReadFileBytes(WavePath());
    ASSERT_EQ(file.size(), static_cast<size_t>(answer.length));
    if (answer.data != nullptr && answer.length > 0) {
      EXPECT_EQ(0, std::memcmp(file.data(), answer.data, file.size()));
    }
  }
  // Expects `answer` to be the failure of the speech step.
  static void ExpectNothing(const Answer& answer) {
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(nullptr, answer.data);
    EXPECT_EQ(0, answer.length);
  }
};

WORD WordAt(const BYTE* at) { return static_cast<WORD>(at[0] | at[1] << 8); }

TEST_F(SpeechOutputTest, WavRequestHandsBackTheWholeFile) {
  CSpeechEngine& engine = NewEngine();
  const Answer answer =
      Request(engine, "Hello from the speech engine.", FORMAT_WAV);
  ExpectWholeWaveFile(answer);
  ASSERT_GT(answer.length, 46 + 8000);  // well over a quarter second
  const BYTE* wave = answer.data;
  EXPECT_EQ(0, std::memcmp(wave, "RIFF", 4));
  EXPECT_EQ(0, std::memcmp(wave + 8, "WAVEfmt ", 8));
  EXPECT_EQ(1, WordAt(wave + 22));       // mono
  EXPECT_EQ(8000u, DwordAt(wave + 24));  // 8 kHz
  EXPECT_EQ(16, WordAt(wave + 34));      // 16-bit
  EXPECT_EQ(0, std::memcmp(wave + 38, "data", 4));
  EXPECT_EQ(static_cast<DWORD>(answer.length - 46), DwordAt(wave + 42));
  ExpectRequestEnded();
  EXPECT_TRUE(
      IsEqualGUID(SPDFID_WaveFormatEx, Peer().StreamFormat().FormatId()));
  EXPECT_EQ(8000u, Peer().StreamFormat().WaveFormatExPtr()->nSamplesPerSec);
}

// Each request binds afresh and recreates the file; both answers share the
// one WAV buffer, the second's bytes replacing the first's.
TEST_F(SpeechOutputTest, RequestsReuseTheWaveBuffer) {
  CSpeechEngine& engine = NewEngine();
  const Answer first = Request(engine, "One.", FORMAT_WAV);
  ExpectWholeWaveFile(first);
  const Answer second =
      Request(engine, "A second and longer sentence.", FORMAT_WAV);
  ExpectWholeWaveFile(second);
  EXPECT_EQ(first.data, second.data);
  EXPECT_GT(second.length, first.length);
  EXPECT_EQ(2u, CallCount(FaultPoint::kBindToFile));
  ExpectRequestEnded();
}

TEST_F(SpeechOutputTest, EmptyTextHandsBackTheHeaderOnlyFile) {
  CSpeechEngine& engine = NewEngine();
  const Answer answer = Request(engine, "", FORMAT_WAV);
  ExpectWholeWaveFile(answer);
  EXPECT_EQ(46, answer.length);
}

// Markup is read out as text: obeyed, this would say nothing at all.
TEST_F(SpeechOutputTest, MarkupIsSpokenAsPlainText) {
  CSpeechEngine& engine = NewEngine();
  const Answer answer = Request(engine, "<silence msec=\"10\"/>", FORMAT_WAV);
  ExpectWholeWaveFile(answer);
  EXPECT_GT(answer.length, 46 + 16000);
}

TEST_F(SpeechOutputTest, FormatsOtherThanMp3GiveTheWavBytes) {
  CSpeechEngine& engine = NewEngine();
  for (BYTE format : {BYTE{0}, BYTE{1}, BYTE{3}, BYTE{255}}) {
    ExpectWholeWaveFile(Request(engine, "hello", format));
  }
  EXPECT_EQ(nullptr, Peer().Mp3Data());  // the MP3 step never ran
}

// True when `bytes` begin with the frame sync of an MPEG audio frame.
bool StartsWithMpegFrame(const BYTE* bytes) {
  return bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

TEST_F(SpeechOutputTest, Mp3RequestsGiveMp3BytesInTheOneMp3Buffer) {
  CSpeechEngine& engine = NewEngine();
  const Answer first =
      Request(engine, "Hello from the speech engine.", FORMAT_MP3);
  ASSERT_TRUE(first.ok);
  EXPECT_EQ(Peer().Mp3Data(), first.data);
  ASSERT_GT(first.length, 4);
  EXPECT_TRUE(StartsWithMpegFrame(first.data));
  const LONG waveLength = static_cast<LONG>(ReadFileBytes(WavePath()).size());
  EXPECT_LT(first.length, waveLength / 3);  // VBR speech compresses well
  const Answer second = Request(engine, "Goodbye.", FORMAT_MP3);
  ASSERT_TRUE(second.ok);
  EXPECT_EQ(first.data, second.data);
  EXPECT_TRUE(StartsWithMpegFrame(second.data));
  ExpectRequestEnded();
}

// One row of the failure table of the speech step: the fault, and whether
// the request then fails or hands back what the file holds.
struct SpeechFault {
  const char* name;
  FaultPoint point;
  HRESULT status;
  unsigned skip;   // calls at `point` that pass first
  unsigned times;  // calls that fail after them
  bool answers;    // true: the file's bytes; false: nothing
  LONG length;     // expected length when answering; 0: whatever it holds
};

// Names the row in test output.
void PrintTo(const SpeechFault& fault, std::ostream* out) {
  *out << fault.name;
}

class SpeechFaultTest : public SpeechOutputTest,
                        public ::testing::WithParamInterface<SpeechFault> {};

TEST_P(SpeechFaultTest, RequestEndsAsTheTableSays) {
  const SpeechFault& fault = GetParam();
  CSpeechEngine& engine = NewEngine();
  InjectFault(fault.point, fault.status, fault.skip, fault.times);
  for (BYTE format : {FORMAT_WAV, FORMAT_MP3}) {
    SCOPED_TRACE(format == FORMAT_WAV ? "WAV" : "MP3");
    const Answer answer = Request(engine, "Hello there.", format);
    if (fault.answers) {
      ASSERT_TRUE(answer.ok);
      if (fault.length > 0 && format == FORMAT_WAV) {
        EXPECT_EQ(fault.length, answer.length);
      }
      if (format == FORMAT_WAV) ExpectWholeWaveFile(answer);
    } else {
      ExpectNothing(answer);
    }
    EXPECT_FALSE(Peer().Bound());
    EXPECT_EQ(nullptr, Peer().FileStream());
    EXPECT_EQ(0, DescriptorsOn(WavePath()));
    InjectFault(fault.point, fault.status, fault.skip, fault.times);
  }
  platform_test::ResetPlatform();
  ExpectRequestEnded();
  // A failed request leaves the engine usable.
  ExpectWholeWaveFile(Request(engine, "Hello again.", FORMAT_WAV));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpeechFaultTest,
    ::testing::Values(
        SpeechFault{"GetOutputStreamFails", FaultPoint::kGetOutputStream,
                    E_FAIL, 0, platform_test::kEveryCall, false, 0},
        SpeechFault{"GetOutputStreamAnswersSFalse",
                    FaultPoint::kGetOutputStream, S_FALSE, 0,
                    platform_test::kEveryCall, false, 0},
        SpeechFault{"GetFormatFails", FaultPoint::kGetFormat, E_FAIL, 0,
                    platform_test::kEveryCall, false, 0},
        SpeechFault{"FileStreamNotCreated", FaultPoint::kCreateStream,
                    E_OUTOFMEMORY, 0, platform_test::kEveryCall, false, 0},
        SpeechFault{"BindToFileFails", FaultPoint::kBindToFile, E_ACCESSDENIED,
                    0, platform_test::kEveryCall, false, 0},
        // The file would hold only part of the speech, or none of it.
        SpeechFault{"SetOutputToTheFileFails", FaultPoint::kSetOutput, E_FAIL,
                    0, 1, false, 0},
        SpeechFault{"SpeakFails", FaultPoint::kSpeak, E_FAIL, 0, 1, false, 0},
        SpeechFault{"WaitUntilDoneFails", FaultPoint::kWaitUntilDone, E_FAIL, 0,
                    1, false, 0}),
    [](const ::testing::TestParamInfo<SpeechFault>& info) {
      return std::string(info.param.name);
    });

// A file that cannot be cut to its length would hand back the speech
// followed by the tail of an earlier, longer request, and the MP3 step
// would encode that tail too: the request fails. An interrupted cut is made
// again.
TEST_F(SpeechOutputTest, FileThatCannotBeCutToItsLengthFailsTheRequest) {
  CSpeechEngine& engine = NewEngine();
  const char kLong[] =
      "A long request comes first, so that the file that the short request "
      "writes over is much longer than its speech.";
  ASSERT_TRUE(Request(engine, kLong, FORMAT_WAV).ok);
  for (BYTE format : {FORMAT_WAV, FORMAT_MP3}) {
    SCOPED_TRACE(format == FORMAT_WAV ? "WAV" : "MP3");
    platform_test::InjectErrno(FaultPoint::kTruncateFile, EIO);
    ExpectNothing(Request(engine, "Short.", format));
    platform_test::ResetPlatform();
    ExpectRequestEnded();
  }
  platform_test::InjectErrno(FaultPoint::kTruncateFile, EINTR, 0, 2);
  const Answer answer = Request(engine, "Short.", FORMAT_WAV);
  ExpectWholeWaveFile(answer);
  ASSERT_GT(answer.length, 46);
  EXPECT_EQ(static_cast<DWORD>(answer.length - 46), DwordAt(answer.data + 42));
  EXPECT_EQ(3u, CallCount(FaultPoint::kTruncateFile));
  ExpectRequestEnded();
}

// Speaks `text` in both formats with "Temp.wav" on a disk one page or so
// smaller than its WAV file (of `waveBytes` bytes), so that the last write
// into the file is cut short. Exits 0 when both requests failed and left
// the file empty; cleans up its own scratch directory.
void SpeakOntoADiskJustTooSmall(CSpeechEngine& engine, const std::string& dir,
                                const char* text, size_t waveBytes) {
  constexpr size_t kPage = 4096;
  // Less than the file even if the speech comes out a little shorter.
  const size_t disk = (waveBytes - kPage / 2) / kPage * kPage;
  if (!platform_test::MountPrivateTmpfs(dir, disk)) {
    std::fprintf(stderr, "no private tmpfs here\n");
    std::exit(2);
  }
  int failed = 0;
  for (BYTE format : {FORMAT_WAV, FORMAT_MP3}) {
    const Answer answer = Request(engine, text, format);
    failed += !answer.ok && answer.data == nullptr;
  }
  const size_t left = ReadFileBytes(dir + "/Temp.wav").size();
  std::fprintf(stderr, "%d of 2 requests failed, %zu bytes left\n", failed,
               left);
  umount(dir.c_str());
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  std::exit(failed == 2 && left == 0 ? 0 : 1);
}

// A disk that takes all but the last page or so of the speech: the last
// write into the file is short rather than refused, and the request fails
// with nothing handed back. Speech shorter than one write of the file
// stream (the write comes with completing the file) and longer.
TEST_F(SpeechOutputTest, DiskJustTooSmallForTheSpeechFailsTheRequest) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* const kTexts[] = {
      "A sentence of about two seconds.",
      "A sentence of some six seconds, more than one write of the stream "
      "holds, onto a disk that is a little too small."};
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    CSpeechEngine& engine = NewEngine();
    const Answer alone = Request(engine, text, FORMAT_WAV);
    ASSERT_TRUE(alone.ok);
    EXPECT_EXIT(SpeakOntoADiskJustTooSmall(engine, dir_, text,
                                           static_cast<size_t>(alone.length)),
                ::testing::ExitedWithCode(0),
                "2 of 2 requests failed, 0 bytes left");
  }
}

TEST_F(SpeechOutputTest, GetFormatFailureKeepsTheFixedFormat) {
  CSpeechEngine& engine = NewEngine();
  InjectFault(FaultPoint::kGetFormat, E_FAIL);
  ExpectNothing(Request(engine, "hello", FORMAT_WAV));
  EXPECT_TRUE(
      IsEqualGUID(SPDFID_WaveFormatEx, Peer().StreamFormat().FormatId()));
  EXPECT_EQ(8000u, Peer().StreamFormat().WaveFormatExPtr()->nSamplesPerSec);
  EXPECT_EQ(0u, CallCount(FaultPoint::kCreateStream));
}

// A voice that refuses its previous output keeps the file stream, so the
// file is not complete: the request fails rather than hand back a cut-off
// file. The voice is given its default output, which lets go of the file;
// the output counts as unbound and the next request binds afresh.
TEST_F(SpeechOutputTest, FailedSwitchBackFailsTheRequest) {
  CSpeechEngine& engine = NewEngine();
  InjectFault(FaultPoint::kSetOutput, E_FAIL, 1, 1);
  ExpectNothing(Request(engine, "hello", FORMAT_WAV));
  EXPECT_FALSE(Peer().Bound());
  EXPECT_EQ(nullptr, Peer().FileStream());
  ExpectWholeWaveFile(Request(engine, "hello again", FORMAT_WAV));
  EXPECT_FALSE(Peer().Bound());
}

TEST_F(SpeechOutputTest, EngineWithoutVoiceAnswersNothing) {
  InjectFault(FaultPoint::kCreateVoice, E_FAIL);
  CSpeechEngine& engine = NewEngine();
  ExpectNothing(Request(engine, "hello", FORMAT_WAV));
  EXPECT_EQ(nullptr, Peer().PrevStream());
}

// The host's directory cannot take the file: every request fails, nothing
// is spoken, the voice keeps its output.
TEST_F(SpeechOutputTest, UnwritableHostDirectoryFailsEveryRequest) {
  platform_test::SetModuleFileName(dir_ + "/missing/host.exe");
  CSpeechEngine& engine = NewEngine();
  CComPtr<ISpStreamFormat> before;
  ASSERT_EQ(S_OK, Peer().Voice()->GetOutputStream(&before));
  for (BYTE format : {FORMAT_WAV, FORMAT_MP3, FORMAT_WAV}) {
    ExpectNothing(Request(engine, "hello", format));
  }
  EXPECT_EQ(0u, CallCount(FaultPoint::kSpeak));
  CComPtr<ISpStreamFormat> after;
  ASSERT_EQ(S_OK, Peer().Voice()->GetOutputStream(&after));
  EXPECT_EQ(before.p, after.p);
  EXPECT_FALSE(Peer().Bound());
}

TEST_F(SpeechOutputTest, WaveBufferNotAllocatedFailsTheRequest) {
  CSpeechEngine& engine = NewEngine();
  alloc_test::FailArrayAllocations(kWaveLimit);
  ExpectNothing(Request(engine, "hello", FORMAT_WAV));
  EXPECT_EQ(1u, alloc_test::RefusedAllocations());
  EXPECT_EQ(nullptr, Peer().WaveData());
  ExpectRequestEnded();
  ExpectWholeWaveFile(Request(engine, "hello", FORMAT_WAV));
}

// Speech of more than 10 MiB (over eleven minutes) fails the request.
TEST_F(SpeechOutputTest, SpeechLongerThanTheBufferFailsTheRequest) {
  std::string text;
  while (text.size() < 16000) {
    text += "The quick brown fox jumps over the lazy dog, and runs away. ";
  }
  CSpeechEngine& engine = NewEngine();
  ExpectNothing(Request(engine, text.c_str(), FORMAT_WAV));
  EXPECT_GT(ReadFileBytes(WavePath()).size(), kWaveLimit);
  ExpectRequestEnded();
}

// The read-back of "Temp.wav" at chosen sizes and with injected faults.
class ReadBackTest : public SpeechOutputTest {
 protected:
  // Reads "Temp.wav" as the read-back does; *data and *length start as
  // sentinels. Expects the file closed again, whatever happened to it.
  bool ReadBack() {
    data_ = &sentinel_;
    length_ = -7;
    CFile file;
    const int open = OpenDescriptors();
    const bool ok = Peer().ReadWaveFile(file, &data_, &length_);
    EXPECT_EQ(open, OpenDescriptors());
    return ok;
  }
  void ExpectUntouched() const {
    EXPECT_EQ(&sentinel_, data_);
    EXPECT_EQ(-7, length_);
  }
  // Runs `fault` on "Temp.wav" once the read-back has opened it and before
  // it measures and reads it: at the allocation of the WAV buffer. Expects
  // it to reach the read-back's one descriptor.
  void OnceOpened(int (*fault)(const std::string& path)) {
    const std::string path = WavePath();
    alloc_test::OnArrayAllocation(kWaveLimit,
                                  [path, fault] { EXPECT_EQ(1, fault(path)); });
  }

  BYTE sentinel_ = 0;
  BYTE* data_ = nullptr;
  LONG length_ = 0;
};

TEST_F(ReadBackTest, FileOfExactlyTheBufferSizeIsRead) {
  NewEngine();
  const std::vector<BYTE> bytes = CountingBytes(kWaveLimit);
  ASSERT_TRUE(WriteFileBytes(WavePath(), bytes));
  ASSERT_TRUE(ReadBack());
  EXPECT_EQ(Peer().WaveData(), data_);
  ASSERT_EQ(static_cast<LONG>(bytes.size()), length_);
  EXPECT_EQ(0, std::memcmp(bytes.data(), data_, bytes.size()));
}

TEST_F(ReadBackTest, FileOneByteLongerFails) {
  NewEngine();
  ASSERT_TRUE(WriteFileBytes(WavePath(), CountingBytes(kWaveLimit + 1)));
  EXPECT_FALSE(ReadBack());
  ExpectUntouched();
}

TEST_F(ReadBackTest, EmptyFileGivesLengthZero) {
  NewEngine();
  ASSERT_TRUE(WriteFileBytes(WavePath(), {}));
  ASSERT_TRUE(ReadBack());
  EXPECT_EQ(Peer().WaveData(), data_);
  EXPECT_EQ(0, length_);
}

TEST_F(ReadBackTest, MissingFileFails) {
  NewEngine();
  EXPECT_FALSE(ReadBack());
  ExpectUntouched();
  EXPECT_EQ(nullptr, Peer().WaveData());
}

// An error of the system while reading is turned into the failure of the
// step, with the file closed.
TEST_F(ReadBackTest, ReadErrorFails) {
  NewEngine();
  ASSERT_TRUE(WriteFileBytes(WavePath(), CountingBytes(1000)));
  OnceOpened(BreakDescriptorsOn);
  EXPECT_FALSE(ReadBack());
  ExpectUntouched();
}

// A read that brings fewer bytes than the length measured (the file shrank
// in between; here its descriptor is moved on) would leave an earlier
// request's bytes at the end of the buffer: the step fails instead.
TEST_F(ReadBackTest, FileShorterThanItsLengthFails) {
  NewEngine();
  ASSERT_TRUE(WriteFileBytes(WavePath(), CountingBytes(1000)));
  OnceOpened(
      [](const std::string& path) { return AdvanceDescriptorsOn(path, 10); });
  EXPECT_FALSE(ReadBack());
  ExpectUntouched();
}

}  // namespace
}  // namespace engine_test
