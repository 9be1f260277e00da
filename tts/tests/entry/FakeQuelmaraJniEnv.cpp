/*
 * Lets native code run without a JVM: env() users call through a table of static callbacks that
 * work on the object owning that table. NewString and NewByteArray store their data in the object
 * and give out element addresses as handles, which Bytes and the callbacks cast back without any
 * check of their origin. Character buffers are tracked as loans from GetStringChars until the
 * matching release. An exception, once raised, makes the callbacks other than the release refuse
 * their work and count a misuse.
 */
#include "FakeQuelmaraJniEnv.h"

#include <cstring>

FakeQuelmaraJniEnv::FakeQuelmaraJniEnv() : m_env(), m_functions() {
  m_functions.GetStringLength = &FakeQuelmaraJniEnv::GetStringLength;
  m_functions.GetStringChars = &FakeQuelmaraJniEnv::GetStringChars;
  m_functions.ReleaseStringChars = &FakeQuelmaraJniEnv::ReleaseStringChars;
  m_functions.NewByteArray = &FakeQuelmaraJniEnv::NewByteArray;
  m_functions.SetByteArrayRegion = &FakeQuelmaraJniEnv::SetByteArrayRegion;
  m_env.env.functions = &m_functions;
  // The table's owner is this very address, so the object has to stay in place while its
  // environment is in use.
  m_env.owner = this;
}

FakeQuelmaraJniEnv::~FakeQuelmaraJniEnv() {
  for (const Loan& loan : m_lent) delete[] loan.chars;
}

jstring FakeQuelmaraJniEnv::NewString(const std::u16string& units) {
  // The handle points into m_strings, so the container must not move its elements when more
  // strings are added.
  m_strings.push_back(
      JavaString{std::vector<jchar>(units.begin(), units.end())});
  return reinterpret_cast<jstring>(&m_strings.back());
}

std::vector<jbyte> FakeQuelmaraJniEnv::Bytes(jbyteArray array) const {
  if (array == nullptr) return {};
  return reinterpret_cast<const ByteArray*>(array)->bytes;
}

FakeQuelmaraJniEnv& FakeQuelmaraJniEnv::From(JNIEnv* env) {
  return *reinterpret_cast<Env*>(env)->owner;
}

// Tells a callback to give up because an exception is pending, and counts that call as a misuse;
// callers add to their call counters first, so refused calls show there too.
bool FakeQuelmaraJniEnv::Misused() {
  if (!m_exceptionPending) return false;
  ++m_misuses;
  return true;
}

jsize JNICALL FakeQuelmaraJniEnv::GetStringLength(JNIEnv* env, jstring str) {
  FakeQuelmaraJniEnv& self = From(env);
  ++self.m_lengthCalls;
  if (self.Misused()) return 0;
  if (str == nullptr) {
    ++self.m_misuses;
    return 0;
  }
  return static_cast<jsize>(
      reinterpret_cast<const JavaString*>(str)->units.size());
}

const jchar* JNICALL FakeQuelmaraJniEnv::GetStringChars(JNIEnv* env,
                                                        jstring str,
                                                        jboolean* isCopy) {
  FakeQuelmaraJniEnv& self = From(env);
  ++self.m_charsCalls;
  if (self.Misused()) return nullptr;
  if (str == nullptr) {
    ++self.m_misuses;
    return nullptr;
  }
  if (self.m_failCharsFrom > 0 && self.m_charsCalls >= self.m_failCharsFrom) {
    self.m_exceptionPending = true;
    return nullptr;
  }
  // The units followed by guard units and no terminator, as a JVM may
  // hand them out.
  const std::vector<jchar>& units =
      reinterpret_cast<const JavaString*>(str)->units;
  // The buffer is always a fresh copy, so code that reads past the string's length meets guard
  // units rather than a terminating zero.
  jchar* chars = new jchar[units.size() + kGuardUnits];
  if (!units.empty()) {
    std::memcpy(chars, units.data(), units.size() * sizeof(jchar));
  }
  for (int i = 0; i < kGuardUnits; ++i) chars[units.size() + i] = kGuardUnit;
  self.m_lent.push_back(Loan{str, chars});
  if (isCopy != nullptr) *isCopy = JNI_TRUE;
  return chars;
}

void JNICALL FakeQuelmaraJniEnv::ReleaseStringChars(JNIEnv* env, jstring str,
                                                    const jchar* chars) {
  FakeQuelmaraJniEnv& self = From(env);
  ++self.m_releaseCalls;
  // Releasing is allowed with an exception pending.
  for (auto it = self.m_lent.begin(); it != self.m_lent.end(); ++it) {
    // String and pointer must both match. Fetching one string twice makes two loans, each needing
    // a release with its own pointer.
    if (it->str == str && it->chars == chars) {
      delete[] it->chars;
      self.m_lent.erase(it);
      return;
    }
  }
  // Reached for a second release of the same buffer, or for a pointer lent for another string.
  ++self.m_misuses;
}

jbyteArray JNICALL FakeQuelmaraJniEnv::NewByteArray(JNIEnv* env, jsize len) {
  FakeQuelmaraJniEnv& self = From(env);
  ++self.m_newArrayCalls;
  // Recorded before the checks, so the requested length can be read even when no array is made.
  self.m_lastNewArrayLength = len;
  if (self.Misused()) return nullptr;
  // A scripted failure or a negative length leaves an exception pending but is no misuse; length 0
  // gives a valid empty array.
  if (self.m_failNewArray || len < 0) {
    self.m_exceptionPending = true;
    return nullptr;
  }
  self.m_arrays.push_back(ByteArray{std::vector<jbyte>(len)});
  return reinterpret_cast<jbyteArray>(&self.m_arrays.back());
}

void JNICALL FakeQuelmaraJniEnv::SetByteArrayRegion(JNIEnv* env,
                                                    jbyteArray array,
                                                    jsize start, jsize len,
                                                    const jbyte* buf) {
  FakeQuelmaraJniEnv& self = From(env);
  ++self.m_regionCalls;
  if (self.Misused()) return;
  if (array == nullptr) {
    ++self.m_misuses;
    return;
  }
  std::vector<jbyte>& bytes = reinterpret_cast<ByteArray*>(array)->bytes;
  if (start < 0 || len < 0 ||
      static_cast<long long>(start) + len >
          static_cast<long long>(bytes.size())) {
    // Unlike a null array, a range outside the array also raises an exception, and nothing is
    // copied, not even the part that would fit.
    ++self.m_misuses;
    self.m_exceptionPending = true;
    return;
  }
  if (len > 0) std::memcpy(bytes.data() + start, buf, static_cast<size_t>(len));
}
