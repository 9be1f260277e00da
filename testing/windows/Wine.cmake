# Wine for the Windows tests of both DLLs, found once: KQ_WINE runs a
# Windows program, KQ_WINE_ENVIRONMENT is the environment of every such
# test, and the test win32_wineprefix creates their common prefix
# KQ_WINE_PREFIX, a 32-bit one of our own in this build tree (fixture
# wine_prefix). KQ_WINE is false where Wine is not installed: the Windows
# test programs are then built but not run. Included from
# cmake/WindowsBuild.cmake.
find_program(KQ_WINE wine)
find_program(KQ_WINEBOOT wineboot)
find_program(KQ_WINESERVER wineserver
  HINTS /usr/lib/wine /usr/lib/i386-linux-gnu/wine /usr/lib/x86_64-linux-gnu/wine)
if(NOT KQ_WINE OR NOT KQ_WINEBOOT OR NOT KQ_WINESERVER)
  kq_tests_dropped("Wine not found: the Windows test programs are built but not run")
  set(KQ_WINE FALSE)
  return()
endif()

set(KQ_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
# kq_wine_path(<out> <path>): sets <out> to the name that the Windows
# programs under Wine give the Linux path <path> (drive Z: is the root).
function(kq_wine_path out path)
  string(REPLACE "/" "\\" windows_path "Z:${path}")
  set(${out} "${windows_path}" PARENT_SCOPE)
endfunction()
# No display, no messages, and no offer to install the .NET or HTML engines.
set(KQ_WINE_ENVIRONMENT
  WINEPREFIX=${KQ_WINE_PREFIX}
  WINEARCH=win32
  WINEDEBUG=-all
  "WINEDLLOVERRIDES=mscoree,mshtml="
  DISPLAY=)

add_test(NAME win32_wineprefix
  COMMAND ${CMAKE_COMMAND} -DWINEBOOT=${KQ_WINEBOOT} -DWINESERVER=${KQ_WINESERVER}
          -P ${CMAKE_CURRENT_LIST_DIR}/CreateWinePrefix.cmake)
set_tests_properties(win32_wineprefix PROPERTIES
  FIXTURES_SETUP wine_prefix
  ENVIRONMENT "${KQ_WINE_ENVIRONMENT}"
  TIMEOUT 300)
