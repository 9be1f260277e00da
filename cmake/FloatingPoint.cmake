# strict_floating_point: the compile options of every target whose results
# depend on the exact order of floating-point operations (the conversion
# core and whoever includes its inline key arithmetic, the grid generator).
# They must compute in IEEE double with every addition and multiplication
# rounded on its own: no contraction into fused multiply-add, no
# value-changing optimisations and, on 32-bit x86, SSE2 arithmetic instead of
# the x87 unit's 80-bit registers.
add_library(strict_floating_point INTERFACE)
target_compile_options(strict_floating_point INTERFACE -ffp-contract=off -fno-fast-math)
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
  target_compile_options(strict_floating_point INTERFACE -msse2 -mfpmath=sse)
endif()
