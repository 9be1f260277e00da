// Built for Windows and run under Wine: writes what the system's
// conversions of code page 1252 answer, for the conformance test of the
// POSIX code page (CodePageConformanceTest.cpp).
//
//   codepage_dump.exe OUTFILE
//
// OUTFILE receives 65,536 bytes, the byte that WideCharToMultiByte (code
// page 1252, no flags, no default character of its own) makes of each
// UTF-16 unit 0x0000 to 0xFFFF alone, then 256 UTF-16 units, little-endian,
// that MultiByteToWideChar (no flags) makes of each byte 0x00 to 0xFF.
// Exits non-zero when a conversion does not give exactly one unit.
#include <windows.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: codepage_dump OUTFILE\n");
    return 2;
  }
  std::vector<unsigned char> dump;
  dump.reserve(65536 + 512);
  for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
    const WCHAR wide = static_cast<WCHAR>(unit);
    char narrow = 0;
    if (WideCharToMultiByte(1252, 0, &wide, 1, &narrow, 1, nullptr, nullptr) !=
        1) {
      std::fprintf(stderr, "U+%04X does not narrow to one byte\n", unit);
      return 1;
    }
    dump.push_back(static_cast<unsigned char>(narrow));
  }
  for (unsigned byte = 0; byte <= 0xFF; ++byte) {
    const char narrow = static_cast<char>(byte);
    WCHAR wide = 0;
    if (MultiByteToWideChar(1252, 0, &narrow, 1, &wide, 1) != 1) {
      std::fprintf(stderr, "byte 0x%02X does not widen to one unit\n", byte);
      return 1;
    }
    dump.push_back(static_cast<unsigned char>(wide & 0xFF));
    dump.push_back(static_cast<unsigned char>(wide >> 8));
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  const bool written =
      std::fwrite(dump.data(), 1, dump.size(), out) == dump.size();
  return std::fclose(out) == 0 && written ? 0 : 1;
}
