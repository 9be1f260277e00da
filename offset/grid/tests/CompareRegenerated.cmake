# Runs gridgen into a fresh directory and compares each of the twenty files
# that it writes, byte by byte, with the committed sources.
# Arguments: -DGRIDGEN=<gridgen executable> -DOUT_DIR=<scratch directory>
#            -DCOMMITTED_DIR=<directory of the committed sources>
foreach(arg GRIDGEN OUT_DIR COMMITTED_DIR)
  if(NOT DEFINED ${arg})
    message(FATAL_ERROR "CompareRegenerated.cmake needs -D${arg}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
execute_process(COMMAND "${GRIDGEN}" "${OUT_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gridgen failed (${result})")
endif()

file(GLOB produced RELATIVE "${OUT_DIR}" "${OUT_DIR}/*")
list(LENGTH produced producedCount)
if(NOT producedCount EQUAL 20)
  message(FATAL_ERROR "gridgen wrote ${producedCount} files, expected 20: ${produced}")
endif()

set(different "")
foreach(block RANGE 1 10)
  foreach(ext h cpp)
    set(name "OffsetBlock${block}.${ext}")
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT_DIR}/${name}" "${COMMITTED_DIR}/${name}"
      RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      list(APPEND different "${name}")
    endif()
  endforeach()
endforeach()
if(different)
  message(FATAL_ERROR "regenerated sources differ from the committed ones: ${different}")
endif()
message(STATUS "all 20 regenerated sources match the committed ones")
