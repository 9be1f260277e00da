# Cross toolchain: 32-bit x86 Windows with Debian's mingw-w64 i686 compilers.
# CMAKE_SYSTEM_PROCESSOR i686 makes cmake/FloatingPoint.cmake select SSE2
# arithmetic in place of the x87 unit.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

include(${CMAKE_CURRENT_LIST_DIR}/MingwPrefix.cmake)
set(CMAKE_C_COMPILER ${KQ_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${KQ_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${KQ_MINGW_PREFIX}-windres)

# Headers and libraries come from the mingw-w64 sysroot only; programs (code
# generators, scripts) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${KQ_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
