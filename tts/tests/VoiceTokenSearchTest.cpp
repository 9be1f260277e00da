// The search of the installed voices on the stand-in speech platform, on its
// own: which token a description finds, the description it reads for each
// token, the comparison, the order of the tokens and what a failing step
// reports. What the engine does with the result is in VoiceSelectionTest.
#include <optional>
#include <string>

#include "EngineTestSupport.h"
#include "VoiceSearchFailures.h"
#include "VoiceTokenSearch.h"

namespace engine_test {
namespace {

using platform_test::CallCount;
using platform_test::FaultPoint;
using platform_test::InjectFault;

class VoiceTokenSearchTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    platform_test::SetUserLanguages(0x0409, 0x0409);
  }
  void TearDown() override {
    CoUninitialize();
    EngineTest::TearDown();
  }

  // Searches for `name`: the default description of the token found
  // ("(none)" without one), nullopt when no token came back. status_,
  // error_ and reads_ keep what the search answered and did.
  std::optional<std::u16string> Find(const std::u16string& name) {
    CComPtr<ISpObjectToken> token;
    error_ = nullptr;
    const unsigned before = CallCount(FaultPoint::kGetStringValue);
    status_ = FindVoiceToken(name.c_str(), &token, &error_);
    reads_ = CallCount(FaultPoint::kGetStringValue) - before;
    if (!token) return std::nullopt;
    LPWSTR description = nullptr;
    const bool described =
        SUCCEEDED(token->GetStringValue(nullptr, &description));
    const std::u16string found = described ? description : u"(none)";
    CoTaskMemFree(description);
    return found;
  }

  HRESULT status_ = E_UNEXPECTED;  // result of the last search
  LPCSTR error_ = nullptr;         // its error text, or null
  unsigned reads_ = 0;             // descriptions it read
};

TEST(LanguageValueNameTest, HexadecimalDigitsWithoutLeadingZeros) {
  const struct {
    LANGID language;
    std::u16string name;
  } kCases[] = {
      {0x0409, u"409"}, {0x0000, u"0"},    {0x000A, u"A"},
      {0x0C0A, u"C0A"}, {0x1000, u"1000"}, {0xFFFF, u"FFFF"},
  };
  for (const auto& c : kCases) {
    WCHAR name[5];
    LanguageValueName(c.language, name);
    EXPECT_EQ(c.name, std::u16string(name)) << c.language;
  }
}

// Only 'A' to 'Z' fold, and the whole of both strings must match.
TEST(SameDescriptionTest, OnlyAsciiLettersFoldAndBothEndTogether) {
  const struct {
    std::u16string description;
    std::u16string name;
    bool same;
  } kCases[] = {
      {u"Microsoft Sam", u"Microsoft Sam", true},
      {u"Microsoft Sam", u"MICROSOFT sam", true},
      {u"British English", u"BRITISH english", true},
      {u"Voix fran\u00e7aise", u"voix fran\u00e7aise", true},
      // A capital C cedilla is not its small letter.
      {u"Voix fran\u00e7aise", u"VOIX FRAN\u00c7AISE", false},
      // The neighbours of the letters in the code table stay themselves.
      {u"@[", u"`{", false},
      {u"Microsoft Sam", u"Microsoft  Sam", false},
      {u"Microsoft Sam", u"Microsoft", false},
      {u"Microsoft", u"Microsoft Sam", false},
      {u"Microsoft Sam", u"Microsoft Samuel", false},
      {u"Microsoft Sam", u"Microsoft_Sam", false},
      {u"", u"", true},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.same, SameDescription(c.description.c_str(), c.name.c_str()))
        << '"' << std::string(c.name.begin(), c.name.end()) << '"';
  }
  EXPECT_FALSE(SameDescription(nullptr, u""));
}

TEST_F(VoiceTokenSearchTest, FirstMatchWinsAndLaterTokensAreNotRead) {
  platform_test::InstallVoices(
      {VoiceDescribed(u"Other"), VoiceDescribed(u"Twin"),
       VoiceDescribed(u"TWIN"), VoiceDescribed(u"Last")});
  EXPECT_EQ(u"Twin", Find(u"twin"));
  EXPECT_EQ(S_OK, status_);
  // Two tokens fetched, each read twice (no value for language 409, then
  // the default value); the third and fourth tokens are never looked at.
  EXPECT_EQ(2u, CallCount(FaultPoint::kNext));
  EXPECT_EQ(4u, reads_);
}

