// The JNI entry of Quelmara: every speech request of the Java class
// server.tts.Quelmara arrives here.
#include <jni.h>

#include <cstdlib>

#include "JavaString.h"
#include "SpeechEngine.h"

namespace {

// The one speech engine, built by the first request; null before.
CSpeechEngine* g_pEngine = nullptr;

// Runs from the library's exit list when the library is unloaded (or the
// process ends): destroys the engine.
void DestroyEngine() {
  delete g_pEngine;
  g_pEngine = nullptr;
}

// The engine, built on the first call and its destruction registered on the
// exit list. Throws when memory runs out while building it; the next
// request then tries again.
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

  CSpeechEngine& engine = Engine();
  // Only the low 8 bits count: 258 and -254 ask for MP3 as 2 does.
  engine.SetOutputFormat(static_cast<BYTE>(format & 0xFF));
  engine.SelectVoice(strVoice);

  BYTE* pData = nullptr;
  LONG nLength = 0;
  engine.Synthesize(strText, &pData, &nLength);
  if (pData == nullptr || nLength <= 0) return nullptr;

  jbyteArray result = env->NewByteArray(nLength);
  if (result == nullptr) return nullptr;  // OutOfMemoryError pending
  env->SetByteArrayRegion(result, 0, nLength,
                          reinterpret_cast<const jbyte*>(pData));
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
