// The fixture of the tests that make requests through the JNI entry: the
// platform reset, the host executable placed in a scratch directory of its
// own (so "Temp.wav" lands there) and an English user interface. The
// entry's engine is built once a process, so CTest runs each test in a
// process of its own.
#ifndef QUELMARA_TTS_TESTS_ENTRY_ENTRYTEST_H_
#define QUELMARA_TTS_TESTS_ENTRY_ENTRYTEST_H_

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "testing/PlatformTestApi.h"

namespace entry_test {

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_test::ResetPlatform();
    char pattern[] = "/tmp/quelmara_entry_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
    UseTestSystem();
  }
  void TearDown() override {
    platform_test::ResetPlatform();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // The host path and an English user interface, also after ResetPlatform.
  void UseTestSystem() {
    platform_test::SetModuleFileName(HostPath());
    platform_test::SetUserLanguages(0x0409, 0x0409);
  }
  std::string HostPath() const { return dir_ + "/host.exe"; }

  std::string dir_;  // the scratch host directory
};

}  // namespace entry_test

#endif  // QUELMARA_TTS_TESTS_ENTRY_ENTRYTEST_H_
