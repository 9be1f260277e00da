// The executable's file name, loading libraries and the user's language.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SpeechPlatform.h"
#include "testing/PlatformTestApi.h"

namespace {

class Kernel32Test : public ::testing::Test {
 protected:
  void TearDown() override { platform_test::ResetPlatform(); }
};

TEST_F(Kernel32Test, ModuleFileNameFitsOrIsCutToTheBuffer) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  ASSERT_GT(length, 0u);
  ASSERT_LT(length, DWORD(MAX_PATH));
  EXPECT_EQ(length, std::strlen(path));
  EXPECT_EQ('/', path[0]);
  EXPECT_NE(nullptr, std::strstr(path, "quelmara_platform_tests"));

  // Deep folders fit: MAX_PATH is the system's path limit, not 260.
  EXPECT_EQ(4096, MAX_PATH);
  const std::string deepName = "/" + std::string(300, 'd') + "/host";
  platform_test::SetModuleFileName(deepName);
  char small[MAX_PATH];
  EXPECT_EQ(DWORD(deepName.size()),
            GetModuleFileNameA(nullptr, small, MAX_PATH));
  EXPECT_EQ(deepName, std::string(small));

  // A name that does not fit is cut to size - 1 characters and a zero.
  const std::string longName = "/" + std::string(MAX_PATH, 'd') + "/host";
  platform_test::SetModuleFileName(longName);
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(DWORD(MAX_PATH), GetModuleFileNameA(nullptr, small, MAX_PATH));
  EXPECT_EQ(DWORD(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  EXPECT_EQ(longName.substr(0, MAX_PATH - 1), std::string(small));
  // 19 characters: one byte short of fitting, then fitting exactly.
  platform_test::SetModuleFileName(std::string("C:\\srv\\bin\\host.exe"));
  EXPECT_EQ(19u, GetModuleFileNameA(nullptr, small, 19));
  EXPECT_EQ(std::string("C:\\srv\\bin\\host.ex"), small);
  EXPECT_EQ(19u, GetModuleFileNameA(nullptr, small, 20));
  EXPECT_EQ(std::string("C:\\srv\\bin\\host.exe"), small);
}

TEST_F(Kernel32Test, LibrariesLoadByTheirWindowsName) {
  // "Soxr.DLL" is looked up as libsoxr.so through the standard search.
  HMODULE module = LoadLibraryA("Soxr.DLL");
  ASSERT_NE(nullptr, module);
  EXPECT_NE(nullptr, GetProcAddress(module, "soxr_oneshot"));
  EXPECT_EQ(nullptr, GetProcAddress(module, "beInitStream"));
  EXPECT_EQ(DWORD(ERROR_PROC_NOT_FOUND), GetLastError());
  EXPECT_EQ(TRUE, FreeLibrary(module));
  EXPECT_EQ(nullptr, LoadLibraryA("NoSuchLibrary.DLL"));
  EXPECT_EQ(DWORD(ERROR_MOD_NOT_FOUND), GetLastError());
}

TEST_F(Kernel32Test, UserLanguage) {
  platform_test::SetUserLanguages(LANGID(0x0407), LANGID(0x0409));
  EXPECT_EQ(0x0407, SpGetUserDefaultUILanguage());
  platform_test::SetUserLanguages(LANGID(0), LANGID(0x040C));
  EXPECT_EQ(0x040C, SpGetUserDefaultUILanguage());
  platform_test::SetUserLanguages(std::nullopt, std::nullopt);
  EXPECT_NE(0, GetUserDefaultUILanguage());
}

}  // namespace
