# The memory window, the help viewer and the pictures, as one library that the
# program links, with the help files beside the program and the install rules for
# the help files, the desktop entry and the icon. Included from ui/CMakeLists.txt.

find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(korvan_ui_parts STATIC
  ${CMAKE_CURRENT_LIST_DIR}/engine_runner.h
  ${CMAKE_CURRENT_LIST_DIR}/memoryf.h
  ${CMAKE_CURRENT_LIST_DIR}/memoryf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer.h
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_browser.h
  ${CMAKE_CURRENT_LIST_DIR}/help_browser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_markup.h
  ${CMAKE_CURRENT_LIST_DIR}/help_markup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonts.h
  ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp
)
set_target_properties(korvan_ui_parts PROPERTIES AUTOMOC ON AUTORCC ON)
target_include_directories(korvan_ui_parts PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(korvan_ui_parts PUBLIC Qt6::Widgets korvan::engine)

# The pictures (:/bitmaps/<Name>.xbm, :/bitmaps/korvan.png) register themselves
# from a static initialiser, which a linker drops from a static archive when
# nothing refers to it; so their object goes straight into every program that
# links the parts.
add_library(korvan_ui_resources OBJECT ${CMAKE_CURRENT_LIST_DIR}/korvan.qrc)
set_target_properties(korvan_ui_resources PROPERTIES AUTORCC ON)
target_link_libraries(korvan_ui_resources PRIVATE Qt6::Core)
target_sources(korvan_ui_parts INTERFACE $<TARGET_OBJECTS:korvan_ui_resources>)

# The help-file lookup looks only beside the program, so a built tree gets its
# copies next to the korvan executable.
foreach(help_file IN ITEMS korvan.hlp about.hlp)
  configure_file(${PROJECT_SOURCE_DIR}/help/${help_file}
                 ${CMAKE_BINARY_DIR}/ui/${help_file} COPYONLY)
endforeach()

# Where the help files are installed: the fixed default of the help file setting,
# for the program to use when no help file lies beside it.
set(KORVAN_DEFAULT_HELP_FILE "${CMAKE_INSTALL_FULL_DATADIR}/korvan/korvan.hlp")

install(FILES ${PROJECT_SOURCE_DIR}/help/korvan.hlp ${PROJECT_SOURCE_DIR}/help/about.hlp
        DESTINATION ${CMAKE_INSTALL_DATADIR}/korvan)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/korvan.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/bitmaps/korvan.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/bitmaps/korvan.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)

include(${PROJECT_SOURCE_DIR}/tests/ui/parts_tests.cmake)
