#include <cstdio>
#include <string>

#include "classlib/AfxMessageBox.h"
#include "classlib/ShowMessageBox.h"

namespace classlib {

// No one can answer a box here: the text goes to standard error as one line
// and the box counts as confirmed at once.
int ShowMessageBox(LPCSTR text, LPCSTR caption, UINT /*type*/) {
  std::string line = std::string(caption) + ": " + text;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  return IDOK;
}

}  // namespace classlib
