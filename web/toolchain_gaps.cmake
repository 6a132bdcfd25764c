# SPDX-License-Identifier: GPL-3.0-or-later
# The WebAssembly build (Debian's emscripten 3.1.6: clang 14, libc++ 13). Included
# before the engine so that every target compiles alike: C++ exceptions as
# WebAssembly exceptions (the engine's faults are exceptions, and emscripten's
# JavaScript-emulated ones cost far more), and web/compat/libcxx13.h ahead of every
# source for what that libc++ lacks.
if(NOT (MPFR_INCLUDE_DIR AND MPFR_LIBRARY AND GMP_LIBRARY))
  message(FATAL_ERROR "The WebAssembly build needs GMP and MPFR built for it: "
                      "scripts/web-libraries builds them and scripts/web passes them on")
endif()
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
# Every program may run under node (korvan-cli, the tests), where fetch must not
# load the .wasm; in a browser the script does nothing.
add_link_options("SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node_without_fetch.js")

add_library(korvan_web_compat STATIC ${PROJECT_SOURCE_DIR}/web/compat/double_chars.cpp)
target_include_directories(korvan_web_compat PRIVATE ${PROJECT_SOURCE_DIR} ${MPFR_INCLUDE_DIR})
target_link_libraries(korvan_web_compat PRIVATE ${GMP_LIBRARY})
target_compile_features(korvan_web_compat PRIVATE cxx_std_20)

# Everything defined from here on sees the header and links what it declares.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/web/compat/libcxx13.h")
include_directories(${PROJECT_SOURCE_DIR})
link_libraries(korvan_web_compat)
