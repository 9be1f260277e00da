# Fails unless LIBRARY's dynamic symbol table defines exactly the four
# functions of the encoder interface.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(defined "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] ([^ ]+)$")
    list(APPEND defined ${CMAKE_MATCH_1})
  endif()
endforeach()
list(SORT defined)
set(expected beCloseStream beDeinitStream beEncodeChunk beInitStream)
if(NOT defined STREQUAL expected)
  message(FATAL_ERROR "exports are '${defined}', expected '${expected}'")
endif()
