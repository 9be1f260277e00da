// What the test programs know of the speech test server: the fault control
// it exports and the synthetic speech it writes (SpeechTone.h), so that a
// test can compute the length, the speaker and the text of every WAV file
// the server speaks, and make any platform call of the engine fail.
//
// The server speaks as the speech platform does: Speak with SPF_ASYNC
// returns at once and the text is spoken on a thread of its own, which
// starts only some time later unless WaitUntilDone is waiting for it; only
// WaitUntilDone guarantees that everything is spoken. Without
// SPF_IS_NOT_XML a text that starts with '<' (and any text with
// SPF_IS_XML) is read as markup: its tags are not spoken. The file stream
// completes and closes its file when its last reference is released, and
// holds it open for writing, readable by others, until then.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SPEECHSERVERCONTROL_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SPEECHSERVERCONTROL_H_

#include <windows.h>

#include "SpeechTone.h"

// File name of the server DLL, found beside the test programs.
#define SPEECH_SERVER_DLL "quelmara_speech_server.dll"

// The server's calls that a test can make fail, in the order the engine
// meets them in a request.
enum SpeechServerCall {
  SPEECH_CALL_SET_ID,             // ISpObjectTokenCategory::SetId
  SPEECH_CALL_ENUM_TOKENS,        // ISpObjectTokenCategory::EnumTokens
  SPEECH_CALL_GET_COUNT,          // IEnumSpObjectTokens::GetCount
  SPEECH_CALL_NEXT,               // IEnumSpObjectTokens::Next
  SPEECH_CALL_GET_STRING_VALUE,   // ISpObjectToken::GetStringValue
  SPEECH_CALL_SET_VOICE,          // ISpVoice::SetVoice
  SPEECH_CALL_GET_OUTPUT_STREAM,  // ISpVoice::GetOutputStream
  SPEECH_CALL_GET_FORMAT,         // ISpStreamFormat::GetFormat, any stream
  SPEECH_CALL_CREATE_STREAM,      // creating an SpStream (the class factory)
  SPEECH_CALL_BIND_TO_FILE,       // ISpStream::BindToFile
  SPEECH_CALL_SET_OUTPUT,         // ISpVoice::SetOutput, to any output
  SPEECH_CALL_SPEAK,              // ISpVoice::Speak: nothing is spoken
  SPEECH_CALL_WAIT_UNTIL_DONE,    // ISpVoice::WaitUntilDone: after waiting
  SPEECH_CALL_COUNT               // the number of calls above
};

// `times` for a fault that lasts until it is ended.
const ULONG SPEECH_FAULT_EVER = 0xFFFFFFFFu;

// Exported fault control: from now on call `call` works `skip` times, then
// answers `hr` in place of its work `times` times, then works again. A
// later control of the same call replaces the earlier one; `hr` S_OK (or
// `times` 0) ends the fault. A success other than S_OK is answered only by
// GetOutputStream (in place of its work); the other calls then work as
// usual. Any thread may call it.
#define SPEECH_SERVER_FAIL "SpeechServerFail"
typedef void(WINAPI* PFN_SpeechServerFail)(int call, HRESULT hr, ULONG skip,
                                           ULONG times);

// The speech's shape, named without its namespace on the Windows side.
using speech_tone::kLeadInSamples;
using speech_tone::kSamplesPerUnit;
using speech_tone::kVoiceCount;
using speech_tone::SpeechSamples;
using speech_tone::VoicePeak;

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SPEECHSERVERCONTROL_H_
