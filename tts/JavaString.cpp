#include "JavaString.h"

#include <vector>

namespace {

// Gives the characters of a Java string back to the JVM when it goes out of
// scope, also when the conversion throws.
class CStringCharsGuard {
 public:
  CStringCharsGuard(JNIEnv* env, jstring str, const jchar* pChars)
      : m_env(env), m_str(str), m_pChars(pChars) {}
  ~CStringCharsGuard() { m_env->ReleaseStringChars(m_str, m_pChars); }
  CStringCharsGuard(const CStringCharsGuard&) = delete;
  CStringCharsGuard& operator=(const CStringCharsGuard&) = delete;

 private:
  JNIEnv* m_env;
  jstring m_str;
  const jchar* m_pChars;
};

}  // namespace

bool JavaStringToAnsi(JNIEnv* env, jstring str, CString& strTarget) {
  if (str == nullptr) return true;
  const jsize nLength = env->GetStringLength(str);
  const jchar* pChars = env->GetStringChars(str, nullptr);
  if (pChars == nullptr) return false;
  CStringCharsGuard guard(env, str, pChars);

  // The JVM promises no terminator after the characters: copy at most the
  // string's length, up to the first U+0000, and terminate the copy.
  jsize nUnits = 0;
  while (nUnits < nLength && pChars[nUnits] != 0) ++nUnits;
  std::vector<WCHAR> text(static_cast<size_t>(nUnits) + 1, 0);
  for (jsize i = 0; i < nUnits; ++i) text[i] = static_cast<WCHAR>(pChars[i]);

  // The class library sizes the 8-bit string by the conversion itself, so
  // no code page (UTF-8 included) can overflow it.
  strTarget = text.data();
  return true;
}
