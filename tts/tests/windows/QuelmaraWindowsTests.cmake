# Tests of the native tree on Quelmara of the Windows build in
# ${KQ_WIN32_BINARY_DIR} (cmake/WindowsBuild.cmake): the export and import
# tables of Quelmara.dll with objdump, and under Wine, in the common prefix
# (testing/windows/Wine.cmake):
# - the speech test server registered (a fixture of Quelmara's own);
# - the Windows test program of Quelmara.dll, with the genuine
#   Lame_enc.DLL built from LAME's source (lame_enc/LameEncDll.cmake), and
#   the MP3 answer it keeps checked on Linux (conformance/);
# - the class library's tests cross-built, and Wine's conversions of
#   Windows-1252 dumped for the conformance test of the POSIX code page;
# - the host cases of Quelmara.dll in the code page 932 (host_cases/).
# Included from cmake/WindowsBuild.cmake after Kandrel's Windows tests.
add_test(NAME quelmara_win32_exports
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${KQ_MINGW_OBJDUMP}
          -DDLL=${KQ_WIN32_BIN_DIR}/Quelmara.dll
          -DMODULE=Quelmara.dll
          "-DEXPORTS=1 _Java_server_tts_Quelmara_verlomi@20"
          -DIMPORTS=${PROJECT_SOURCE_DIR}/tts/windows/Quelmara.imports
          -P ${PROJECT_SOURCE_DIR}/testing/windows/CheckExports.cmake)
set_tests_properties(quelmara_win32_exports PROPERTIES TIMEOUT 60)

if(NOT KQ_WINE)
  return()
endif()

# The common Wine environment, with a fixed locale: the ANSI code page is
# Windows-1252 and the user interface language 0x409, whatever the locale
# of the machine.
set(QUELMARA_WINE_ENVIRONMENT ${KQ_WINE_ENVIRONMENT} LC_ALL=en_US.UTF-8)

# The speech test server takes the place of Wine's speech platform for the
# voice, the token category and the file stream. Kandrel's test does not
# use them.
add_test(NAME quelmara_win32_speech_server
  COMMAND ${KQ_WINE} regsvr32 /s quelmara_speech_server.dll
  WORKING_DIRECTORY ${KQ_WIN32_BIN_DIR})
set_tests_properties(quelmara_win32_speech_server PROPERTIES
  FIXTURES_SETUP quelmara_speech_server
  FIXTURES_REQUIRED wine_prefix
  ENVIRONMENT "${QUELMARA_WINE_ENVIRONMENT}"
  TIMEOUT 120)

include(${CMAKE_CURRENT_LIST_DIR}/lame_enc/LameEncDll.cmake)
set(quelmara_dll_test_args "")
if(QUELMARA_LAME_ENC_DIR)
  # The folder of Lame_enc.DLL as Wine names it.
  kq_wine_path(lame_enc_windows_dir ${QUELMARA_LAME_ENC_DIR})
  set(quelmara_dll_test_args "${lame_enc_windows_dir}")
else()
  message(STATUS "Without Lame_enc.DLL the Windows test of Quelmara.dll runs without an encoder, and its MP3 checks are skipped")
endif()
add_test(NAME quelmara_win32_dll_test
  COMMAND ${KQ_WINE} ${KQ_WIN32_BIN_DIR}/quelmara_windows_test.exe
          ${quelmara_dll_test_args}
  WORKING_DIRECTORY ${KQ_WIN32_BIN_DIR})
set_tests_properties(quelmara_win32_dll_test PROPERTIES
  FIXTURES_REQUIRED "wine_prefix;quelmara_speech_server"
  ENVIRONMENT "${QUELMARA_WINE_ENVIRONMENT}"
  TIMEOUT 300)
if(QUELMARA_LAME_ENC_DIR)
  set_tests_properties(quelmara_win32_dll_test PROPERTIES
    FIXTURES_SETUP quelmara_wine_mp3)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/conformance
                   ${CMAKE_BINARY_DIR}/tts/tests/windows/conformance)
endif()

# The class library's tests on its Win32 side.
add_test(NAME classlib_win32_test
  COMMAND ${KQ_WINE} ${KQ_WIN32_BIN_DIR}/classlib_windows_test.exe
  WORKING_DIRECTORY ${KQ_WIN32_BIN_DIR})
set_tests_properties(classlib_win32_test PROPERTIES
  FIXTURES_REQUIRED wine_prefix
  ENVIRONMENT "${QUELMARA_WINE_ENVIRONMENT}"
  TIMEOUT 120)

# Wine's conversions of Windows-1252, dumped, against the POSIX code page.
set(quelmara_cp1252_dump ${CMAKE_BINARY_DIR}/tts/wine-cp1252.bin)
kq_wine_path(quelmara_cp1252_dump_windows ${quelmara_cp1252_dump})
add_test(NAME codepage_win32_dump
  COMMAND ${KQ_WINE} ${KQ_WIN32_BIN_DIR}/codepage_dump.exe
          ${quelmara_cp1252_dump_windows}
  WORKING_DIRECTORY ${KQ_WIN32_BIN_DIR})
set_tests_properties(codepage_win32_dump PROPERTIES
  FIXTURES_SETUP quelmara_cp1252_dump
  FIXTURES_REQUIRED wine_prefix
  ENVIRONMENT "${QUELMARA_WINE_ENVIRONMENT}"
  TIMEOUT 120)
