# The browser build (configured by scripts/web with Debian's emscripten toolchain file).

# nlohmann-json is header-only: em++ reaches it through a folder holding only a link to its
# headers, so that /usr/include itself (glibc's headers) never lands on an em++ line.
set(TUMBLORAX_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${TUMBLORAX_WEB_INCLUDE})
if(NOT EXISTS ${TUMBLORAX_WEB_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${TUMBLORAX_WEB_INCLUDE}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${TUMBLORAX_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# Small code first: the whole game ships as one wasm file, built without exceptions (the game
# reports failures by its return values; what the C++ library would throw stops the page).
add_compile_options(-Oz -flto -fno-exceptions)
add_link_options(-Oz -flto -fno-exceptions)
# Its C++ library (LLVM 14) has no operator<=> for std::string: defaulted three-way comparisons
# of records holding strings are deleted there, and the web code orders them by hand.
add_compile_options(-Wno-defaulted-function-deleted)
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/web-compat/libcxx_ranges.h")
