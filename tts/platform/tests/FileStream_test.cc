// The file stream on "Temp.wav": created or written over in place, never
// through a link, share modes inside the process, and write failures that
// surface and leave no file that looks complete.
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SpeechTestSupport.h"
#include "testing/PrivateTmpfs.h"
#include "testing/WriteCalls.h"

namespace {

using platform_test::FaultPoint;
using platform_test::WriteCallsSoFar;
using speech_test::ReadFile;
using speech_test::SpeechTest;
using speech_test::Wide;

class FileStreamTest : public SpeechTest {
 protected:
  void SetUp() override {
    SpeechTest::SetUp();
    char dir[] = "/tmp/quelmara_stream_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dir));
    dir_ = dir;
    path_ = dir_ + "/Temp.wav";
  }
  void TearDown() override {
    if (!dir_.empty()) {
      const std::string command = "rm -rf '" + dir_ + "'";
      EXPECT_EQ(0, std::system(command.c_str()));
    }
    SpeechTest::TearDown();
  }

  // A new file stream bound to `path` (path_ by default), or its failure.
  HRESULT Bind(CComPtr<ISpStream>& stream, const std::string& path = "") {
    HRESULT hr = stream.CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL);
    if (FAILED(hr)) return hr;
    CSpStreamFormat format;
    format.AssignFormat(SPSF_8kHz16BitMono);
    const std::u16string wide = Wide(path.empty() ? path_ : path);
    hr =
        stream->BindToFile(wide.c_str(), SPFM_CREATE_ALWAYS, &format.FormatId(),
                           format.WaveFormatExPtr(), SPFEI_ALL_EVENTS);
    if (FAILED(hr)) stream.Release();
    return hr;
  }

  // Binds, writes `samples` bytes of silence and releases the stream.
  HRESULT WriteFile(size_t samples) {
    CComPtr<ISpStream> stream;
    const HRESULT hr = Bind(stream);
    if (FAILED(hr)) return hr;
    const std::string bytes(samples * 2, '\0');
    return stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()),
                         nullptr);
  }

  std::string dir_;   // scratch directory
  std::string path_;  // Temp.wav in it
};

void WriteText(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, file);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

TEST_F(FileStreamTest, ExistingFileIsWrittenOverInPlaceAndCutToItsLength) {
  WriteText(path_, std::string(100000, 'x'));
  const std::string link = dir_ + "/other-name.wav";
  ASSERT_EQ(0, ::link(path_.c_str(), link.c_str()));
  ASSERT_EQ(0, chmod(path_.c_str(), 0640));
  ASSERT_EQ(0, chown(path_.c_str(), 12345, 23456));
  struct stat before;
  ASSERT_EQ(0, stat(path_.c_str(), &before));

  ASSERT_EQ(S_OK, WriteFile(1000));
  struct stat after;
  ASSERT_EQ(0, stat(path_.c_str(), &after));
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(2u, after.st_nlink);
  EXPECT_EQ(before.st_mode, after.st_mode);
  EXPECT_EQ(12345u, after.st_uid);
  EXPECT_EQ(23456u, after.st_gid);
  const std::vector<unsigned char> file = ReadFile(link);
  ASSERT_EQ(46u + 2000u, file.size());  // the old tail is gone
  EXPECT_EQ(0, std::memcmp(file.data(), "RIFF", 4));
  EXPECT_EQ(2000u, file[42] | (file[43] << 8));
}

