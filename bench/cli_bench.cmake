# The console front end's benchmark: korvan_cli_bench times the real korvan-cli.
# Included from cli/CMakeLists.txt when benchmarks are built.
add_executable(korvan_cli_bench ${CMAKE_CURRENT_LIST_DIR}/cli_bench.cpp)
target_compile_definitions(korvan_cli_bench PRIVATE KORVAN_CLI_PATH="$<TARGET_FILE:korvan-cli>")
add_dependencies(korvan_cli_bench korvan-cli)
# The keypad's words come from the operation table.
target_link_libraries(korvan_cli_bench PRIVATE korvan::engine)
