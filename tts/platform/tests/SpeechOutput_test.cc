// Speaking into a WAVE file, and the installed voices.
#include <cmath>
#include <sys/stat.h>

#include <cstring>

#include "SpeechTestSupport.h"

namespace {

using speech_test::ReadFile;
using speech_test::SpeechTest;
using speech_test::Wide;

// Speaks text into 8 kHz, 16-bit mono WAVE files through the COM speech objects, checks the bytes
// that arrive, and checks what the voice tokens report about themselves. SpeakToFile writes
// wavePath_ anew each time, so a test has to read one result with ReadFile before it speaks the
// next. The helpers then work on those bytes and count on the samples starting at offset 46. After
// each test the fixture compares the live COM objects and task memory blocks with those before it,
// so strings from GetStringValue are freed and raw token pointers released.
DWORD Dword(const std::vector<unsigned char>& bytes, size_t at) {
  // The lowest byte comes first: 0x40, 0x1F, 0, 0 gives 64 + 31 * 256 = 8000. The top byte is
  // widened to DWORD before its shift, because shifting it as an int could reach the sign bit.
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (DWORD(bytes[at + 3]) << 24);
}

// Root mean square of the 16-bit samples after the 46-byte header.
double Rms(const std::vector<unsigned char>& file) {
  double sum = 0;
  size_t count = 0;
  // A trailing odd byte is not read as half a sample, and a file with the header alone leaves
  // count at 0, for which the result is 0.
  for (size_t at = 46; at + 1 < file.size(); at += 2, ++count) {
    // The cast restores the sign: bytes 0xFF, 0xFF combine to 65535 and become -1.
    const auto sample =
        static_cast<std::int16_t>(file[at] | (file[at + 1] << 8));
    sum += double(sample) * sample;
  }
  return count == 0 ? 0 : std::sqrt(sum / count);
}

// Length of the longest run of 0.1-second windows whose RMS is below 100.
double LongestQuietSeconds(const std::vector<unsigned char>& file) {
  const size_t kWindow = 800;  // samples in 0.1 s at 8 kHz
  size_t run = 0;
  size_t longest = 0;
  // Windows do not overlap, and a tail shorter than 0.1 s is left out.
  for (size_t start = 46; start + 2 * kWindow <= file.size();
       start += 2 * kWindow) {
    double sum = 0;
    for (size_t i = 0; i < kWindow; ++i) {
      const auto sample = static_cast<std::int16_t>(
          file[start + 2 * i] | (file[start + 2 * i + 1] << 8));
      sum += double(sample) * sample;
    }
    // One loud window ends the run: quiet, quiet, loud, quiet counts 1, 2, 0, 1 and gives 0.2 s. A
    // pause need not start on a window's edge, so three silent seconds may fill only 29 whole
    // windows.
    run = std::sqrt(sum / kWindow) < 100.0 ? run + 1 : 0;
    if (run > longest) longest = run;
  }
  return longest * 0.1;
}

// Checks the 46-byte header of an 8 kHz, 16-bit mono file of `file.size()`
// bytes.
void ExpectWaveHeader(const std::vector<unsigned char>& file) {
  // Stops this helper before the reads below could pass the end of a short file; the calling test
  // itself goes on.
  ASSERT_GE(file.size(), 46u);
  // Covers offsets 0 to 37. The zeros at 4 to 7 stand where the RIFF size goes, which depends on
  // the file and is checked by itself below.
  const unsigned char expected[38] = {
      'R',  'I',  'F', 'F', 0,   0,   0,  0, 'W', 'A',
      'V',  'E',  'f', 'm', 't', ' ', 18, 0, 0,   0,  // format chunk size
      1,    0,    1,   0,                             // PCM, mono
      0x40, 0x1F, 0,   0,                             // 8000 Hz
      0x80, 0x3E, 0,   0,                             // 16000 bytes per second
      2,    0,    16,  0,   0,   0};  // block 2, 16 bits, cbSize 0
  EXPECT_EQ(0, std::memcmp(file.data(), expected, 4));
  EXPECT_EQ(0, std::memcmp(file.data() + 8, expected + 8, 30));
  EXPECT_EQ(0, std::memcmp(file.data() + 38, "data", 4));
  // The RIFF size leaves out the first 8 bytes and the data size the whole header, so a file
  // without samples holds 38 and 0 here.
  EXPECT_EQ(file.size() - 8, Dword(file, 4));
  EXPECT_EQ(file.size() - 46, Dword(file, 42));
}

TEST_F(SpeechTest, SpokenFileHoldsSpeechOfPlausibleLength) {
  CComPtr<ISpVoice> voice;
  ASSERT_EQ(S_OK, voice.CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL));
  ASSERT_EQ(S_OK, SpeakToFile(voice, u"Hello world. This is a speech test."));
  const std::vector<unsigned char> file = ReadFile(wavePath_);
  ExpectWaveHeader(file);
  const double seconds = (file.size() - 46) / 16000.0;
  EXPECT_GT(seconds, 1.0);
  EXPECT_LT(seconds, 8.0);
  EXPECT_GT(Rms(file), 300.0);

