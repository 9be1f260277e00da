cmake_minimum_required(VERSION 3.25)
# Creates the Wine prefix named by WINEPREFIX once, for the tests that run
# Windows programs; a prefix that exists already is kept.
#   cmake -DWINEBOOT=<wineboot> -DWINESERVER=<wineserver> -P CreateWinePrefix.cmake
set(prefix "$ENV{WINEPREFIX}")
if(prefix STREQUAL "")
  message(FATAL_ERROR "WINEPREFIX is not set")
endif()
if(EXISTS "${prefix}/system.reg")
  message(STATUS "Wine prefix ${prefix} exists")
  return()
endif()
execute_process(COMMAND "${WINEBOOT}" -i RESULT_VARIABLE rc TIMEOUT 240)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "wineboot -i failed: ${rc}")
endif()
# wineboot returns before the server has written the prefix's registry.
execute_process(COMMAND "${WINESERVER}" -w TIMEOUT 60)
if(NOT EXISTS "${prefix}/system.reg")
  message(FATAL_ERROR "wineboot left no registry in ${prefix}")
endif()
message(STATUS "Wine prefix ${prefix} created")