TEST_F(VoiceTokenSearchTest, NoMatchOrNoVoiceFindsNothingWithoutError) {
  EXPECT_EQ(std::nullopt, Find(u"Nobody"));
  EXPECT_EQ(S_OK, status_);
  EXPECT_EQ(nullptr, error_);
  platform_test::InstallVoices({});
  const unsigned fetched = CallCount(FaultPoint::kNext);
  EXPECT_EQ(std::nullopt, Find(u"Microsoft Sam"));
  EXPECT_EQ(S_OK, status_);
  EXPECT_EQ(fetched, CallCount(FaultPoint::kNext));
}

TEST_F(VoiceTokenSearchTest, DescriptionInTheUserLanguageComesFirst) {
  const struct {
    LANGID uiLanguage;
    LANGID defaultLanguage;
    std::u16string name;
    bool finds;
  } kCases[] = {
      {0x0407, 0x0409, u"Lokaler Name", true},
      {0x0407, 0x0409, u"Plain Name", false},
      {0x0409, 0x0407, u"Plain Name", true},
      {0x0409, 0x0407, u"Lokaler Name", false},
      // No interface language: the default language decides.
      {0x0000, 0x0407, u"Lokaler Name", true},
      // Digits above 9 are upper-case letters, without leading zeros.
      {0x0C0A, 0x0409, u"Nombre Local", true},
      {0x0C0A, 0x0409, u"Plain Name", false},
  };
  platform_test::InstallVoices(
      {VoiceDescribed(u"Other"),
       VoiceDescribed(u"Plain Name",
                      {{u"407", u"Lokaler Name"}, {u"C0A", u"Nombre Local"}})});
  for (const auto& c : kCases) {
    platform_test::SetUserLanguages(c.uiLanguage, c.defaultLanguage);
    const std::optional<std::u16string> found = Find(c.name);
    EXPECT_EQ(c.finds, found == u"Plain Name")
        << std::string(c.name.begin(), c.name.end()) << " with language "
        << c.uiLanguage;
  }
}

TEST_F(VoiceTokenSearchTest, OnlyNotFoundLeadsToTheDefaultDescription) {
  // The first read fails with another status: reported at once.
  InjectFault(FaultPoint::kGetStringValue, E_FAIL, 0, 1);
  EXPECT_EQ(std::nullopt, Find(u"Microsoft Sam"));
  EXPECT_EQ(E_FAIL, status_);
  EXPECT_STREQ("Error to get voice description", error_);
  EXPECT_EQ(1u, reads_);

  // Not found in the language: the default value matches.
  platform_test::ResetPlatform();
  platform_test::SetUserLanguages(0x0409, 0x0409);
  InjectFault(FaultPoint::kGetStringValue, SPERR_NOT_FOUND, 0, 1);
  EXPECT_EQ(u"Microsoft Sam", Find(u"Microsoft Sam"));
  EXPECT_EQ(2u, reads_);
}

// A token with neither value ends the search, even where a later one would
// match.
TEST_F(VoiceTokenSearchTest, VoiceWithoutAnyDescriptionEndsTheSearch) {
  platform_test::InstallVoices({VoiceDescribed(u"First"),
                                VoiceDescribed(std::nullopt),
                                VoiceDescribed(u"Microsoft Sam")});
  EXPECT_EQ(std::nullopt, Find(u"Microsoft Sam"));
  EXPECT_TRUE(FAILED(status_));
  EXPECT_STREQ("Error to get voice description", error_);
  EXPECT_EQ(2u, CallCount(FaultPoint::kNext));
}

TEST_F(VoiceTokenSearchTest, EachFailingStepAnswersItsStatusAndText) {
  for (const VoiceSearchFailure& c : kVoiceSearchFailures) {
    SCOPED_TRACE(c.text);
    platform_test::ResetPlatform();
    platform_test::SetUserLanguages(0x0409, 0x0409);
    InjectFault(c.point, c.status, c.skip);
    EXPECT_EQ(std::nullopt, Find(u"Deutsche Stimme"));
    EXPECT_EQ(c.status, status_);
    EXPECT_STREQ(c.text, error_);
  }
}

}  // namespace
}  // namespace engine_test
