// Runs with a stub library preloaded that defines Windows functions of its
// own under the names that the library's POSIX platform defines and calls
// (GetModuleFileNameA, CoInitializeEx, CoCreateInstance), as the host
// executable, a preload or a global library might: the library must still
// call its own, and speak into "Temp.wav" beside this program.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FakeQuelmaraJniEnv.h"

namespace {

using Verlomi = jbyteArray(JNICALL*)(JNIEnv*, jobject, jstring, jint, jstring);
using StubCalls = int (*)();

// The folder of this program, as the kernel reports it.
std::string ProgramDirectory() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return std::string();
  const std::string program(path, static_cast<size_t>(length));
  return program.substr(0, program.find_last_of('/'));
}

TEST(PreloadedPlatform, TheLibraryCallsItsOwnPlatform) {
  const auto stubCalls =
      reinterpret_cast<StubCalls>(dlsym(RTLD_DEFAULT, "PlatformStubCalls"));
  ASSERT_NE(stubCalls, nullptr) << "the stub is not preloaded";
  void* library = dlopen(QUELMARA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto verlomi = reinterpret_cast<Verlomi>(
      dlsym(library, "Java_server_tts_Quelmara_verlomi"));
  ASSERT_NE(verlomi, nullptr);

  const std::string wavePath = ProgramDirectory() + "/Temp.wav";
  std::remove(wavePath.c_str());
  FakeQuelmaraJniEnv jni;
  const jbyteArray answer =
      verlomi(jni.env(), nullptr, jni.NewString(u"Hello"), 1, nullptr);
  EXPECT_EQ(stubCalls(), 0);
  ASSERT_NE(answer, nullptr);
  const std::vector<jbyte> wave = jni.Bytes(answer);
  ASSERT_GT(wave.size(), 46u);
  EXPECT_EQ(std::string(wave.begin(), wave.begin() + 4), "RIFF");
  EXPECT_EQ(access(wavePath.c_str(), F_OK), 0) << wavePath;
  std::remove(wavePath.c_str());
}

}  // namespace
