# Project-wide compile flags: warnings on everywhere, optional -Werror and sanitizers.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(TUMBLORAX_WERROR)
  add_compile_options(-Werror)
endif()
if(TUMBLORAX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Sanitizer builds look for faults, not speed: -O1 is what the sanitizers are tuned for, and
  # line tables (-g1) are all their reports need. Both come after the build type's flags, so
  # they win, and they make this build about twice as quick to compile.
  add_compile_options(-O1 -g1)
  add_link_options(-fsanitize=address,undefined)
  # GCC's flow analysis reports false maybe-uninitialized warnings on instrumented code
  # (std::variant and std::optional members above all); the plain build keeps the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
if(TUMBLORAX_DEBUG_OPTIONS)
  add_compile_definitions(TUMBLORAX_DEBUG_OPTIONS=1)
endif()

# Adds a GoogleTest executable built from the given sources and registers its cases with CTest.
function(tumblorax_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Test code needs no optimisation, and optimising it is most of its compile time.
  target_compile_options(${name} PRIVATE -Og)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  if(TARGET test_support)
    target_link_libraries(${name} PRIVATE test_support)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