TEST_F(FileStreamTest, RefusedNamesAreLeftAsTheyAre) {
  CComPtr<ISpStream> stream;
  // A file without any write permission bit counts as read-only, for root
  // as well.
  WriteText(path_, "old");
  ASSERT_EQ(0, chmod(path_.c_str(), 0444));
  EXPECT_EQ(E_ACCESSDENIED, Bind(stream));
  EXPECT_EQ(3u, ReadFile(path_).size());
  ASSERT_EQ(0, unlink(path_.c_str()));

  // A symbolic link is never followed, dangling or not.
  const std::string target = dir_ + "/target";
  WriteText(target, "target");
  ASSERT_EQ(0, symlink(target.c_str(), path_.c_str()));
  EXPECT_EQ(E_ACCESSDENIED, Bind(stream));
  EXPECT_EQ(6u, ReadFile(target).size());
  ASSERT_EQ(0, unlink(target.c_str()));
  EXPECT_EQ(E_ACCESSDENIED, Bind(stream));
  struct stat st;
  EXPECT_NE(0, stat(target.c_str(), &st));  // not created through the link
  ASSERT_EQ(0, unlink(path_.c_str()));

  // A directory, even an empty one, stays.
  ASSERT_EQ(0, mkdir(path_.c_str(), 0755));
  EXPECT_EQ(E_ACCESSDENIED, Bind(stream));
  ASSERT_EQ(0, stat(path_.c_str(), &st));
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(FileStreamTest, WritableFileInAFolderThatIsNotWritable) {
  // Root may write anywhere: this thread checks the case as another user
  // (its file-system identity only), with the folder root's and the file
  // that user's.
  if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  WriteText(path_, std::string(5000, 'x'));
  ASSERT_EQ(0, chown(path_.c_str(), 65534, 65534));
  ASSERT_EQ(0, chmod(dir_.c_str(), 0755));
  setfsgid(65534);
  setfsuid(65534);
  const bool folderRefuses = creat((dir_ + "/probe").c_str(), 0644) < 0;
  const HRESULT written = WriteFile(100);
  setfsuid(0);
  setfsgid(0);
  EXPECT_TRUE(folderRefuses);
  EXPECT_EQ(S_OK, written);
  EXPECT_EQ(46u + 200u, ReadFile(path_).size());
}

TEST_F(FileStreamTest, BoundStreamHoldsTheFileWithoutSharing) {
  CComPtr<ISpStream> stream;
  ASSERT_EQ(S_OK, Bind(stream));
  CComPtr<ISpStream> second;
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION), Bind(second));
  // Another name of the same file is the same file.
  const std::string link = dir_ + "/link.wav";
  ASSERT_EQ(0, ::link(path_.c_str(), link.c_str()));
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION), Bind(second, link));
  for (UINT flags :
       {UINT(CFile::modeRead), UINT(CFile::modeRead | CFile::shareDenyNone)}) {
    CFile file;
    SetLastError(0);
    EXPECT_FALSE(file.Open(path_.c_str(), flags));
    EXPECT_EQ(DWORD(ERROR_SHARING_VIOLATION), GetLastError());
  }
  stream.Release();  // completes and lets go of the file

  CFile reader;
  ASSERT_TRUE(reader.Open(path_.c_str(), CFile::modeRead));
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION), Bind(second));
  reader.Close();
  EXPECT_EQ(S_OK, Bind(second));
}

