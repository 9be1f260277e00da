# Helpers of the project's test scripts (cmake -P).

# tool_lines(<out> <program> <arguments>...): runs <program> with the
# arguments and sets <out> to its output as a list of lines (semicolons in
# the output become commas). Fails the calling script when the program
# fails.
function(tool_lines out program)
  execute_process(COMMAND "${program}" ${ARGN}
    OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${program} ${ARGN} failed (${rc})")
  endif()
  string(REPLACE ";" "," dump "${dump}")
  string(REPLACE "\n" ";" dump "${dump}")
  set(${out} "${dump}" PARENT_SCOPE)
endfunction()

# fail_on_errors(<title> <errors>...): fails the calling script when any
# error is given, with <title> and one error a line.
function(fail_on_errors title)
  if(ARGN)
    set(errors ${ARGN})
    list(REMOVE_DUPLICATES errors)
    string(REPLACE ";" "\n  " errors "${errors}")
    message(FATAL_ERROR "${title}:\n  ${errors}")
  endif()
endfunction()

# append_missing(<errors> <known> <message> <item>...): appends <message> to
# the list variable <errors> for each <item> that the list variable <known>
# does not hold, with "<item>" in <message> replaced by that item.
function(append_missing errors_var known_var message)
  set(appended ${${errors_var}})
  foreach(item IN LISTS ARGN)
    if(NOT item IN_LIST ${known_var})
      string(REPLACE "<item>" "${item}" text "${message}")
      list(APPEND appended "${text}")
    endif()
  endforeach()
  set(${errors_var} "${appended}" PARENT_SCOPE)
endfunction()
