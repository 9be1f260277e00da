// File operations of the Windows test programs on UTF-16 paths, so that no
// path passes through the ANSI code page on the tests' side: the code page
// is what the host-case tests exercise in Quelmara.dll. Paths may be longer
// than MAX_PATH; each call adds the "\\?\" prefix where the system needs it.
// Whole files are read and written by ReadFileBytes and WriteFileBytes
// (TestProgramFiles.h), which take such paths as well.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_HOSTFILES_H_
#define QUELMARA_TTS_TESTS_WINDOWS_HOSTFILES_H_

#include <windows.h>

#include <string>
#include <vector>

#include "TestProgramFiles.h"  // Bytes, LongPath, ReadFileBytes

// The full path of this program.
std::wstring ProgramPath();
// The folder part of `path`, with its trailing backslash.
std::wstring FolderOf(const std::wstring& path);
// The number of bytes of `text` in the ANSI code page.
int AnsiLength(const std::wstring& text);

// Creates `folder` and every missing folder above it. True when it exists.
bool MakeFolders(const std::wstring& folder);
// Deletes `path` and, when it is a folder, everything in it. True when
// nothing is left.
bool RemoveTree(const std::wstring& path);
// The names in `folder` (without "." and ".."), sorted.
std::vector<std::wstring> ListFolder(const std::wstring& folder);
// Every file named `name` (case folded) in `folder` and below.
std::vector<std::wstring> FindFiles(const std::wstring& folder,
                                    const std::wstring& name);

// True when `path` names a folder.
bool IsFolder(const std::wstring& path);
// Copies file `from` to `to`, replacing it.
bool CopyOneFile(const std::wstring& from, const std::wstring& to);

#endif  // QUELMARA_TTS_TESTS_WINDOWS_HOSTFILES_H_
