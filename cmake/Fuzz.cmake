# libFuzzer builds need clang. Every library is built with the fuzzer's coverage hooks so the
# fuzz targets (fuzz/) are guided by what they reach in the engine and game code.
if(TUMBLORAX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TUMBLORAX_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
