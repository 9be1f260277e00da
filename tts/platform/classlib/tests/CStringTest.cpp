// CString: trimming, searching, conversion from and to UTF-16, copies. Run
// on POSIX and, cross-built, under Wine: the ANSI code page is Windows-1252
// on both.
#include <gtest/gtest.h>

#include <string>

#include "WideText.h"
#include "classlib/CString.h"

namespace {

std::string Str(const CString& s) {
  return std::string(static_cast<LPCSTR>(s), s.GetLength());
}

TEST(CStringTest, TrimsOnlyTheSixWhiteSpaceCharacters) {
  struct Case {
    std::string in, left, both;
  };
  const Case cases[] = {
      {" \t\n\v\f\rMicrosoft Sam \t\n\v\f\r", "Microsoft Sam \t\n\v\f\r",
       "Microsoft Sam"},
      {"  two  words  ", "two  words  ", "two  words"},
      {" \t \r\n", "", ""},
      {"", "", ""},
      // The no-break space (0xA0) and other bytes stay and stop the trimming.
      {"\xA0name\xA0", "\xA0name\xA0", "\xA0name\xA0"},
      {" \xA0 x \xA0 ", "\xA0 x \xA0 ", "\xA0 x \xA0"},
      {"\x1F"
       "a"
       "\x1F",
       "\x1F"
       "a"
       "\x1F",
       "\x1F"
       "a"
       "\x1F"},
  };
  for (const Case& c : cases) {
    CString s(c.in.c_str());
    s.TrimLeft();
    EXPECT_EQ(Str(s), c.left) << c.in;
    s.TrimRight();
    EXPECT_EQ(Str(s), c.both) << c.in;
  }
}

TEST(CStringTest, ReverseFindGivesTheLastBytePosition) {
  struct Case {
    const char* text;
    char ch;
    int expected;
  };
  const Case cases[] = {
      {"C:\\srv\\bin\\host.exe", '\\', 10},
      {"D:\\host.exe", '\\', 2},
      {"host.exe", '\\', -1},
      {"", '\\', -1},
      {"\\", '\\', 0},
      // Windows-1252 bytes at and above 0x80 are characters of their own.
      {"C:\\\x81\\x\xE9\\", '\\', 7},
      {"\xE9t\xE9", '\xE9', 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CString(c.text).ReverseFind(c.ch), c.expected) << c.text;
  }
  // The directory of the host, as the engine builds the WAV file's path.
  const CString exe("C:\\srv\\bin\\host.exe");
  EXPECT_EQ(Str(exe.Left(exe.ReverseFind('\\') + 1) + "Temp.wav"),
            "C:\\srv\\bin\\Temp.wav");
  EXPECT_EQ(Str(CString("host").Left(0) + "Temp.wav"), "Temp.wav");
}

TEST(CStringTest, AssignsWideTextThroughTheAnsiCodePage) {
  struct Case {
    const char16_t* wide;
    std::string narrow;
  };
  const Case cases[] = {
      {u"Microsoft Sam", "Microsoft Sam"},
      {u"Gr\u00FC\u00DFe \u20AC",
       "Gr\xFC\xDF"
       "e \x80"},
      {u"\u0141\u00F3d\u017A",
       "L\xF3"
       "dz"},  // best fit
      {u"\u65E5\u672C \U0001F600!",
       "?? ?"
       "?!"},                        // no fit, per unit
      {u"before\0after", "before"},  // stops at U+0000
      {u"", ""},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    CString s("previous content");
    s = Wide(c.wide);
    EXPECT_EQ(Str(s), c.narrow);
    EXPECT_EQ(s.GetLength(), static_cast<int>(c.narrow.size()));
  }
}

TEST(CStringTest, LongWideTextConvertsWhole) {
  std::u16string wide;
  std::string expected;
  for (int i = 0; i < 300000; ++i) {
    const bool pair = i % 3 == 0;
    wide += pair ? u"\U0001F600\u00E9" : u"\u4E2Dz";
    expected += pair ? "??\xE9" : "?z";
  }
  CString s;
  s = Wide(wide.c_str());
  EXPECT_EQ(s.GetLength(), static_cast<int>(expected.size()));
  EXPECT_EQ(Str(s), expected);
}

TEST(CStringTest, AllocSysStringWidensTheWholeString) {
  CString s;
  s = Wide(u"Sam \u20AC\u00E9");
  BSTR b = s.AllocSysString();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SysStringLen(b), 6u);
  EXPECT_EQ(Utf16(b), u"Sam \u20AC\u00E9");
  SysFreeString(b);

  BSTR empty = CString().AllocSysString();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  EXPECT_EQ(empty[0], 0);
  SysFreeString(empty);
}

TEST(CStringTest, CopiesAreIndependent) {
  CString a("voice");
  CString b(a);
  CString c;
  c = a;
  a.TrimLeft();
  a += " name";
  b.Empty();
  EXPECT_EQ(Str(a), "voice name");
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(Str(c), "voice");
  c = static_cast<LPCSTR>(c);  // assignment from its own content
  EXPECT_EQ(Str(c), "voice");
  c = static_cast<LPCSTR>(nullptr);
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_EQ(Str("x" + CString("y") + "z"), "xyz");
}

}  // namespace
