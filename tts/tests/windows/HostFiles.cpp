/*
 * Wraps Win32 file calls for UTF-16 paths, passing each path through LongPath just before the
 * system sees it. Folder arguments first lose one trailing backslash, so both spellings work and
 * names can be joined with a single separator. MakeFolders recurses upwards to the parents, while
 * RemoveTree and FindFiles recurse downwards over the names that ListFolder returns.
 */
#include "HostFiles.h"

#include <algorithm>

namespace {

std::wstring WithoutSeparator(const std::wstring& folder) {
  if (!folder.empty() && folder.back() == L'\\') {
    return folder.substr(0, folder.size() - 1);
  }
  return folder;
}

}  // namespace

std::wstring ProgramPath() {
  // 32768 characters is the system's limit for an extended-length path, so MAX_PATH does not cut
  // the result.
  std::vector<wchar_t> path(32768);
  const DWORD length =
      GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return std::wstring(path.data(), length);
}

std::wstring FolderOf(const std::wstring& path) {
  // Without a backslash, npos + 1 wraps to 0 and the result is empty; "C:\a\b.exe" gives "C:\a\".
  return path.substr(0, path.find_last_of(L'\\') + 1);
}

int AnsiLength(const std::wstring& text) {
  return WideCharToMultiByte(CP_ACP, 0, text.data(),
                             static_cast<int>(text.size()), nullptr, 0, nullptr,
                             nullptr);
}

bool MakeFolders(const std::wstring& folder) {
  const std::wstring path = WithoutSeparator(folder);
  if (IsFolder(path)) return true;
  const std::size_t parent = path.find_last_of(L'\\');
  // Index 2 is the backslash of a drive root, so "C:\a" stops the recursion, while "C:\a\b" (index
  // 4) first makes "C:\a".
  if (parent != std::wstring::npos && parent > 2 &&
      !MakeFolders(path.substr(0, parent))) {
    return false;
  }
  // Creation also fails when the folder has appeared since the check above, which still counts as
  // success.
  return CreateDirectoryW(LongPath(path).c_str(), nullptr) != FALSE ||
         IsFolder(path);
}

bool RemoveTree(const std::wstring& path) {
  const std::wstring target = WithoutSeparator(path);
  const DWORD attributes = GetFileAttributesW(LongPath(target).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return DeleteFileW(LongPath(target).c_str()) != FALSE;
  }
  // ListFolder has closed its search before anything is deleted. Results of the inner calls can be
  // ignored: RemoveDirectoryW fails on a folder that is not empty, so a leftover shows in the
  // final result.
  for (const std::wstring& name : ListFolder(target)) {
    RemoveTree(target + L"\\" + name);
  }
  return RemoveDirectoryW(LongPath(target).c_str()) != FALSE;
}

std::vector<std::wstring> ListFolder(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(
      LongPath(WithoutSeparator(folder) + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::wstring> FindFiles(const std::wstring& folder,
                                    const std::wstring& name) {
  std::vector<std::wstring> files;
  const std::wstring base = WithoutSeparator(folder);
  for (const std::wstring& entry : ListFolder(base)) {
    const std::wstring path = base + L"\\" + entry;
    // A folder is searched but never reported, even when its own name matches.
    if (IsFolder(path)) {
      const std::vector<std::wstring> below = FindFiles(path, name);
      files.insert(files.end(), below.begin(), below.end());
    } else if (lstrcmpiW(entry.c_str(), name.c_str()) == 0) {
      files.push_back(path);
    }
  }
  return files;
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes =
      GetFileAttributesW(LongPath(WithoutSeparator(path)).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CopyOneFile(const std::wstring& from, const std::wstring& to) {
  return CopyFileW(LongPath(from).c_str(), LongPath(to).c_str(), FALSE) !=
         FALSE;
}