// Under a lock, the name opens the locked file or nothing: removed, it is
// not created anew (that would be another file than the one locked), and
// another file put in its place is refused by the stream and by CFile.
TEST_F(FileStreamTest, LockedNameOpensOnlyTheLockedFile) {
  CWaveFileLock lock;
  ASSERT_TRUE(lock.Lock(path_.c_str()));
  const std::string locked = dir_ + "/locked.wav";  // keeps the locked file
  ASSERT_EQ(0, ::link(path_.c_str(), locked.c_str()));
  const std::string other = dir_ + "/other.wav";
  struct Case {
    const char* name;
    bool replace;  // another file in its place, else no file
    HRESULT bound;
  };
  for (const Case& c :
       {Case{"removed", false, HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
        Case{"replaced", true, E_ACCESSDENIED}}) {
    SCOPED_TRACE(c.name);
    if (c.replace) {
      WriteText(other, "other");
      ASSERT_EQ(0, ::rename(other.c_str(), path_.c_str()));
    } else {
      ASSERT_EQ(0, ::unlink(path_.c_str()));
    }
    CComPtr<ISpStream> stream;
    EXPECT_EQ(c.bound, Bind(stream));
    for (UINT flags : {UINT(CFile::modeRead),
                       UINT(CFile::modeRead | CFile::shareDenyNone)}) {
      CFile file;
      EXPECT_FALSE(file.Open(path_.c_str(), flags));
    }
    struct stat st;
    EXPECT_EQ(c.replace ? 0 : -1, ::lstat(path_.c_str(), &st));
    if (c.replace) {
      EXPECT_EQ(5u, ReadFile(path_).size());
    }
  }
  // The locked file back under its name opens again.
  ASSERT_EQ(0, ::rename(locked.c_str(), path_.c_str()));
  EXPECT_EQ(S_OK, WriteFile(10));
  CFile file;
  EXPECT_TRUE(file.Open(path_.c_str(), CFile::modeRead));
  file.Close();
  // Without the lock, the name is free again.
  lock.Unlock();
  ASSERT_EQ(0, ::unlink(path_.c_str()));
  EXPECT_EQ(S_OK, WriteFile(10));
}

TEST_F(FileStreamTest, FailedWritesSurfaceAndLeaveAnEmptyFile) {
  CComPtr<ISpVoice> voice;
  ASSERT_EQ(S_OK, voice.CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL));
  const std::string text = "A sentence long enough for several writes.";
  for (HRESULT injected : {STG_E_MEDIUMFULL, STG_E_WRITEFAULT}) {
    SCOPED_TRACE(injected);
    // The third write fails: the speech stops there, Speak and
    // WaitUntilDone answer the failure, and the file ends up empty.
    platform_test::InjectFault(FaultPoint::kStreamWrite, injected, 2, 1);
    wavePath_ = path_;
    CComPtr<ISpStreamFormat> previous;
    ASSERT_EQ(S_OK, BindOutput(voice, previous));
    EXPECT_EQ(injected, voice->Speak(Wide(text).c_str(),
                                     SPF_ASYNC | SPF_IS_NOT_XML, nullptr));
    EXPECT_EQ(injected, voice->WaitUntilDone(INFINITE));
    EXPECT_EQ(3u, platform_test::CallCount(FaultPoint::kStreamWrite));
    ASSERT_EQ(S_OK, voice->SetOutput(previous, FALSE));
    EXPECT_EQ(0u, ReadFile(path_).size());
    platform_test::ResetPlatform();
  }
  // The next speech is whole again, and WaitUntilDone is content.
  EXPECT_EQ(S_OK, SpeakToFile(voice, Wide(text)));
  EXPECT_GT(ReadFile(path_).size(), 16000u);
}

// Some 300 pieces of the voice's size (about 1 KB) and one larger than the
// stream's buffer reach the file whole and in order, in few large writes.
TEST_F(FileStreamTest, PiecesReachTheFileWholeInFewWrites) {
  std::string samples;
  for (size_t i = 0; i < 500000; ++i) samples += static_cast<char>(i % 251);
  CComPtr<ISpStream> stream;
  ASSERT_EQ(S_OK, Bind(stream));
  const long before = WriteCallsSoFar();
  ASSERT_GE(before, 0);
  for (size_t at = 0, i = 0; at < samples.size(); ++i) {
    const size_t piece = i == 100 ? 200000 : i % 2 == 0 ? 1022 : 998;
    const size_t size = std::min(piece, samples.size() - at);
    ASSERT_EQ(S_OK, stream->Write(samples.data() + at, static_cast<ULONG>(size),
                                  nullptr));
    at += size;
  }
  stream.Release();  // completes the file
  // Eight writes of 64 KiB at most and two of the sizes, with room for the
  // writes of a tool that the tests may run under.
  EXPECT_LT(WriteCallsSoFar() - before, 40);
  const std::vector<unsigned char> file = ReadFile(path_);
  ASSERT_EQ(46 + samples.size(), file.size());
  EXPECT_EQ(0, std::memcmp(file.data() + 46, samples.data(), samples.size()));
}

