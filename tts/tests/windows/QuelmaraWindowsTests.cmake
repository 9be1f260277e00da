# Tests of the native tree on Quelmara.dll of the Windows build in
# ${KANDREL_WIN32_BINARY_DIR}: its export table and imports with objdump
# (Kandrel's CheckExports.cmake with Quelmara's expectations), and the
# Windows test program under Wine in Kandrel's Wine prefix. Included from
# cmake/WindowsBuild.cmake after Kandrel's Windows tests.
set(QUELMARA_WIN32_BIN_DIR ${KANDREL_WIN32_BINARY_DIR}/bin)

add_test(NAME quelmara_win32_exports
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${KANDREL_MINGW_OBJDUMP}
          -DDLL=${QUELMARA_WIN32_BIN_DIR}/Quelmara.dll
          -DMODULE=Quelmara.dll
          "-DEXPORTS=1 _Java_server_tts_Quelmara_verlomi@20"
          "-DSYSTEM_DLLS=kernel32.dll|msvcrt.dll|ole32.dll|oleaut32.dll|user32.dll"
          -P ${PROJECT_SOURCE_DIR}/offset/tests/windows/CheckExports.cmake)
set_tests_properties(quelmara_win32_exports PROPERTIES TIMEOUT 60)

if(NOT KANDREL_WINE OR NOT KANDREL_WINE_ENVIRONMENT)
  message(STATUS "Wine not found: the Windows test program of Quelmara.dll is built but not run")
  return()
endif()
add_test(NAME quelmara_win32_dll_test
  COMMAND ${KANDREL_WINE} ${QUELMARA_WIN32_BIN_DIR}/quelmara_windows_test.exe
  WORKING_DIRECTORY ${QUELMARA_WIN32_BIN_DIR})
set_tests_properties(quelmara_win32_dll_test PROPERTIES
  FIXTURES_REQUIRED kandrel_wine
  ENVIRONMENT "${KANDREL_WINE_ENVIRONMENT}"
  TIMEOUT 300)
