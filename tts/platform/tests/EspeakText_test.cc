// The text handed to espeak-ng: well-formed text as it was, without the
// command prefix, and nothing ill-formed that espeak-ng's decoder could read
// as the prefix.
#include "posix/EspeakText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quelmara_platform::EspeakPlainText;

#define FFFD "\xEF\xBF\xBD"

TEST(EspeakTextTest, KeepsWellFormedTextAndReplacesTheRest) {
  struct Case {
    std::string text;
    std::string plain;
  };
  const Case cases[] = {
      // Well-formed: every length of sequence at the ends of its range.
      {"Hello, world. \x7F", "Hello, world. \x7F"},
      {"\xC2\x80 sch\xC3\xB6n \xDF\xBF", "\xC2\x80 sch\xC3\xB6n \xDF\xBF"},
      {"\xE0\xA0\x80 \xE2\x82\xAC \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF",
       "\xE0\xA0\x80 \xE2\x82\xAC \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF"},
      {"\xF0\x90\x80\x80 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
       "\xF0\x90\x80\x80 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      // The command prefix becomes a word gap (octal escapes: at most three
      // digits, so the command's digits stay apart).
      {"\0011A hello\00120S", " 1A hello 20S"},
      // Overlong forms (of U+0001 among them), surrogates, values past
      // U+10FFFF, stray continuation bytes, cut sequences, bytes never used.
      {"\300\2011A", FFFD FFFD "1A"},
      {"\xE0\x80\x81 \xF0\x80\x80\x81", FFFD FFFD FFFD " " FFFD FFFD FFFD FFFD},
      {"\xED\xA0\x80", FFFD FFFD FFFD},
      {"\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},
      {"\x80 \xBF", FFFD " " FFFD},
      {"\xC3", FFFD},
      {"\xE2\x82 x", FFFD FFFD " x"},
      {"\xF0\x9F\x98", FFFD FFFD FFFD},
      {"\xF5\x80 \xFF", FFFD FFFD " " FFFD},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.plain, EspeakPlainText(c.text))
        << testing::PrintToString(c.text);
}

}  // namespace
