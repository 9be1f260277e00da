// Voice selection on the stand-in speech platform: which installed voice a
// name selects once trimmed and converted, and what becomes of the voice
// and the error text when the search fails. The search itself is tested in
// VoiceTokenSearchTest; the message box that shows the text belongs to the
// request (entry tests).
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "VoiceSearchFailures.h"

namespace entry_test {
namespace {

using engine_test::Request;
using platform_test::CallCount;
using platform_test::FaultPoint;
using platform_test::InjectFault;
using platform_test::InstalledVoice;

class VoiceSelectionTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UseTestSystem();
  }

  // The host path and an English user interface, also after ResetPlatform.
  void UseTestSystem() {
    platform_test::SetModuleFileName(HostPath());
    platform_test::SetUserLanguages(0x0409, 0x0409);
  }

  // The default description of the voice last set on the engine's voice;
  // nullopt while it speaks with the voice it was created with.
  std::optional<std::u16string> Selected() {
    return platform_test::SelectedVoiceDescription(Peer().Voice());
  }

  // Expects that selecting `name` fails, storing `text` for the box that
  // the request shows afterwards.
  void ExpectFailure(CSpeechEngine& engine, const char* name,
                     const std::string& text) {
    EXPECT_FALSE(engine.SelectVoice(name)) << text;
    EXPECT_EQ(text, static_cast<LPCSTR>(engine.GetErrorText()));
  }
};

TEST_F(VoiceSelectionTest, NameSelectsTheVoiceWithThatDescription) {
  const std::u16string kSam = u"Microsoft Sam";
  const std::u16string kFrench = u"Voix fran\u00e7aise";
  const std::u16string kSentinel = u"Deutsche Stimme";
  const struct {
    const char* name;  // Windows-1252 bytes
    std::u16string selected;
  } kCases[] = {
      {"Microsoft Sam", kSam},
      {" \t microsoft sam\r\n", kSam},
      {"MICROSOFT SAM", kSam},
      {"", kSam},
      {" \t\n\v\f\r", kSam},
      {"voix fran\xE7"
       "aise",
       kFrench},
      // The no-break space is part of the name.
      {"Voix fran\xE7"
       "aise\xA0",
       kSentinel},
      {"\xA0Microsoft Sam", kSentinel},
      {"Microsoft", kSentinel},
  };
  CSpeechEngine& engine = NewEngine();
  for (const auto& c : kCases) {
    EXPECT_TRUE(engine.SelectVoice("Deutsche Stimme"));
    ASSERT_EQ(kSentinel, Selected());
    EXPECT_TRUE(engine.SelectVoice(c.name));
    EXPECT_EQ(c.selected, Selected()) << '"' << c.name << '"';
  }
  EXPECT_STREQ("", engine.GetErrorText());
}

TEST_F(VoiceSelectionTest, NoMatchIsNoErrorAndKeepsTheVoice) {
  CSpeechEngine& engine = NewEngine();
  EXPECT_TRUE(engine.SelectVoice("British English"));
  EXPECT_TRUE(engine.SelectVoice("Nobody"));
  EXPECT_EQ(u"British English", Selected());
  // Without a stock voice installed, the empty name selects nothing either.
  platform_test::InstallVoices({engine_test::VoiceDescribed(u"Only One")});
  EXPECT_TRUE(engine.SelectVoice("  "));
  EXPECT_EQ(u"British English", Selected());
  // Nor with no voice installed at all, where no token is fetched.
  platform_test::InstallVoices({});
  const unsigned fetched = CallCount(FaultPoint::kNext);
  EXPECT_TRUE(engine.SelectVoice("Microsoft Sam"));
  EXPECT_EQ(u"British English", Selected());
  EXPECT_EQ(fetched, CallCount(FaultPoint::kNext));
  EXPECT_STREQ("", engine.GetErrorText());
}

