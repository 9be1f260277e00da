# The conversions must compute in IEEE double with every addition and
# multiplication rounded on its own: no contraction into fused multiply-add,
# no value-changing optimisations and, on 32-bit x86, SSE2 arithmetic instead
# of the x87 unit's 80-bit registers.
add_compile_options(-ffp-contract=off -fno-fast-math)
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
  add_compile_options(-msse2 -mfpmath=sse)
endif()
