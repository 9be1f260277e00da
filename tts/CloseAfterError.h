// Closing a class-library file on an error path.
#ifndef QUELMARA_TTS_CLOSEAFTERERROR_H_
#define QUELMARA_TTS_CLOSEAFTERERROR_H_

#include "SpeechPlatform.h"

// Closes `file` after an error has ended its use. A second error while
// closing changes nothing: the file counts as closed either way, and no
// exception leaves this function.
inline void CloseAfterError(CFile& file) {
  try {
    file.Close();
  } catch (CFileException* e) {
    e->Delete();
  }
}

#endif  // QUELMARA_TTS_CLOSEAFTERERROR_H_
