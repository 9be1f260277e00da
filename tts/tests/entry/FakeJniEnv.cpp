/*
 * Plays the JVM's side of a JNI environment: the constructor fills a function table with static
 * callbacks, and each callback finds its object again through From(). Strings and byte arrays live
 * inside the object, and their handles are the addresses of those records. The callbacks count
 * their calls, and two of them can be scripted to fail with a pending exception. Misuse, such as a
 * call made while an exception is pending, is counted instead of stopping the run.
 */
#include "FakeJniEnv.h"

#include <cstring>

// Both members start zeroed, so a JNI function not assigned here stays a null pointer, and calling
// it crashes.
FakeJniEnv::FakeJniEnv() : m_env(), m_functions() {
  m_functions.GetStringLength = &FakeJniEnv::GetStringLength;
  m_functions.GetStringChars = &FakeJniEnv::GetStringChars;
  m_functions.ReleaseStringChars = &FakeJniEnv::ReleaseStringChars;
  m_functions.NewByteArray = &FakeJniEnv::NewByteArray;
  m_functions.SetByteArrayRegion = &FakeJniEnv::SetByteArrayRegion;
  m_env.env.functions = &m_functions;
  m_env.owner = this;
}

FakeJniEnv::~FakeJniEnv() {
  // Frees the buffers that were never handed back; they are not added to the misuse count.
  for (const Loan& loan : m_lent) delete[] loan.chars;
}

jstring FakeJniEnv::NewString(const std::u16string& units) {
  m_strings.push_back(JavaString{std::vector<jchar>(units.begin(), units.end())});
  return reinterpret_cast<jstring>(&m_strings.back());
}

std::vector<jbyte> FakeJniEnv::Bytes(jbyteArray array) const {
  if (array == nullptr) return {};
  return reinterpret_cast<const ByteArray*>(array)->bytes;
}

// Relies on the JNIEnv lying at the very start of Env, so that the pointer given to callers is
// also the address of the Env holding the owner.
FakeJniEnv& FakeJniEnv::From(JNIEnv* env) {
  return *reinterpret_cast<Env*>(env)->owner;
}

bool FakeJniEnv::Misused() {
  if (!m_exceptionPending) return false;
  ++m_misuses;
  return true;
}

jsize JNICALL FakeJniEnv::GetStringLength(JNIEnv* env, jstring str) {
  FakeJniEnv& self = From(env);
  ++self.m_lengthCalls;
  if (self.Misused()) return 0;
  if (str == nullptr) {
    ++self.m_misuses;
    return 0;
  }
  return static_cast<jsize>(
      reinterpret_cast<const JavaString*>(str)->units.size());
}

const jchar* JNICALL FakeJniEnv::GetStringChars(JNIEnv* env, jstring str,
                                                jboolean* isCopy) {
  FakeJniEnv& self = From(env);
  ++self.m_charsCalls;
  if (self.Misused()) return nullptr;
  if (str == nullptr) {
    ++self.m_misuses;
    return nullptr;
  }
  // Counts from 1, refused calls included: with 2, the first call is served, and the second and
  // later ones fail.
  if (self.m_failCharsFrom > 0 && self.m_charsCalls >= self.m_failCharsFrom) {
    self.m_exceptionPending = true;
    return nullptr;
  }
  // The units followed by guard units and no terminator, as a JVM may
  // hand them out.
  const std::vector<jchar>& units =
      reinterpret_cast<const JavaString*>(str)->units;
  jchar* chars = new jchar[units.size() + kGuardUnits];
  if (!units.empty()) {
    std::memcpy(chars, units.data(), units.size() * sizeof(jchar));
  }
  for (int i = 0; i < kGuardUnits; ++i) chars[units.size() + i] = kGuardUnit;
  self.m_lent.push_back(Loan{str, chars});
  if (isCopy != nullptr) *isCopy = JNI_TRUE;
  return chars;
}

void JNICALL FakeJniEnv::ReleaseStringChars(JNIEnv* env, jstring str,
                                            const jchar* chars) {
  FakeJniEnv& self = From(env);
  ++self.m_releaseCalls;
  // Releasing is allowed with an exception pending.
  for (auto it = self.m_lent.begin(); it != self.m_lent.end(); ++it) {
    if (it->str == str && it->chars == chars) {
      delete[] it->chars;
      self.m_lent.erase(it);
      return;
    }
  }
  ++self.m_misuses;
}

jbyteArray JNICALL FakeJniEnv::NewByteArray(JNIEnv* env, jsize len) {
  FakeJniEnv& self = From(env);
  ++self.m_newArrayCalls;
  self.m_lastNewArrayLength = len;
  if (self.Misused()) return nullptr;
  if (self.m_failNewArray || len < 0) {
    self.m_exceptionPending = true;
    return nullptr;
  }
  self.m_arrays.push_back(ByteArray{std::vector<jbyte>(len)});
  return reinterpret_cast<jbyteArray>(&self.m_arrays.back());
}

void JNICALL FakeJniEnv::SetByteArrayRegion(JNIEnv* env, jbyteArray array,
                                            jsize start, jsize len,
                                            const jbyte* buf) {
  FakeJniEnv& self = From(env);
  ++self.m_regionCalls;
  if (self.Misused()) return;
  if (array == nullptr) {
    ++self.m_misuses;
    return;
  }
  std::vector<jbyte>& bytes = reinterpret_cast<ByteArray*>(array)->bytes;
  // The sum is taken in 64 bits because start + len can overflow a jsize. For 8 bytes, start 4
  // with len 5 gives 9 and is refused, while start 8 with len 0 passes.
  if (start < 0 || len < 0 ||
      static_cast<long long>(start) + len >
          static_cast<long long>(bytes.size())) {
    ++self.m_misuses;
    self.m_exceptionPending = true;
    return;
  }
  if (len > 0) std::memcpy(bytes.data() + start, buf, static_cast<size_t>(len));
}
