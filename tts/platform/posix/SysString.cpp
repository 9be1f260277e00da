/*
 * Builds each BSTR as one malloc block of byte-length prefix, text and terminator, and hands out a
 * pointer just past the prefix. Freeing and measuring step back over that prefix, so both need a
 * pointer that came from the allocators here.
 */
#include "SysString.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const size_t kPrefixBytes = sizeof(std::uint32_t);  // the byte-length prefix

std::uint32_t* PrefixOf(BSTR text) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(text) -
                                          kPrefixBytes);
}

}  // namespace

BSTR WINAPI SysAllocStringLen(const OLECHAR* text, UINT length) {
  // The prefix, the text and the terminator must all be countable in 32 bits.
  const std::uint64_t textBytes = std::uint64_t{length} * sizeof(OLECHAR);
  // With 2-byte units the longest accepted length is 2147483644: 4294967288 text bytes plus 6 make
  // 4294967294. One unit more exceeds the limit.
  if (textBytes + kPrefixBytes + sizeof(OLECHAR) > UINT32_MAX) return nullptr;
  char* block = static_cast<char*>(
      std::malloc(kPrefixBytes + textBytes + sizeof(OLECHAR)));
  if (block == nullptr) return nullptr;
  const std::uint32_t prefix = static_cast<std::uint32_t>(textBytes);
  std::memcpy(block, &prefix, kPrefixBytes);
  BSTR result = reinterpret_cast<BSTR>(block + kPrefixBytes);
  if (text != nullptr) {
    std::memcpy(result, text, textBytes);
  } else {
    std::memset(result, 0, textBytes);
  }
  result[length] = 0;
  return result;
}

BSTR WINAPI SysAllocString(const OLECHAR* text) {
  if (text == nullptr) return nullptr;
  UINT length = 0;
  while (text[length] != 0) ++length;
  return SysAllocStringLen(text, length);
}

void WINAPI SysFreeString(BSTR text) {
  if (text != nullptr) std::free(PrefixOf(text));
}

UINT WINAPI SysStringLen(BSTR text) {
  if (text == nullptr) return 0;
  std::uint32_t bytes;
  std::memcpy(&bytes, PrefixOf(text), sizeof bytes);
  // The prefix counts bytes, so 6 means 3 units; embedded zeros count too, as no terminator is
  // sought.
  return bytes / sizeof(OLECHAR);
}
