// The Windows-1252 conversions of the POSIX build and their size rules.
#include <gtest/gtest.h>

#include <string>

#include "posix/CodePage.h"
#include "posix/Kernel32.h"
#include "posix/WinError.h"

namespace {

// Converts all of `text` (no terminator) and answers the bytes.
std::string Narrow(const std::u16string& text, BOOL* usedDefault = nullptr,
                   LPCSTR defaultChar = nullptr) {
  // An empty `text` is an invalid length for both calls below: each answers 0, *usedDefault stays
  // as it was and the result is empty.
  const int n = static_cast<int>(text.size());
  // A destination size of 0 makes this a size query, so `out` gets the exact room before the
  // second call writes into it.
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), n, nullptr, 0,
                                       nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text.data(), n, &out[0], size,
                                defaultChar, usedDefault),
            size);
  return out;
}

TEST(CodePageTest, NarrowsToWindows1252WithBestFitOrQuestionMark) {
  struct Case {
    std::u16string wide;
    std::string narrow;
    bool usedDefault;
  };
  // Two rows traced: U+221E lies 12 units into the run that starts at U+2212, where the table
  // holds '8'; U+0132 lies 50 units into the run from U+0100 and meets a '?', so it counts as
  // having no fit.
  const Case cases[] = {
      {u"plain ASCII ~", "plain ASCII ~", false},
      {u"caf\u00E9 \u00A0\u00FF", "caf\xE9 \xA0\xFF", false},
      {u"\u20AC\u201C\u2122\u0160\u0178\u0192", "\x80\x93\x99\x8A\x9F\x83",
       false},
      // The bytes Windows-1252 leaves undefined round-trip as C1 controls.
      {u"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D", false},
      // Best fits: accented letters the code page lacks, full-width forms,
      // look-alike symbols.
      {u"\u0100\u0107\u0141\u017C \uFF21\uFF42\uFF11", "AcLz Ab1", false},
      {u"\u2212\u2264\u221E\u3000\u2502", "-=8 \xA6", false},
      // No fit: other scripts, other C1 controls, the ligature IJ.
      {u"\u4E2D\u0416\u0080\u0132", "????", true},
      // Every unit converts alone: a surrogate pair, too.
      {u"a\U0001F600b", "a??b", true},
      {u"\xD800x\xDC00", "?x?", true},
  };
  for (const Case& c : cases) {
    // 7 is neither TRUE nor FALSE, so a call that left the flag alone would fail the check in both
    // kinds of row.
    BOOL used = 7;
    EXPECT_EQ(Narrow(c.wide, &used), c.narrow);
    EXPECT_EQ(used, c.usedDefault ? TRUE : FALSE) << c.narrow;
  }
  // A caller's default character replaces '?' for units without a fit; 'x' has its own byte and is
  // unaffected.
  EXPECT_EQ(Narrow(u"x\u4E2D", nullptr, "#"), "x#");
}

TEST(CodePageTest, WidensEveryByteAndRoundTrips) {
  std::string all;
  // Byte 0 is left out, so byte b stands at index b - 1: 0x80 is at 127, which is why the checks
  // below subtract 1.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const int n = static_cast<int>(all.size());
  std::u16string wide(static_cast<size_t>(n), u'\0');
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, all.data(), n, &wide[0], n), n);
  EXPECT_EQ(wide[0x80 - 1], u'\u20AC');
  EXPECT_EQ(wide[0x9F - 1], u'\u0178');
  EXPECT_EQ(wide[0xE9 - 1], u'\u00E9');
  // Starts as TRUE to show that a conversion without fallbacks clears the flag.
  BOOL used = TRUE;
  EXPECT_EQ(Narrow(wide, &used), all);
  EXPECT_FALSE(used);
}

TEST(CodePageTest, FollowsTheSizeRulesOfTheSystemCalls) {
  const char16_t* wide = u"abc";
  char bytes[8] = "zzzzzzz";
  // -1 includes the terminator; a size of 0 asks for the room needed.
  EXPECT_EQ(
      WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr),
      4);
  EXPECT_EQ(
      WideCharToMultiByte(CP_ACP, 0, wide, -1, bytes, 8, nullptr, nullptr), 4);
  EXPECT_STREQ(bytes, "abc");
  // The surrogate pair counts as two units, each giving one byte, and the terminator makes 3.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\U0001F600", -1, nullptr, 0,
                                nullptr, nullptr),
            3);
  // Too small: 0, ERROR_INSUFFICIENT_BUFFER, nothing written.
  char small[3] = {'x', 'x', 'x'};
  SetLastError(0);
  EXPECT_EQ(
      WideCharToMultiByte(CP_ACP, 0, wide, -1, small, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // The room is checked before the writing pass, so even the bytes that would have fitted are not
  // stored.
  EXPECT_EQ(small[0], 'x');

  char16_t units[4] = {u'q', u'q', u'q', u'q'};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab", -1, nullptr, 0), 3);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab", -1, units, 4), 3);
  // Reading stops at the terminator that the -1 length copied to units[2]; without it the 'q' in
  // units[3] would be read too.
  EXPECT_EQ(std::u16string(units), u"ab");
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcd", 4, units, 3), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // An explicit length converts just those bytes and adds no terminator, hence 2 and not 3.
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "ab", 2, units, 4), 2);

  // Invalid arguments: 0 and ERROR_INVALID_PARAMETER.
  struct Bad {
    UINT codePage;
    const char* src;
    int srcLength;
    char16_t* dst;
    int dstLength;
  };
  // Each row breaks one rule: code page, null source, length 0, length below -1, null destination
  // with room claimed, negative room.
  const Bad bad[] = {
      {65001, "a", 1, units, 4},    {CP_ACP, nullptr, 1, units, 4},
      {CP_ACP, "a", 0, units, 4},   {CP_ACP, "a", -2, units, 4},
      {CP_ACP, "a", 1, nullptr, 4}, {CP_ACP, "a", 1, units, -1},
  };
  for (const Bad& b : bad) {
    // Cleared for each row, so an error left by the row before cannot satisfy the check.
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(b.codePage, 0, b.src, b.srcLength, b.dst,
                                  b.dstLength),
              0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, 0, bytes, 8, nullptr, nullptr),
            0);
  EXPECT_EQ(WideCharToMultiByte(437, 0, wide, 3, bytes, 8, nullptr, nullptr),
            0);
  EXPECT_FALSE(IsDBCSLeadByte(0x81));
}

TEST(SysStringTest, KeepsLengthAndContentIncludingZeroUnits) {
  // The zero in the middle tells a stored length from a scanned one: a scan would stop after 1
  // unit.
  const char16_t text[] = {u'a', 0, u'b'};
  BSTR s = SysAllocStringLen(text, 3);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 3u);
  EXPECT_EQ(std::u16string(s, 3), std::u16string(text, 3));
  // The terminator lies beyond the counted length, at index 3 of a 3-unit string.
  EXPECT_EQ(s[3], 0);
  SysFreeString(s);

  BSTR blank = SysAllocStringLen(nullptr, 2);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(SysStringLen(blank), 2u);
  EXPECT_EQ(blank[0], 0);
  SysFreeString(blank);

  BSTR copy = SysAllocString(u"voice");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(SysStringLen(copy), 5u);
  EXPECT_EQ(std::u16string(copy), u"voice");
  SysFreeString(copy);

  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
  // 0x7FFFFFFF units would take 0xFFFFFFFE bytes, and the literal holds just its terminator, so
  // the refusal has to come before any copying.
  EXPECT_EQ(SysAllocStringLen(u"", 0x7FFFFFFFu), nullptr);  // too long
}

}  // namespace
