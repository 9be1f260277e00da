# KQ_REQUIRE_ALL_TESTS: whether every test must be part of the suite. Some
# tests need components that a plain build can do without: the mingw-w64
# cross tools (the Windows build and its checks), Wine (the Windows test
# programs), the source package of LAME with apt-get, apt-cache and make
# (Lame_enc.DLL for the MP3 tests under Wine) and valgrind (the memory
# checks). Where one is missing, the configure step drops its tests with a
# STATUS line, and the suite can pass without them; with this option ON
# (scripts/test-all, and so CI) a missing component is a configure error
# instead, and so are switches that drop tests (BUILD_TESTING=OFF,
# KQ_WINDOWS_BUILD=OFF). Included from the root CMakeLists.txt after CTest.
option(KQ_REQUIRE_ALL_TESTS
       "Fail the configure step when a component that tests need is missing" OFF)

# kq_tests_dropped(<text>...): reports that tests are dropped, for the
# reason <text>: a STATUS line, or with KQ_REQUIRE_ALL_TESTS a configure
# error.
function(kq_tests_dropped)
  string(JOIN "" text ${ARGN})
  if(KQ_REQUIRE_ALL_TESTS)
    message(FATAL_ERROR "${text}\n"
                        "KQ_REQUIRE_ALL_TESTS is ON: every test must be built "
                        "and run (scripts/install-packages --all installs what "
                        "they need)")
  endif()
  message(STATUS "${text}")
endfunction()

# The Windows build inside the native tree builds its test programs without
# CTest; the native tree runs them.
if(NOT BUILD_TESTING AND NOT WIN32)
  kq_tests_dropped("BUILD_TESTING is OFF: no test is built")
endif()