// Completing the file cuts it to the new speech: a longer file's tail would
// otherwise follow it. An interrupted cut is made again; a failed one fails
// the speech and leaves the file empty.
TEST_F(FileStreamTest, FileIsCutToTheSpeechOrEmptied) {
  struct Case {
    int error;         // errno of the cuts that fail
    unsigned times;    // cuts that fail
    HRESULT spoken;    // then answered by Speak and WaitUntilDone
    unsigned cuts;     // calls of ftruncate
    bool wholeSpeech;  // true: the file is the speech; false: it is empty
  };
  const Case kCases[] = {{EINTR, 2, S_OK, 3, true},
                         {EIO, 1, STG_E_WRITEFAULT, 2, false}};
  CComPtr<ISpVoice> voice;
  ASSERT_EQ(S_OK, voice.CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL));
  wavePath_ = path_;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.error);
    ASSERT_EQ(S_OK, SpeakToFile(voice,
                                u"A long sentence that is spoken first, "
                                u"so that the file has a long tail."));
    const size_t longer = ReadFile(path_).size();
    platform_test::ResetPlatform();
    platform_test::InjectErrno(FaultPoint::kTruncateFile, c.error, 0, c.times);
    CComPtr<ISpStreamFormat> previous;
    ASSERT_EQ(S_OK, BindOutput(voice, previous));
    EXPECT_EQ(c.spoken,
              voice->Speak(u"Short.", SPF_ASYNC | SPF_IS_NOT_XML, nullptr));
    EXPECT_EQ(c.spoken, voice->WaitUntilDone(INFINITE));
    ASSERT_EQ(S_OK, voice->SetOutput(previous, FALSE));
    EXPECT_EQ(c.cuts, platform_test::CallCount(FaultPoint::kTruncateFile));
    const std::vector<unsigned char> file = ReadFile(path_);
    if (c.wholeSpeech) {
      ASSERT_GT(file.size(), 46u);
      EXPECT_LT(file.size(), longer);
      EXPECT_EQ(file.size() - 46, file[42] | (file[43] << 8) |
                                      (file[44] << 16) | (file[45] << 24));
    } else {
      EXPECT_EQ(0u, file.size());
    }
    platform_test::ResetPlatform();
  }
}

// Speaks into Temp.wav on a 64 KiB memory file system of a private mount
// namespace: the disk fills up. Exits 0 when Speak answered
// STG_E_MEDIUMFULL and the file was left empty.
void SpeakOntoAFullDisk(const std::string& dir) {
  if (!platform_test::MountPrivateTmpfs(dir, 64 * 1024)) {
    std::fprintf(stderr, "no private tmpfs here\n");
    std::exit(2);
  }
  if (FAILED(CoInitialize(nullptr))) std::exit(3);
  CComPtr<ISpVoice> voice;
  CComPtr<ISpStream> stream;
  CSpStreamFormat format;
  format.AssignFormat(SPSF_8kHz16BitMono);
  const std::u16string path = Wide(dir + "/Temp.wav");
  if (FAILED(voice.CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL)) ||
      FAILED(stream.CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL)) ||
      FAILED(stream->BindToFile(path.c_str(), SPFM_CREATE_ALWAYS,
                                &format.FormatId(), format.WaveFormatExPtr(),
                                SPFEI_ALL_EVENTS)) ||
      FAILED(voice->SetOutput(stream, TRUE)))
    std::exit(4);
  stream.Release();
  // About six seconds of speech: 96,000 bytes, more than the disk holds.
  const HRESULT spoken = voice->Speak(
      u"This sentence is spoken into a file on a disk that is much too small "
      u"for it, so that the disk is full long before the speech has ended.",
      SPF_ASYNC | SPF_IS_NOT_XML, nullptr);
  voice.Release();  // completes the file
  const std::vector<unsigned char> file = ReadFile(dir + "/Temp.wav");
  std::fprintf(stderr, "Speak 0x%08X, %zu bytes left\n",
               static_cast<unsigned>(spoken), file.size());
  std::exit(spoken == STG_E_MEDIUMFULL && file.empty() ? 0 : 1);
}

TEST_F(FileStreamTest, FullDiskFailsTheSpeech) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(SpeakOntoAFullDisk(dir_), ::testing::ExitedWithCode(0),
              "Speak 0x80030070, 0 bytes left");
}

}  // namespace
