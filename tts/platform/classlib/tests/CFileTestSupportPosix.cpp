/*
 * Makes and removes the temporary files that the CFile tests open.
 */
#include "CFileTestSupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

TempFile::TempFile(const std::string& content) {
  char name[] = "/tmp/classlib_cfile_XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return;
  m_path = name;
  // A short write counts as failure too: the partial file is removed and the path cleared, which
  // leaves the destructor nothing to delete.
  const ssize_t n = write(fd, content.data(), content.size());
  close(fd);
  if (n != static_cast<ssize_t>(content.size())) {
    std::remove(m_path.c_str());
    m_path.clear();
  }
}

TempFile::~TempFile() {
  if (!m_path.empty()) std::remove(m_path.c_str());
}

std::string MissingFilePath() { return "/nonexistent-dir/Temp.wav"; }

std::string FolderPath() { return "/tmp"; }