add_test(NAME codepage_conformance
  COMMAND codepage_conformance_test)
set_tests_properties(codepage_conformance PROPERTIES
  FIXTURES_REQUIRED quelmara_cp1252_dump
  ENVIRONMENT "QUELMARA_CP1252_DUMP=${quelmara_cp1252_dump}"
  TIMEOUT 60)

# Quelmara.dll in two processes that share one Temp.wav: speech of both at
# the same time, a holder that dies, and one that holds the file past the
# longest wait (some 30 s). The program and its copy of the DLL have a
# folder of their own, so that their Temp.wav is not the other tests'; these
# tests share that folder and run one after the other.
set(quelmara_process_test_dir ${KQ_WIN32_BINARY_DIR}/process_test)
add_test(NAME quelmara_win32_process_share
  COMMAND ${KQ_WINE} ${quelmara_process_test_dir}/quelmara_process_test.exe
          share ${quelmara_dll_test_args}
  WORKING_DIRECTORY ${quelmara_process_test_dir})
foreach(role abandon timeout)
  add_test(NAME quelmara_win32_process_${role}
    COMMAND ${KQ_WINE} ${quelmara_process_test_dir}/quelmara_process_test.exe
            ${role}
    WORKING_DIRECTORY ${quelmara_process_test_dir})
endforeach()
set_tests_properties(quelmara_win32_process_share
                     quelmara_win32_process_abandon
                     quelmara_win32_process_timeout
  PROPERTIES
    FIXTURES_REQUIRED "wine_prefix;quelmara_speech_server"
    RESOURCE_LOCK quelmara_process_test_dir
    ENVIRONMENT "${QUELMARA_WINE_ENVIRONMENT}"
    TIMEOUT 300)

# Quelmara.dll as its hosts meet it (host_cases/), with the double-byte
# ANSI code page 932: Wine takes the code page from the locale, and the
# Japanese locale is compiled from the sources of Debian's package locales
# into this build tree (LOCPATH), so that no locale of the machine is
# needed or changed. Its UTF-8 form keeps the host file names readable on
# the Linux side.
find_program(QUELMARA_LOCALEDEF localedef)
set(quelmara_locale_source /usr/share/i18n/locales/ja_JP)
if(NOT QUELMARA_LOCALEDEF OR NOT EXISTS ${quelmara_locale_source})
  kq_tests_dropped("The host-case test of Quelmara.dll is not run: localedef "
                   "or the locale ja_JP (Debian package locales) not found")
  return()
endif()
set(quelmara_locale_dir ${CMAKE_BINARY_DIR}/locale)
file(MAKE_DIRECTORY ${quelmara_locale_dir})
# The Wine environment of the host-case tests, in that locale.
set(quelmara_ja_environment ${KQ_WINE_ENVIRONMENT}
    LOCPATH=${quelmara_locale_dir} LC_ALL=ja_JP.UTF-8)
add_test(NAME quelmara_win32_ja_locale
  COMMAND ${QUELMARA_LOCALEDEF} -i ja_JP -f UTF-8
          ${quelmara_locale_dir}/ja_JP.UTF-8)
set_tests_properties(quelmara_win32_ja_locale PROPERTIES
  FIXTURES_SETUP quelmara_ja_locale
  TIMEOUT 120)
kq_wine_path(quelmara_stub_windows_dir ${KQ_WIN32_BINARY_DIR}/lame_stub)
kq_wine_path(quelmara_host_dll_windows_dir ${KQ_WIN32_BIN_DIR})
# The genuine encoder's folder, "-" without it.
set(quelmara_host_encoder_dir "-")
if(QUELMARA_LAME_ENC_DIR)
  set(quelmara_host_encoder_dir "${lame_enc_windows_dir}")
endif()
add_test(NAME quelmara_win32_host_cases_test
  COMMAND ${KQ_WINE} ${KQ_WIN32_BIN_DIR}/quelmara_host_cases_test.exe
          ${quelmara_host_encoder_dir} ${quelmara_stub_windows_dir}
  WORKING_DIRECTORY ${KQ_WIN32_BIN_DIR})
# Host paths of MAX_PATH bytes and more, started from the Linux side.
add_test(NAME quelmara_win32_host_long_paths
  COMMAND ${CMAKE_COMMAND} -DWINE=${KQ_WINE} -DPREFIX=${KQ_WINE_PREFIX}
          -DPROGRAM=${KQ_WIN32_BIN_DIR}/quelmara_host_cases_test.exe
          "-DDLL_DIR=${quelmara_host_dll_windows_dir}"
          "-DLENGTHS=260;261;400"
          -P ${CMAKE_CURRENT_LIST_DIR}/host_cases/RunLongPathCase.cmake)
set_tests_properties(quelmara_win32_host_cases_test
                     quelmara_win32_host_long_paths
  PROPERTIES
    FIXTURES_REQUIRED "wine_prefix;quelmara_speech_server;quelmara_ja_locale"
    ENVIRONMENT "${quelmara_ja_environment}"
    TIMEOUT 300)
set_property(TEST quelmara_win32_host_long_paths APPEND PROPERTY ENVIRONMENT
  "WINEPATH=$<$<BOOL:${QUELMARA_LAME_ENC_DIR}>:${lame_enc_windows_dir}>")
