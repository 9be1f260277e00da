# project_warnings: the warnings of every target of this project, the
# libraries, their tests, the tools and the benchmarks alike, on Linux and
# in the mingw-w64 build. KQ_WARNING_FLAGS holds the same flags for the
# checks that run a compiler by hand (the compile-only checks against the
# Windows headers), which add -Werror.
set(KQ_WARNING_FLAGS -Wall -Wextra)
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  "$<$<CXX_COMPILER_ID:GNU,Clang>:${KQ_WARNING_FLAGS}>")
