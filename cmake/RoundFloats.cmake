# The round must compute the same floats on every processor, or a round played on one machine
# would not verify on another: no fast-math, and no contraction of a * b + c into a fused
# multiply-add (clang contracts by default, and ARM has the instruction; x86-64 and wasm
# builds do not contract). tests/crosscheck/run compares the round's digests across
# processors, and builds it once with contraction on to show that the check still sees it.
set(TUMBLORAX_ROUND_FP_CONTRACT off CACHE STRING
    "The round's -ffp-contract (off; 'on' only for the cross-processor check's proof build)")
set_property(CACHE TUMBLORAX_ROUND_FP_CONTRACT PROPERTY STRINGS off on)

string(TOUPPER "${CMAKE_BUILD_TYPE}" tumblorax_build_type)
if("${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${tumblorax_build_type}}" MATCHES "fast-math|-Ofast")
  message(FATAL_ERROR "The round's floats must not depend on the compiler: no fast-math, no -Ofast")
endif()

# Builds `target` with the round's floating-point rules.
function(tumblorax_round_floats target)
  target_compile_options(${target} PRIVATE -fno-fast-math -ffp-contract=${TUMBLORAX_ROUND_FP_CONTRACT})
endfunction()