  // An empty text gives the header alone.
  ASSERT_EQ(S_OK, SpeakToFile(voice, u""));
  const std::vector<unsigned char> empty = ReadFile(wavePath_);
  ExpectWaveHeader(empty);
  EXPECT_EQ(46u, empty.size());
}

TEST_F(SpeechTest, MarkupIsSpokenAsWritten) {
  CComPtr<ISpVoice> voice;
  ASSERT_EQ(S_OK, voice.CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL));
  ASSERT_EQ(S_OK, SpeakToFile(voice, u"yes"));
  const size_t plain = ReadFile(wavePath_).size() - 46;
  // SpeakToFile passes SPF_IS_NOT_XML, so the tags are ordinary text to the voice.
  ASSERT_EQ(S_OK,
            SpeakToFile(voice, u"<speak><break time=\"3s\"/>yes</speak>"));
  const std::vector<unsigned char> marked = ReadFile(wavePath_);
  ExpectWaveHeader(marked);
  // Obeyed, the markup would give "yes" after three silent seconds; read
  // out, it gives a much longer stretch of speech without such a pause.
  EXPECT_GT(marked.size() - 46, 2 * plain);
  EXPECT_LT(LongestQuietSeconds(marked), 1.0);
}

TEST_F(SpeechTest, InstalledVoicesAndTheirValues) {
  CComPtr<IEnumSpObjectTokens> tokens;
  ASSERT_EQ(S_OK, speech_test::EnumVoiceTokens(&tokens));
  ULONG count = 0;
  ASSERT_EQ(S_OK, tokens->GetCount(&count));
  EXPECT_GE(count, 3u);

  CComPtr<ISpObjectToken> sam;
  ASSERT_EQ(S_OK, tokens->Next(1, &sam, nullptr));
  LPWSTR value = nullptr;
  // A null name asks for the token's default value, its description; a name such as "409" is a
  // language identifier in hexadecimal.
  ASSERT_EQ(S_OK, sam->GetStringValue(nullptr, &value));
  EXPECT_EQ(std::u16string(u"Microsoft Sam"), value);
  CoTaskMemFree(value);
  ASSERT_EQ(S_OK, sam->GetStringValue(u"409", &value));
  EXPECT_EQ(std::u16string(u"Microsoft Sam"), value);
  CoTaskMemFree(value);
  // Starts as a non-null pointer so that the check below proves the failing call stored null.
  value = reinterpret_cast<LPWSTR>(1);
  EXPECT_EQ(SPERR_NOT_FOUND, sam->GetStringValue(u"40C", &value));
  EXPECT_EQ(nullptr, value);

  // Without an interface language the default locale's counts.
  platform_test::SetUserLanguages(LANGID(0), LANGID(0x0409));
  EXPECT_EQ(0x0409, SpGetUserDefaultUILanguage());
  // The German voice has a German description and none in en-US.
  CComPtr<ISpObjectToken> token;
  // Starts at 1 because Sam's token was already fetched. The token of the previous round is
  // released before Next overwrites the pointer, or its reference would be lost.
  for (ULONG i = 1; i < count; ++i) {
    token.Release();
    ASSERT_EQ(S_OK, tokens->Next(1, &token, nullptr));
    ASSERT_EQ(S_OK, token->GetStringValue(nullptr, &value));
    const std::u16string description = value;
    CoTaskMemFree(value);
    // Leaves the loop with the German token still held, and only after the description's memory
    // has been freed.
    if (description == u"Deutsche Stimme") break;
  }
  EXPECT_EQ(S_OK, token->GetStringValue(u"407", &value));
  CoTaskMemFree(value);
  EXPECT_EQ(SPERR_NOT_FOUND, token->GetStringValue(u"409", &value));

  // Past the end: S_FALSE and nothing fetched.
  ULONG fetched = 1;
  ISpObjectToken* rest[8] = {};
  while (tokens->Next(8, rest, &fetched) == S_OK) {
    for (ULONG i = 0; i < fetched; ++i) rest[i]->Release();
  }
  // A batch that is not full ends the loop but still hands over references. With 10 tokens left,
  // the loop releases 8 and this line the other 2.
  for (ULONG i = 0; i < fetched; ++i) rest[i]->Release();
  EXPECT_EQ(S_FALSE, tokens->Next(1, rest, &fetched));
  EXPECT_EQ(0u, fetched);
}

