# Tests of the native tree on Kandrel.dll of the Windows build in
# ${KQ_WIN32_BINARY_DIR} (cmake/WindowsBuild.cmake): the DLL's export and
# import tables and floating-point code with objdump, and the Windows test
# program under Wine in the common prefix (testing/windows/Wine.cmake).
set(kandrel_win32_dll ${KQ_WIN32_BIN_DIR}/Kandrel.dll)

add_test(NAME kandrel_win32_exports
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${KQ_MINGW_OBJDUMP} -DDLL=${kandrel_win32_dll}
          -DMODULE=Kandrel.dll
          "-DEXPORTS=1 encode|2 decode|3 _Java_com_vornik_base_GPSEncode_decode@28|4 _Java_com_vornik_base_GPSEncode_encode@28"
          -DIMPORTS=${PROJECT_SOURCE_DIR}/offset/platform/windows/Kandrel.imports
          -P ${PROJECT_SOURCE_DIR}/testing/windows/CheckExports.cmake)
add_test(NAME kandrel_win32_sse2
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${KQ_MINGW_OBJDUMP} -DDLL=${kandrel_win32_dll}
          -P ${CMAKE_CURRENT_LIST_DIR}/CheckSse2.cmake)
set_tests_properties(kandrel_win32_exports kandrel_win32_sse2 PROPERTIES TIMEOUT 60)

if(NOT KQ_WINE)
  return()
endif()
add_test(NAME kandrel_win32_dll_test
  COMMAND ${KQ_WINE} ${KQ_WIN32_BIN_DIR}/kandrel_windows_test.exe
  WORKING_DIRECTORY ${KQ_WIN32_BIN_DIR})
set_tests_properties(kandrel_win32_dll_test PROPERTIES
  FIXTURES_REQUIRED wine_prefix
  ENVIRONMENT "${KQ_WINE_ENVIRONMENT}"
  TIMEOUT 300)
