# Tests of the native tree on the Windows build in ${KANDREL_WIN32_BINARY_DIR}
# (cmake/WindowsBuild.cmake): the DLL's export table and floating-point code
# with objdump, and the Windows test program under Wine.
set(KANDREL_WIN32_BIN_DIR ${KANDREL_WIN32_BINARY_DIR}/bin)
set(KANDREL_WIN32_DLL ${KANDREL_WIN32_BIN_DIR}/Kandrel.dll)
set(KANDREL_WIN32_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})

add_test(NAME kandrel_win32_exports
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${KANDREL_MINGW_OBJDUMP} -DDLL=${KANDREL_WIN32_DLL}
          -P ${KANDREL_WIN32_TEST_DIR}/CheckExports.cmake)
add_test(NAME kandrel_win32_sse2
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${KANDREL_MINGW_OBJDUMP} -DDLL=${KANDREL_WIN32_DLL}
          -P ${KANDREL_WIN32_TEST_DIR}/CheckSse2.cmake)
set_tests_properties(kandrel_win32_exports kandrel_win32_sse2 PROPERTIES TIMEOUT 60)

find_program(KANDREL_WINE wine)
find_program(KANDREL_WINEBOOT wineboot)
find_program(KANDREL_WINESERVER wineserver
  HINTS /usr/lib/wine /usr/lib/i386-linux-gnu/wine /usr/lib/x86_64-linux-gnu/wine)
if(NOT KANDREL_WINE OR NOT KANDREL_WINEBOOT OR NOT KANDREL_WINESERVER)
  message(STATUS "Wine not found: the Windows test program of Kandrel.dll is built but not run")
  return()
endif()

# A 32-bit prefix of our own in this build tree; no display, no messages,
# and no offer to install the .NET or HTML engines.
set(KANDREL_WINE_ENVIRONMENT
  WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix
  WINEARCH=win32
  WINEDEBUG=-all
  "WINEDLLOVERRIDES=mscoree,mshtml="
  DISPLAY=)

add_test(NAME kandrel_win32_wineprefix
  COMMAND ${CMAKE_COMMAND} -DWINEBOOT=${KANDREL_WINEBOOT} -DWINESERVER=${KANDREL_WINESERVER}
          -P ${KANDREL_WIN32_TEST_DIR}/CreateWinePrefix.cmake)
set_tests_properties(kandrel_win32_wineprefix PROPERTIES
  FIXTURES_SETUP kandrel_wine
  ENVIRONMENT "${KANDREL_WINE_ENVIRONMENT}"
  TIMEOUT 300)

add_test(NAME kandrel_win32_dll_test
  COMMAND ${KANDREL_WINE} ${KANDREL_WIN32_BIN_DIR}/kandrel_windows_test.exe
  WORKING_DIRECTORY ${KANDREL_WIN32_BIN_DIR})
set_tests_properties(kandrel_win32_dll_test PROPERTIES
  FIXTURES_REQUIRED kandrel_wine
  ENVIRONMENT "${KANDREL_WINE_ENVIRONMENT}"
  TIMEOUT 300)
