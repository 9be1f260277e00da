// A JNIEnv test double for the speech request entry, for the native tests
// and the Windows test program alike. Its function table holds the five
// functions the entry may call (GetStringLength, GetStringChars,
// ReleaseStringChars, NewByteArray, SetByteArrayRegion); every other slot is
// null, so any other JNI call crashes the test.
#ifndef QUELMARA_TTS_TESTS_ENTRY_FAKEQUELMARAJNIENV_H_
#define QUELMARA_TTS_TESTS_ENTRY_FAKEQUELMARAJNIENV_H_

#include <jni.h>

#include <deque>
#include <string>
#include <vector>

class FakeQuelmaraJniEnv {
 public:
  // Units that follow the characters GetStringChars hands out, in place of
  // a terminator: a conversion that reads past the length picks them up.
  static constexpr jchar kGuardUnit = 'Z';
  static constexpr int kGuardUnits = 8;

  FakeQuelmaraJniEnv();
  ~FakeQuelmaraJniEnv();
  FakeQuelmaraJniEnv(const FakeQuelmaraJniEnv&) = delete;
  FakeQuelmaraJniEnv& operator=(const FakeQuelmaraJniEnv&) = delete;

  // The environment pointer to hand to the entry.
  JNIEnv* env() { return &m_env.env; }

  // A Java string holding `units`, valid as long as this double.
  jstring NewString(const std::u16string& units);

  // Makes GetStringChars answer null with an exception pending from the
  // `nth` call on (1 = the next call); 0 turns it off.
  void FailGetStringCharsFrom(int nth) { m_failCharsFrom = nth; }
  // Makes NewByteArray answer null with an OutOfMemoryError pending.
  void FailNewByteArray(bool fail) { m_failNewArray = fail; }
  // Forgets the pending exception.
  void ClearException() { m_exceptionPending = false; }

  // The content of an array made by NewByteArray.
  std::vector<jbyte> Bytes(jbyteArray array) const;

  int GetStringLengthCalls() const { return m_lengthCalls; }
  int GetStringCharsCalls() const { return m_charsCalls; }
  int ReleaseStringCharsCalls() const { return m_releaseCalls; }
  int NewByteArrayCalls() const { return m_newArrayCalls; }
  int SetByteArrayRegionCalls() const { return m_regionCalls; }
  // The length asked of the last NewByteArray.
  jsize LastNewArrayLength() const { return m_lastNewArrayLength; }
  // Characters handed out and not given back yet.
  int OutstandingChars() const { return static_cast<int>(m_lent.size()); }
  // True while an exception is pending.
  bool ExceptionPending() const { return m_exceptionPending; }
  // Calls against the JNI rules: any call with an exception pending, a
  // release of characters not handed out for that string, a null string or
  // array, a region outside its array.
  int Misuses() const { return m_misuses; }

 private:
  struct JavaString {
    std::vector<jchar> units;
  };
  struct ByteArray {
    std::vector<jbyte> bytes;
  };
  // The environment handed out, with the way back to its double.
  struct Env {
    JNIEnv env;  // first member: the JNIEnv* converts back to Env*
    FakeQuelmaraJniEnv* owner;
  };
  struct Loan {
    jstring str;
    jchar* chars;
  };

  static FakeQuelmaraJniEnv& From(JNIEnv* env);
  // Counts a misuse when an exception is pending; true when so.
  bool Misused();

  static jsize JNICALL GetStringLength(JNIEnv* env, jstring str);
  static const jchar* JNICALL GetStringChars(JNIEnv* env, jstring str,
                                             jboolean* isCopy);
  static void JNICALL ReleaseStringChars(JNIEnv* env, jstring str,
                                         const jchar* chars);
  static jbyteArray JNICALL NewByteArray(JNIEnv* env, jsize len);
  static void JNICALL SetByteArrayRegion(JNIEnv* env, jbyteArray array,
                                         jsize start, jsize len,
                                         const jbyte* buf);

  Env m_env;
  JNINativeInterface_ m_functions;  // the table m_env points to
  std::deque<JavaString> m_strings;
  std::deque<ByteArray> m_arrays;
  std::vector<Loan> m_lent;
  int m_failCharsFrom = 0;
  bool m_failNewArray = false;
  bool m_exceptionPending = false;
  int m_lengthCalls = 0;
  int m_charsCalls = 0;
  int m_releaseCalls = 0;
  int m_newArrayCalls = 0;
  int m_regionCalls = 0;
  jsize m_lastNewArrayLength = -1;
  int m_misuses = 0;
};

#endif  // QUELMARA_TTS_TESTS_ENTRY_FAKEQUELMARAJNIENV_H_
