// The text that espeak-ng is given to speak: plain words, nothing that it
// could take as a command.
#ifndef QUELMARA_PLATFORM_POSIX_ESPEAKTEXT_H_
#define QUELMARA_PLATFORM_POSIX_ESPEAKTEXT_H_

#include <string>

namespace quelmara_platform {

// The character that introduces one of espeak-ng's embedded commands (a
// number and a letter follow: "\x01" "20S" sets the speed). espeak-ng obeys
// such a command even in plain text, and it outlasts the text. It is the
// only such prefix: no other character, alone or before a command, changes
// how espeak-ng speaks.
constexpr char32_t kEspeakCommandPrefix = 0x01;

// `utf8Text` as well-formed UTF-8 in which espeak-ng finds no command: every
// kEspeakCommandPrefix becomes a space, and every byte that starts no
// well-formed sequence becomes U+FFFD (espeak-ng's decoder would read an
// overlong form such as C0 81 as the prefix). Everything else, U+0000
// included, is kept as it is.
std::string EspeakPlainText(const std::string& utf8Text);

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_ESPEAKTEXT_H_