TEST_F(SpeechTest, SelectedVoiceSpeaksAndTestVoicesReplaceTheRegistry) {
  platform_test::InstallVoices(
      {{u"Only Voice", {}, "en-gb"}, {std::nullopt, {}, "de"}});
  CComPtr<IEnumSpObjectTokens> tokens;
  ASSERT_EQ(S_OK, speech_test::EnumVoiceTokens(&tokens));
  ULONG count = 0;
  ASSERT_EQ(S_OK, tokens->GetCount(&count));
  ASSERT_EQ(2u, count);
  CComPtr<ISpObjectToken> first;
  CComPtr<ISpObjectToken> second;
  ASSERT_EQ(S_OK, tokens->Next(1, &first, nullptr));
  ASSERT_EQ(S_OK, tokens->Next(1, &second, nullptr));
  LPWSTR value = nullptr;
  // The second voice was installed without a description, so it has no default value to return.
  EXPECT_EQ(SPERR_NOT_FOUND, second->GetStringValue(nullptr, &value));

  CComPtr<ISpVoice> voice;
  ASSERT_EQ(S_OK, voice.CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL));
  EXPECT_FALSE(platform_test::SelectedVoiceDescription(voice));
  ASSERT_EQ(S_OK, voice->SetVoice(second));
  // The later choice replaces the earlier one, which the description below confirms.
  ASSERT_EQ(S_OK, voice->SetVoice(first));
  // Drops the test's own references first, so the voice has to manage with what it kept of the
  // token.
  first.Release();
  second.Release();
  tokens.Release();
  EXPECT_EQ(std::u16string(u"Only Voice"),
            platform_test::SelectedVoiceDescription(voice).value_or(u""));
  ASSERT_EQ(S_OK, SpeakToFile(voice, u"Good morning"));
  EXPECT_GT(Rms(ReadFile(wavePath_)), 300.0);
}

TEST_F(SpeechTest, EveryBuiltInVoiceSpeaks) {
  CComPtr<ISpVoice> voice;
  ASSERT_EQ(S_OK, voice.CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL));
  CComPtr<IEnumSpObjectTokens> tokens;
  ASSERT_EQ(S_OK, speech_test::EnumVoiceTokens(&tokens));
  ULONG count = 0;
  ASSERT_EQ(S_OK, tokens->GetCount(&count));
  // Also makes sure the loop below reaches each built-in voice, not just a part of them.
  ASSERT_EQ(platform_test::BuiltInVoices().size(), count);
  for (ULONG i = 0; i < count; ++i) {
    CComPtr<ISpObjectToken> token;
    ASSERT_EQ(S_OK, tokens->Next(1, &token, nullptr));
    ASSERT_EQ(S_OK, voice->SetVoice(token));
    ASSERT_EQ(S_OK, SpeakToFile(voice, u"one two three"));
    EXPECT_GT(Rms(ReadFile(wavePath_)), 300.0) << "voice " << i;
  }
}

}  // namespace

namespace {

TEST_F(SpeechTest, BoundPathIsTheAnsiPathItWasWidenedFrom) {
  // A directory whose name is not ASCII: its bytes are the ANSI path.
  const std::string directory = ::testing::TempDir() +
                                "qm_d\xC3\xA9j\xC3\xA0_" +
                                std::to_string(getpid());
  ASSERT_EQ(0, mkdir(directory.c_str(), 0700));
  const std::string ansiPath = directory + "/Temp.wav";
  WCHAR widePath[MAX_PATH];
  // The length -1 converts up to and including the final zero, so widePath is terminated; a result
  // of 0 means failure.
  ASSERT_GT(
      MultiByteToWideChar(CP_ACP, 0, ansiPath.c_str(), -1, widePath, MAX_PATH),
      0);
  CComPtr<ISpStream> stream;
  ASSERT_EQ(S_OK, stream.CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL));
  CSpStreamFormat format;
  ASSERT_EQ(S_OK, format.AssignFormat(SPSF_8kHz16BitMono));
  EXPECT_EQ(S_OK,
            stream->BindToFile(widePath, SPFM_CREATE_ALWAYS, &format.FormatId(),
                               format.WaveFormatExPtr(), SPFEI_ALL_EVENTS));
  // Lets go of the stream before the file is read and removed.
  stream.Release();
  // ReadFile gives no bytes for a missing file, so 46 shows that the file was created under
  // exactly the original byte path.
  EXPECT_EQ(46u, ReadFile(ansiPath).size());
  // The file goes first, since rmdir removes only an empty directory.
  std::remove(ansiPath.c_str());
  rmdir(directory.c_str());
}

}  // namespace
