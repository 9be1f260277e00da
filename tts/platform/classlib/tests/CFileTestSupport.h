// Helpers of the CFile tests: files and paths, one implementation per
// platform (CFileTestSupportPosix.cpp, CFileTestSupportWin32.cpp), and the
// error code of a raised CFileException.
#ifndef QUELMARA_PLATFORM_CLASSLIB_TESTS_CFILETESTSUPPORT_H_
#define QUELMARA_PLATFORM_CLASSLIB_TESTS_CFILETESTSUPPORT_H_

#include <string>

#include "classlib/CFile.h"

// A new file in the system's temporary folder holding `content`; removed on
// destruction. path() is empty when it could not be made.
class TempFile {
 public:
  explicit TempFile(const std::string& content);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const char* path() const { return m_path.c_str(); }

 private:
  std::string m_path;  // the file, or empty
};

// A path in a folder that does not exist.
std::string MissingFilePath();

// The path of a folder that exists.
std::string FolderPath();

// The OS error code of the CFileException that `action` raises, or 0 when
// it raises none.
template <class Action>
LONG CaughtOsError(Action action) {
  try {
    action();
  } catch (CFileException* e) {
    const LONG error = e->m_lOsError;
    e->Delete();
    return error;
  }
  return 0;
}

#endif  // QUELMARA_PLATFORM_CLASSLIB_TESTS_CFILETESTSUPPORT_H_