TEST_F(VoiceSelectionTest, EveryRequestReadsTheInstalledVoicesAnew) {
  CSpeechEngine& engine = NewEngine();
  EXPECT_TRUE(engine.SelectVoice("Neue Stimme"));
  EXPECT_EQ(std::nullopt, Selected());
  std::vector<InstalledVoice> voices = platform_test::BuiltInVoices();
  voices.push_back(engine_test::VoiceDescribed(u"Neue Stimme"));
  platform_test::InstallVoices(voices);
  EXPECT_TRUE(engine.SelectVoice("Neue Stimme"));
  EXPECT_EQ(u"Neue Stimme", Selected());
}

// Of two voices with the same description the first is set, once.
TEST_F(VoiceSelectionTest, FirstMatchIsSetOnTheVoice) {
  platform_test::InstallVoices({engine_test::VoiceDescribed(u"Other"),
                                engine_test::VoiceDescribed(u"Twin"),
                                engine_test::VoiceDescribed(u"TWIN")});
  CSpeechEngine& engine = NewEngine();
  EXPECT_TRUE(engine.SelectVoice("twin"));
  EXPECT_EQ(u"Twin", Selected());
  EXPECT_EQ(1u, CallCount(FaultPoint::kSetVoice));
}

TEST_F(VoiceSelectionTest, EachFailureStoresItsTextAndTheRequestGoesOn) {
  // Every failing step of the search, and setting the voice that matched.
  std::vector<engine_test::VoiceSearchFailure> cases(
      std::begin(engine_test::kVoiceSearchFailures),
      std::end(engine_test::kVoiceSearchFailures));
  cases.push_back({FaultPoint::kSetVoice, E_FAIL, 0, "Error to set voice"});
  for (const engine_test::VoiceSearchFailure& c : cases) {
    SCOPED_TRACE(c.text);
    platform_test::ResetPlatform();
    UseTestSystem();
    CSpeechEngine& engine = NewEngine();
    EXPECT_TRUE(engine.SelectVoice("British English"));

    InjectFault(c.point, c.status, c.skip);
    ExpectFailure(engine, "Deutsche Stimme", c.text);
    EXPECT_EQ(u"British English", Selected());
    // The request still speaks, in the voice already in force.
    const engine_test::Answer answer = Request(engine, "hello", FORMAT_WAV);
    EXPECT_TRUE(answer.ok);
    EXPECT_GT(answer.length, 46);

    // A later successful search leaves the text and shows nothing.
    platform_test::ResetPlatform();
    UseTestSystem();
    EXPECT_TRUE(engine.SelectVoice("Deutsche Stimme"));
    EXPECT_EQ(u"Deutsche Stimme", Selected());
    EXPECT_STREQ(c.text, engine.GetErrorText());
  }
}

// Without a voice object nothing is called on it: the search runs, and a
// match has nothing to be set on.
TEST_F(VoiceSelectionTest, WithoutAVoiceObjectNothingIsSet) {
  InjectFault(FaultPoint::kCreateVoice, E_FAIL);
  CSpeechEngine& engine = NewEngine();
  ASSERT_EQ(nullptr, Peer().Voice());
  EXPECT_TRUE(engine.SelectVoice(""));
  EXPECT_TRUE(engine.SelectVoice("British English"));
  EXPECT_GT(CallCount(FaultPoint::kGetStringValue), 0u);
  EXPECT_EQ(0u, CallCount(FaultPoint::kSetVoice));
  EXPECT_FALSE(Request(engine, "hello", FORMAT_WAV).ok);
}

// Without COM on the thread the category cannot be created: that failure
// is reported like any other, and still nothing is called on the missing
// voice.
TEST_F(VoiceSelectionTest, WithoutComTheSearchFailsToEnumerate) {
  InjectFault(FaultPoint::kCoInitialize, RPC_E_CHANGED_MODE);
  CSpeechEngine& engine = NewEngine();
  ASSERT_EQ(nullptr, Peer().Voice());
  ExpectFailure(engine, "Microsoft Sam", "Error to enumerate voices");
  EXPECT_EQ(0u, CallCount(FaultPoint::kSetVoice));
}

}  // namespace
}  // namespace entry_test
