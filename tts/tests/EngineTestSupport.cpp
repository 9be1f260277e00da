/*
 * Supports the engine tests with three kinds of help: WAV bytes built and read back, this
 * process's open descriptors inspected or disturbed through /proc/self/fd, and the fixture that
 * surrounds each test. The descriptor helpers share one scan, which matches link targets against a
 * canonical path. The fixture resets the platform double, notes the live counts of COM objects,
 * task memory and arrays, and compares them again once the engine is destroyed. A test therefore
 * makes its engine after SetUp has taken those counts.
 */
#include "EngineTestSupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "AllocationControl.h"

namespace engine_test {
namespace {

void PutWord(std::vector<BYTE>& bytes, size_t at, WORD value) {
  bytes[at] = static_cast<BYTE>(value);
  bytes[at + 1] = static_cast<BYTE>(value >> 8);
}

void PutDword(std::vector<BYTE>& bytes, size_t at, DWORD value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// The canonical form of `path`, or `path` itself when it does not exist.
std::string Canonical(const std::string& path) {
  // The kernel reports resolved paths in /proc/self/fd, so a path that runs through a symbolic
  // link would match nothing unless resolved first.
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

// The descriptors of this process and the files they are open on.
std::vector<std::pair<int, std::string>> OpenFiles() {
  std::vector<std::pair<int, std::string>> files;
  DIR* fds = opendir("/proc/self/fd");
  if (fds == nullptr) return files;
  while (dirent* entry = readdir(fds)) {
    if (entry->d_name[0] == '.') continue;
    const int fd = atoi(entry->d_name);
    // The scan's own directory descriptor would otherwise add one to the result of
    // OpenDescriptors.
    if (fd == dirfd(fds)) continue;
    char target[PATH_MAX];
    const std::string link = std::string("/proc/self/fd/") + entry->d_name;
    const ssize_t n = readlink(link.c_str(), target, sizeof(target) - 1);
    // readlink writes no terminating null, and answers -1 on failure, which becomes an empty
    // target here.
    target[n > 0 ? n : 0] = '\0';
    files.emplace_back(fd, target);
  }
  closedir(fds);
  return files;
}

// Calls `visit` with every descriptor of this process open on `path`.
template <class Visit>
int ForEachDescriptorOn(const std::string& path, Visit visit) {
  const std::string wanted = Canonical(path);
  int count = 0;
  // The list is complete before the first visit, so `visit` may redirect descriptors without
  // disturbing the scan.
  for (const auto& file : OpenFiles()) {
    if (file.second != wanted) continue;
    visit(file.first);
    ++count;
  }
  return count;
}

}  // namespace

Answer Request(CSpeechEngine& engine, const char* text, BYTE format) {
  engine.SetOutputFormat(format);
  Answer answer;
  answer.ok = engine.Synthesize(text, &answer.data, &answer.length);
  return answer;
}

std::vector<BYTE> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in),
                           std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::vector<BYTE> MakeWave(WORD channels, DWORD rate, WORD bits,
                           const std::vector<BYTE>& samples) {
  // The header is 12 bytes of RIFF, 8 + 18 of format chunk and 8 of data chunk head, 46 in all.
  // The RIFF size leaves out its own first 8 bytes, hence 38. With 80000 sample bytes, mono, 8000
  // Hz, 16 bits: 80046 bytes in all, RIFF size 80038, block align 2, 16000 bytes per second.
  std::vector<BYTE> wave(46 + samples.size(), 0);
  std::copy_n("RIFF", 4, wave.begin());
  PutDword(wave, 4, static_cast<DWORD>(38 + samples.size()));
  std::copy_n("WAVEfmt ", 8, wave.begin() + 8);
  PutDword(wave, 16, 18);
  PutWord(wave, 20, 1);  // PCM
  PutWord(wave, 22, channels);
  PutDword(wave, 24, rate);
  const WORD blockAlign = static_cast<WORD>(channels * bits / 8);
  PutDword(wave, 28, rate * blockAlign);
  PutWord(wave, 32, blockAlign);
  PutWord(wave, 34, bits);
  PutWord(wave, 36, 0);
  std::copy_n("data", 4, wave.begin() + 38);
  PutDword(wave, 42, static_cast<DWORD>(samples.size()));
  std::copy(samples.begin(), samples.end(), wave.begin() + 46);
  return wave;
}

std::vector<BYTE> CountingBytes(size_t count) {
  std::vector<BYTE> bytes(count);
  // A period of 251 does not divide 256, so data displaced by a power of two differs: byte 0 is 0,
  // byte 256 is 5.
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<BYTE>(i % 251);
  return bytes;
}

DWORD DwordAt(const BYTE* at) {
  // The top byte is widened to unsigned first; as an int, 0x80 or more shifted by 24 would reach
  // the sign bit.
  return at[0] | at[1] << 8 | at[2] << 16 | static_cast<DWORD>(at[3]) << 24;
}

platform_test::InstalledVoice VoiceDescribed(
    std::optional<std::u16string> description,
    std::vector<std::pair<std::u16string, std::u16string>> values) {
  return platform_test::InstalledVoice{std::move(description),
                                       std::move(values), "en-us"};
}

BladeDoubleControl* BladeDoubleIn(HMODULE library) {
  const auto get =
      reinterpret_cast<PFN_BladeDoubleGetControl>(reinterpret_cast<void (*)()>(
          GetProcAddress(library, "BladeDoubleGetControl")));
  EXPECT_NE(nullptr, get) << "the encoder library is not the test double";
  return get != nullptr ? get() : nullptr;
}

int OpenDescriptors() { return static_cast<int>(OpenFiles().size()); }

int DescriptorsOn(const std::string& path) {
  return ForEachDescriptorOn(path, [](int) {});
}

int BreakDescriptorsOn(const std::string& path) {
  const int directory = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  EXPECT_GE(directory, 0);
  if (directory < 0) return 0;
  // dup2 keeps each descriptor's number while replacing what it refers to, so its owner reads on
  // unaware and gets EISDIR. The copies outlive the close of `directory`, but DescriptorsOn no
  // longer counts them for `path`.
  const int count =
      ForEachDescriptorOn(path, [&](int fd) { dup2(directory, fd); });
  close(directory);
  return count;
}

int AdvanceDescriptorsOn(const std::string& path, long bytes) {
  return ForEachDescriptorOn(
      path, [&](int fd) { EXPECT_GE(lseek(fd, bytes, SEEK_CUR), 0); });
}

void EngineTest::SetUp() {
  platform_test::ResetPlatform();
  alloc_test::ClearAllocationFailures();
  char pattern[] = "/tmp/quelmara_engine_XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(pattern));
  dir_ = pattern;
  platform_test::SetModuleFileName(HostPath());
  // Taken after the reset and before any engine exists, so that TearDown's differences belong to
  // the test.
  comObjects_ = platform_test::LiveComObjects();
  taskBlocks_ = platform_test::LiveTaskMemBlocks();
  arrayBlocks_ = alloc_test::LiveArrayBlocks();
}

void EngineTest::TearDown() {
  // The engine must go first, or what it still holds would count as leaked.
  engine_.reset();
  EXPECT_EQ(comObjects_, platform_test::LiveComObjects());
  EXPECT_EQ(taskBlocks_, platform_test::LiveTaskMemBlocks());
  EXPECT_EQ(arrayBlocks_, alloc_test::LiveArrayBlocks());
  alloc_test::ClearAllocationFailures();
  platform_test::ResetPlatform();
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

CSpeechEngine& EngineTest::NewEngine() {
  // Assignment alone would build the new engine while the old one still lived.
  engine_.reset();
  engine_ = std::make_unique<CSpeechEngine>();
  return *engine_;
}

void EngineTest::ExpectRequestEnded() {
  CSpeechEngineTestPeer peer = Peer();
  EXPECT_FALSE(peer.Bound());
  EXPECT_EQ(nullptr, peer.FileStream());
  EXPECT_EQ(0, DescriptorsOn(WavePath()));
  // Without a voice or an earlier stream there is no output to compare. The CComPtr releases the
  // reference it receives, which keeps TearDown's COM count even.
  if (peer.Voice() != nullptr && peer.PrevStream() != nullptr) {
    CComPtr<ISpStreamFormat> current;
    ASSERT_EQ(S_OK, peer.Voice()->GetOutputStream(&current));
    EXPECT_EQ(peer.PrevStream(), current.p);
  }
}

}  // namespace engine_test
