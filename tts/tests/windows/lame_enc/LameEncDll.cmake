# The genuine Blade interface DLL of LAME, Lame_enc.DLL, cross-built for
# 32-bit Windows from Debian's source package of LAME 3.100 in this build
# tree, for the Windows tests of Quelmara.dll. Nothing of LAME's is part of
# the project's sources: the source package is fetched with apt-get source,
# libmp3lame is built with its own configure for the mingw-w64 host, and the
# DLL with LAME's own makefile for mingw (Dll/Makefile.mingw32), its
# compilers pointed at the cross toolchain and the C and C++ run-time
# linked in statically, so that the DLL imports system DLLs only.
#
# The arithmetic is SSE2, as in the project's own DLLs and as on x86-64
# Linux, where the adapter liblame_enc.so runs over Debian's libmp3lame:
# with x87 arithmetic the encoder's rounding differs and so do a few of its
# bytes.
#
# Sets QUELMARA_LAME_ENC_DIR, the folder of Lame_enc.DLL, when the source
# package can be had; included from QuelmaraWindowsTests.cmake.
find_program(QUELMARA_APT_GET apt-get)
find_program(QUELMARA_APT_CACHE apt-cache)
find_program(QUELMARA_MAKE make)
foreach(tool QUELMARA_APT_GET QUELMARA_APT_CACHE QUELMARA_MAKE
             KQ_MINGW_GCC KQ_MINGW_DLLTOOL)
  if(NOT ${tool})
    kq_tests_dropped("Lame_enc.DLL not built: ${tool} not found")
    return()
  endif()
endforeach()
execute_process(COMMAND ${QUELMARA_APT_CACHE} showsrc lame
  RESULT_VARIABLE showsrc OUTPUT_QUIET ERROR_QUIET)
if(NOT showsrc EQUAL 0)
  kq_tests_dropped("Lame_enc.DLL not built: no deb-src entry offers the "
                   "source package lame (scripts/install-packages --all adds one)")
  return()
endif()

set(QUELMARA_LAME_ENC_DIR ${CMAKE_BINARY_DIR}/lame_enc_win32/bin)
set(lame_source ${CMAKE_BINARY_DIR}/lame_enc_win32/lame-3.100)
# The Blade source includes <Windef.h>; mingw-w64's header is windef.h, and
# this file system tells the two apart.
set(lame_shim ${CMAKE_BINARY_DIR}/lame_enc_win32/include)
file(WRITE ${lame_shim}/Windef.h "#include <windef.h>\n")
set(lame_cflags -O2 -msse2 -mfpmath=sse)
string(JOIN " " lame_cflags_string ${lame_cflags})

include(ExternalProject)
ExternalProject_Add(quelmara_lame_enc_dll
  PREFIX ${CMAKE_BINARY_DIR}/lame_enc_win32
  SOURCE_DIR ${lame_source}
  BUILD_IN_SOURCE ON
  DOWNLOAD_COMMAND ${CMAKE_COMMAND} -DAPT_GET=${QUELMARA_APT_GET}
                   -DSOURCE_DIR=${lame_source}
                   -P ${CMAKE_CURRENT_LIST_DIR}/FetchLameSource.cmake
  CONFIGURE_COMMAND <SOURCE_DIR>/configure --host=${KQ_MINGW_PREFIX}
                    --disable-shared --enable-static --disable-frontend
                    --disable-dependency-tracking
                    "CFLAGS=${lame_cflags_string}"
  BUILD_COMMAND ${QUELMARA_MAKE} -C mpglib
        COMMAND ${QUELMARA_MAKE} -C libmp3lame
        COMMAND ${QUELMARA_MAKE} -C Dll -f Makefile.mingw32
                CC=${KQ_MINGW_CXX} LD=${KQ_MINGW_CXX}
                DLLTOOL=${KQ_MINGW_DLLTOOL}
                "CFLAGS=-I../include -I../libmp3lame -I${lame_shim} ${lame_cflags_string}"
                "LFLAGS=-L../libmp3lame/.libs -o lame_enc.dll -mdll -s -static"
                lame_enc.dll
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy <SOURCE_DIR>/Dll/lame_enc.dll
                  ${QUELMARA_LAME_ENC_DIR}/Lame_enc.DLL
  LOG_DOWNLOAD ON
  LOG_CONFIGURE ON
  LOG_BUILD ON
  LOG_OUTPUT_ON_FAILURE ON)
