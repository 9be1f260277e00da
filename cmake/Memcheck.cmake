# add_memcheck_test(<name> <program> [<argument>...] [ENVIRONMENT <var=value>...])
# Runs the program under valgrind as a CTest test that fails on any memory
# error and on memory definitely or indirectly lost. Nothing is added where
# valgrind is not installed (cmake/RequireAllTests.cmake).
find_program(KQ_VALGRIND valgrind)
if(BUILD_TESTING AND NOT KQ_VALGRIND)
  kq_tests_dropped("valgrind not found: the memory checks are not run")
endif()
function(add_memcheck_test name program)
  if(NOT KQ_VALGRIND)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 MEMCHECK "" "" "ENVIRONMENT")
  add_test(NAME ${name}
    COMMAND ${KQ_VALGRIND} --error-exitcode=1 --leak-check=full
            --errors-for-leak-kinds=definite,indirect -q
            ${program} ${MEMCHECK_UNPARSED_ARGUMENTS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  if(MEMCHECK_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${MEMCHECK_ENVIRONMENT}")
  endif()
endfunction()
