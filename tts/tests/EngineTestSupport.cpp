#include "EngineTestSupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AllocationControl.h"

namespace engine_test {
namespace {

void PutWord(std::vector<BYTE>& bytes, size_t at, WORD value) {
  bytes[at] = static_cast<BYTE>(value);
  bytes[at + 1] = static_cast<BYTE>(value >> 8);
}

void PutDword(std::vector<BYTE>& bytes, size_t at, DWORD value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// The canonical form of `path`, or `path` itself when it does not exist.
std::string Canonical(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

// Calls `visit` with every descriptor of this process open on `path`.
template <class Visit>
int ForEachDescriptorOn(const std::string& path, Visit visit) {
  const std::string wanted = Canonical(path);
  std::vector<int> found;
  DIR* fds = opendir("/proc/self/fd");
  if (fds == nullptr) return 0;
  while (dirent* entry = readdir(fds)) {
    if (entry->d_name[0] == '.') continue;
    const int fd = atoi(entry->d_name);
    if (fd == dirfd(fds)) continue;
    char target[PATH_MAX];
    const std::string link = std::string("/proc/self/fd/") + entry->d_name;
    const ssize_t n = readlink(link.c_str(), target, sizeof(target) - 1);
    if (n <= 0) continue;
    target[n] = '\0';
    if (wanted == target) found.push_back(fd);
  }
  closedir(fds);
  for (int fd : found) visit(fd);
  return static_cast<int>(found.size());
}

// The first regular file under the sysfs directories below that passes
// `test`.
template <class Test>
std::string FindSysfsFile(Test test) {
  const char* const kRoots[] = {"/sys/devices/system/cpu", "/sys/kernel",
                                "/sys/module"};
  for (const char* root : kRoots) {
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(
        root, std::filesystem::directory_options::skip_permission_denied,
        error);
    int visited = 0;
    for (; !error && it != std::filesystem::recursive_directory_iterator();
         it.increment(error)) {
      if (++visited > 5000) break;
      if (it.depth() > 3) {
        it.disable_recursion_pending();
        continue;
      }
      const std::string path = it->path().string();
      struct stat st;
      if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      if (st.st_size <= 0 || st.st_size > 10485760) continue;
      if (test(path, st.st_size)) return path;
    }
  }
  return std::string();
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
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<BYTE>(i % 251);
  return bytes;
}

int DescriptorsOn(const std::string& path) {
  return ForEachDescriptorOn(path, [](int) {});
}

void BreakDescriptorsOn(const std::string& path) {
  const int directory = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(directory, 0);
  ForEachDescriptorOn(path, [&](int fd) { dup2(directory, fd); });
  close(directory);
}

std::string FindUnreadableFile() {
  return FindSysfsFile([](const std::string& path, off_t) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    char byte;
    const bool fails = read(fd, &byte, 1) < 0 && errno != EAGAIN;
    close(fd);
    return fails;
  });
}

std::string FindFileShorterThanItsSize() {
  return FindSysfsFile([](const std::string& path, off_t size) {
    const std::vector<BYTE> content = ReadFileBytes(path);
    return !content.empty() && static_cast<off_t>(content.size()) < size;
  });
}

void EngineTest::SetUp() {
  platform_test::ResetPlatform();
  alloc_test::ClearAllocationFailures();
  char pattern[] = "/tmp/quelmara_engine_XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(pattern));
  dir_ = pattern;
  platform_test::SetModuleFileName(HostPath());
  comObjects_ = platform_test::LiveComObjects();
  taskBlocks_ = platform_test::LiveTaskMemBlocks();
  arrayBlocks_ = alloc_test::LiveArrayBlocks();
}

void EngineTest::TearDown() {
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
  engine_.reset();
  engine_ = std::make_unique<CSpeechEngine>();
  return *engine_;
}

void EngineTest::ExpectRequestEnded() {
  CSpeechEngineTestPeer peer = Peer();
  EXPECT_FALSE(peer.Bound());
  EXPECT_EQ(nullptr, peer.FileStream());
  EXPECT_EQ(0, DescriptorsOn(WavePath()));
  if (peer.Voice() != nullptr && peer.PrevStream() != nullptr) {
    CComPtr<ISpStreamFormat> current;
    ASSERT_EQ(S_OK, peer.Voice()->GetOutputStream(&current));
    EXPECT_EQ(peer.PrevStream(), current.p);
  }
}

}  // namespace engine_test
