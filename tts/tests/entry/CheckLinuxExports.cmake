# Checks that the Linux library exports exactly the JNI entry: the defined
# symbols of its dynamic symbol table, as nm -D lists them.
#   cmake -DNM=<nm> -DLIBRARY=<libQuelmara.so> -P CheckLinuxExports.cmake
cmake_minimum_required(VERSION 3.25)
set(expected "Java_server_tts_Quelmara_verlomi")

execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}"
  OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm -D ${LIBRARY} failed (${rc})")
endif()
string(REPLACE "\n" ";" lines "${dump}")
set(exports "")
foreach(line IN LISTS lines)
  # Address, type, name; absolute symbols (type A) are version nodes.
  if(line MATCHES "^[0-9a-fA-F]+ ([A-Za-z]) (.+)$" AND NOT CMAKE_MATCH_1 STREQUAL "A")
    list(APPEND exports "${CMAKE_MATCH_2}")
  endif()
endforeach()
if(NOT exports STREQUAL expected)
  message(FATAL_ERROR "${LIBRARY} exports [${exports}], expected [${expected}]")
endif()
message(STATUS "${LIBRARY} exports ${exports}")
