# Checks the Linux library as shipped: its dynamic symbol table defines
# exactly the JNI entry (nm -D); no relocation through that table (readelf
# -r: JUMP_SLOT, GLOB_DAT) names a symbol the library defines, so that its
# calls of its own functions bind inside it; and none of its symbols (nm,
# the local ones included) belongs to the test variant of the platform: no
# test API (platform_test::) and no test state (the fault table, the
# overrides).
#   cmake -DNM=<nm> -DREADELF=<readelf> -DLIBRARY=<libQuelmara.so> -P CheckLinuxExports.cmake
cmake_minimum_required(VERSION 3.25)
set(expected "Java_server_tts_Quelmara_verlomi")
set(test_only_pattern
  "platform_test::|quelmara_platform::Reset(Faults|SystemOverrides|InstalledVoices)\\(")

include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/ScriptSupport.cmake)

# Every symbol that the library defines in its dynamic symbol table; the
# exports among them (absolute symbols, type A, are version nodes).
tool_lines(lines "${NM}" -D --defined-only "${LIBRARY}")
set(defined "")
set(exports "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]+ ([A-Za-z]) (.+)$")
    list(APPEND defined "${CMAKE_MATCH_2}")
    if(NOT CMAKE_MATCH_1 STREQUAL "A")
      list(APPEND exports "${CMAKE_MATCH_2}")
    endif()
  endif()
endforeach()
if(NOT exports STREQUAL expected)
  message(FATAL_ERROR "${LIBRARY} exports [${exports}], expected [${expected}]")
endif()

tool_lines(relocations "${READELF}" -rW "${LIBRARY}")
set(own "")
foreach(line IN LISTS relocations)
  # Offset, info, type, symbol value, symbol name (with its version) + addend.
  if(line MATCHES "_(JUMP_SLOT|JMP_SLOT|GLOB_DAT)[ \t]+[0-9a-fA-F]+[ \t]+([^ @\t]+)")
    if(CMAKE_MATCH_2 IN_LIST defined)
      list(APPEND own "${CMAKE_MATCH_2}")
    endif()
  endif()
endforeach()
if(own)
  list(REMOVE_DUPLICATES own)
  message(FATAL_ERROR "${LIBRARY} calls its own ${own} through the dynamic symbol table")
endif()

tool_lines(lines "${NM}" -C "${LIBRARY}")
set(test_only "")
foreach(line IN LISTS lines)
  if(line MATCHES "${test_only_pattern}")
    list(APPEND test_only "${line}")
  endif()
endforeach()
if(test_only)
  string(REPLACE ";" "\n  " test_only "${test_only}")
  message(FATAL_ERROR "${LIBRARY} holds test controls:\n  ${test_only}")
endif()
message(STATUS "${LIBRARY} exports ${exports} and holds no test controls")
