# objdump_lines(<out> <objdump arguments>...): runs ${OBJDUMP} with the
# arguments and sets <out> to its output as a list of lines (semicolons in
# the output become commas). Fails the calling script when objdump fails.
function(objdump_lines out)
  execute_process(COMMAND "${OBJDUMP}" ${ARGN}
    OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objdump ${ARGN} failed (${rc})")
  endif()
  string(REPLACE ";" "," dump "${dump}")
  string(REPLACE "\n" ";" dump "${dump}")
  set(${out} "${dump}" PARENT_SCOPE)
endfunction()
