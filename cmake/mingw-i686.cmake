# Cross toolchain: 32-bit x86 Windows with Debian's mingw-w64 i686 compilers.
# CMAKE_SYSTEM_PROCESSOR i686 makes cmake/FloatingPoint.cmake select SSE2
# arithmetic in place of the x87 unit.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

include(${CMAKE_CURRENT_LIST_DIR}/MingwPrefix.cmake)
set(CMAKE_C_COMPILER ${KQ_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${KQ_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${KQ_MINGW_PREFIX}-windres)

# Windows XP (0x0501) is the oldest system the DLLs run on. Every source of
# this build, the DLLs' and their test programs', sees the Windows headers
# of that version: a call that a later Windows brought in is not declared
# and does not compile. The DLLs' import tables are pinned by their tests.
set(KQ_WINDOWS_VERSION 0x0501)
foreach(language C CXX RC)
  string(APPEND CMAKE_${language}_FLAGS_INIT
         " -D_WIN32_WINNT=${KQ_WINDOWS_VERSION} -DWINVER=${KQ_WINDOWS_VERSION}")
endforeach()

# Headers and libraries come from the mingw-w64 sysroot only; programs (code
# generators, scripts) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${KQ_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
