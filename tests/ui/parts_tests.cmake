# Qt Test executables for the memory window, the help viewer and the pictures,
# each on the off-screen platform (the programs force it themselves as well).

find_package(Qt6 REQUIRED COMPONENTS Test)

foreach(ui_test IN ITEMS memory_window_test help_viewer_test bitmaps_test)
  add_executable(${ui_test} ${PROJECT_SOURCE_DIR}/tests/ui/${ui_test}.cpp)
  set_target_properties(${ui_test} PROPERTIES AUTOMOC ON)
  target_include_directories(${ui_test} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ui_test} PRIVATE korvan_ui_parts Qt6::Test)
  add_test(NAME ${ui_test} COMMAND ${ui_test})
  set_tests_properties(${ui_test} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()

# The help viewer's test also shows the help files that ship, as the build tree
# holds them beside the program (about.hlp with the version filled in).
target_compile_definitions(help_viewer_test PRIVATE KORVAN_SHIPPED_HELP_DIR="${CMAKE_BINARY_DIR}/ui")

# The help viewer on a screen smaller than its natural size: the offscreen screen at
# scale factor 2.
add_test(NAME help_viewer_at_scale_2
  COMMAND help_viewer_test the_viewer_fits_the_screen_s_available_area)
set_tests_properties(help_viewer_at_scale_2 PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
