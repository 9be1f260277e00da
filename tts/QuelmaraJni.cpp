// The JNI entry of Quelmara: every speech request of the Java class
// server.tts.Quelmara arrives here.
//
// Requests never overlap inside the library: one lock is held for the whole
// request, from building the engine to the returned array, so concurrent
// callers are served one after another. The lock is set up while the
// library loads and never destroyed, so it serves the exit handler as well.
#include <jni.h>

#include <atomic>
#include <cstdlib>

#include "JavaString.h"
#include "RequestLock.h"
#include "SpeechEngine.h"

namespace {

// Serialises the requests and guards g_pEngine. Set up while the library
// loads.
CRequestLock g_requestLock;
// The one speech engine, built by the first request; null before.
CSpeechEngine* g_pEngine = nullptr;
// Set once the exit list has run: the engine is gone (or left to the end of
// the process), and every later request answers null.
std::atomic<bool> g_bClosed{false};
// Set while a request copies its answer into the Java array: past the
// engine's work, in calls of the JVM. A JVM that is exiting never returns
// from them.
std::atomic<bool> g_bCopyingAnswer{false};

// True while a request is copying its answer: the exit handler does not
// wait for it.
bool IsCopyingAnswer() { return g_bCopyingAnswer; }

// Runs from the library's exit list when the library is unloaded or the
// process ends. New requests answer null from now on; a request still in
// the engine on another thread is waited for (the synthesiser's own exit
// handler, which runs first, has made its speech fail). When it does not
// end in time, or is already past the engine, the engine is left to the end
// of the process rather than destroyed under it.
void DestroyEngine() {
  g_bClosed = true;
  if (!g_requestLock.EnterWithin(EXIT_WAIT_MILLISECONDS, IsCopyingAnswer))
    return;
  delete g_pEngine;
  g_pEngine = nullptr;
  g_requestLock.Leave();
}

// The engine, built on the first call and its destruction registered on the
// exit list. Throws when memory runs out while building it; the next
// request then tries again. REQUIRES: the request lock is held.
CSpeechEngine& Engine() {
  if (g_pEngine == nullptr) {
    g_pEngine = new CSpeechEngine();
    std::atexit(DestroyEngine);
  }
  return *g_pEngine;
}

// One speech request: the bytes of the WAV file or of the MP3 stream in a
// new Java array, or null when there are none or the JVM had no memory.
jbyteArray Speak(JNIEnv* env, jstring text, jint format, jstring voice) {
  CString strText;
  CString strVoice;
  // Without the characters the JVM has an exception pending, and no further
  // JNI call may be made.
  if (!JavaStringToAnsi(env, text, strText)) return nullptr;
  if (!JavaStringToAnsi(env, voice, strVoice)) return nullptr;

  jbyteArray result = nullptr;
  bool bSelectionFailed = false;
  CString strSelectionError;
  {
    CRequestGuard guard(g_requestLock);
    if (g_bClosed) return nullptr;
    CSpeechEngine& engine = Engine();
    // Only the low 8 bits count: 258 and -254 ask for MP3 as 2 does.
    engine.SetOutputFormat(static_cast<BYTE>(format & 0xFF));
    if (!engine.SelectVoice(strVoice)) {
      bSelectionFailed = true;
      strSelectionError = engine.GetErrorText();
    }

    BYTE* pData = nullptr;
    LONG nLength = 0;
    engine.Synthesize(strText, &pData, &nLength);
    if (pData != nullptr && nLength > 0) {
      g_bCopyingAnswer = true;
      result = env->NewByteArray(nLength);
      // Null: OutOfMemoryError pending, nothing to copy into.
      if (result != nullptr) {
        env->SetByteArrayRegion(result, 0, nLength,
                                reinterpret_cast<const jbyte*>(pData));
      }
      g_bCopyingAnswer = false;
    }
  }
  // The box waits for a click: shown once the lock is released, so that no
  // other request waits for that click too. The request was spoken in the
  // voice already in force.
  if (bSelectionFailed) AfxMessageBox(strSelectionError, MB_OK);
  return result;
}

}  // namespace

// The native method byte[] verlomi(String text, int format, String voice).
// The second argument (the class or the object) is never read, so the method
// may be static or not. No exception of the library reaches the JVM: any
// failure answers null.
extern "C" JNIEXPORT jbyteArray JNICALL Java_server_tts_Quelmara_verlomi(
    JNIEnv* env, jobject /*self*/, jstring text, jint format, jstring voice) {
  try {
    return Speak(env, text, format, voice);
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  return nullptr;
}
