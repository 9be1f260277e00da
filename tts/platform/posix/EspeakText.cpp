#include "EspeakText.h"

namespace quelmara_platform {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Length of the well-formed UTF-8 sequence at `text` (at most `left` bytes
// available), or 0 when the bytes there are ill-formed: a stray
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF
// or a sequence cut short.
size_t WellFormedLength(const unsigned char* text, size_t left) {
  const unsigned char lead = text[0];
  if (lead < 0x80) return 1;
  size_t length;
  unsigned char low = 0x80;   // the second byte's range, which rules out
  unsigned char high = 0xBF;  // overlong forms, surrogates and > U+10FFFF
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (left < length || text[1] < low || text[1] > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (text[i] < 0x80 || text[i] > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string EspeakPlainText(const std::string& utf8Text) {
  static_assert(kEspeakCommandPrefix < 0x80, "the prefix is one byte");
  std::string plain;
  plain.reserve(utf8Text.size());
  const auto* text = reinterpret_cast<const unsigned char*>(utf8Text.data());
  size_t at = 0;
  while (at < utf8Text.size()) {
    const size_t length = WellFormedLength(text + at, utf8Text.size() - at);
    if (length == 0) {
      plain += kReplacement;
      ++at;
    } else if (text[at] == kEspeakCommandPrefix) {
      plain += ' ';
      ++at;
    } else {
      plain.append(utf8Text, at, length);
      at += length;
    }
  }
  return plain;
}

}  // namespace quelmara_platform
