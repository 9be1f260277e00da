/*
 * Makes and removes the CFile tests' temporary files through the Win32 API.
 */
#include "CFileTestSupport.h"

#include <windows.h>

TempFile::TempFile(const std::string& content) {
  char folder[MAX_PATH + 1] = {};
  char name[MAX_PATH + 1] = {};
  if (GetTempPathA(MAX_PATH, folder) == 0 ||
      GetTempFileNameA(folder, "cfl", 0, name) == 0) {
    return;
  }
  // GetTempFileNameA, given 0, has already created the file, so its path is kept from here on for
  // removal.
  m_path = name;
  const HANDLE file =
      CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                  FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  // Empty content skips WriteFile; written stays 0 and equals the size.
  const bool ok =
      file != INVALID_HANDLE_VALUE &&
      (content.empty() ||
       WriteFile(file, content.data(), static_cast<DWORD>(content.size()),
                 &written, nullptr)) &&
      written == content.size();
  // Closed before DeleteFileA, which would fail while this unshared handle is open.
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!ok) {
    DeleteFileA(name);
    m_path.clear();
  }
}

TempFile::~TempFile() {
  if (!m_path.empty()) DeleteFileA(m_path.c_str());
}

std::string MissingFilePath() { return "C:\\nonexistent-dir\\Temp.wav"; }

std::string FolderPath() {
  char folder[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, folder);
  std::string path = folder;
  // GetTempPathA ends the path with a backslash: "C:\Temp\" becomes "C:\Temp".
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}
