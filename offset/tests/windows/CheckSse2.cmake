# Checks that the conversion code of Kandrel.dll computes with SSE2 and never
# with the x87 unit, whose 80-bit registers would round differently: the
# disassembly of encode, decode, the key computation and the JNI entries
# holds no x87 instruction, and the SSE2 instructions of the arithmetic are
# there.
#   cmake -DOBJDUMP=<i686-w64-mingw32-objdump> -DDLL=<Kandrel.dll> -P CheckSse2.cmake
cmake_minimum_required(VERSION 3.25)

set(function_pattern
  "^_encode@24$|^_decode@24$|MakeCellKey|_GLOBAL__N_.*Convert|^_Java_com_vornik_base_GPSEncode_(en|de)code@28$")
set(required_sse2 addsd subsd mulsd cvtsi2sd cvttsd2si)

if(NOT EXISTS "${DLL}")
  message(FATAL_ERROR "${DLL} does not exist")
endif()
# The functions to look at, from the symbol table: the grid's code makes the
# whole disassembly large, so each function is disassembled on its own.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/ScriptSupport.cmake)
tool_lines(symbols "${OBJDUMP}" -t "${DLL}")
set(functions "")
foreach(line IN LISTS symbols)
  # Function symbols have type 0x20: "(ty   20)".
  if(line MATCHES "\\(ty +20\\).* ([^ ]+)$")
    set(symbol "${CMAKE_MATCH_1}")
    if(symbol MATCHES "${function_pattern}")
      list(APPEND functions "${symbol}")
    endif()
  endif()
endforeach()

set(errors "")
set(mnemonics "")
foreach(function IN LISTS functions)
  tool_lines(lines "${OBJDUMP}" -d --no-show-raw-insn
    "--disassemble=${function}" "${DLL}")
  set(instructions 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*[0-9a-f]+:[ \t]+([a-z][a-z0-9]*)")
      set(mnemonic "${CMAKE_MATCH_1}")
      math(EXPR instructions "${instructions} + 1")
      list(APPEND mnemonics "${mnemonic}")
      if(mnemonic MATCHES "^f")
        list(APPEND errors "${function} uses the x87 instruction ${mnemonic}")
      endif()
    endif()
  endforeach()
  if(instructions EQUAL 0)
    list(APPEND errors "no instructions disassembled for ${function}")
  endif()
endforeach()

append_missing(errors functions
  "function <item> not found in the disassembly" _encode@24 _decode@24)
append_missing(errors mnemonics
  "no <item> in the conversion code" ${required_sse2})

fail_on_errors("Floating point of ${DLL}" ${errors})
message(STATUS "SSE2 only in: ${functions}")
