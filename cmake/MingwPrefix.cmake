# The target triplet of Debian's mingw-w64 tools for 32-bit x86 Windows, the
# prefix of their program names.
set(KQ_MINGW_PREFIX i686-w64-mingw32)
