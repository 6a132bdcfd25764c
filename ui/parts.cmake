# SPDX-License-Identifier: GPL-3.0-or-later
# The memory window, the budget window, the help viewer and the pictures, as one
# library that the program links. Included from ui/CMakeLists.txt.

find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(korvan_ui_parts STATIC
  ${CMAKE_CURRENT_LIST_DIR}/memoryf.h
  ${CMAKE_CURRENT_LIST_DIR}/memoryf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/budgetf.h
  ${CMAKE_CURRENT_LIST_DIR}/budgetf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer.h
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_browser.h
  ${CMAKE_CURRENT_LIST_DIR}/help_browser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_markup.h
  ${CMAKE_CURRENT_LIST_DIR}/help_markup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonts.h
  ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/classic_palette.h
  ${CMAKE_CURRENT_LIST_DIR}/classic_palette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures.h
  ${CMAKE_CURRENT_LIST_DIR}/pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hints.h
  ${CMAKE_CURRENT_LIST_DIR}/hints.cpp
)
set_target_properties(korvan_ui_parts PROPERTIES AUTOMOC ON AUTORCC ON)
target_include_directories(korvan_ui_parts PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(korvan_ui_parts PUBLIC Qt6::Widgets korvan::engine)

# The pictures (:/bitmaps/<Name>.xbm, :/bitmaps/korvan.png and their versions for
# finer screens, :/bitmaps/hidpi/<Name>@<ratio>x.png) register themselves
# from a static initialiser, which a linker drops from a static archive when
# nothing refers to it; so their object goes straight into every program that
# links the parts.
add_library(korvan_ui_resources OBJECT ${CMAKE_CURRENT_LIST_DIR}/korvan.qrc
                                       ${CMAKE_CURRENT_LIST_DIR}/bitmaps/hidpi.qrc)
set_target_properties(korvan_ui_resources PROPERTIES AUTORCC ON)
target_link_libraries(korvan_ui_resources PRIVATE Qt6::Core)
target_sources(korvan_ui_parts INTERFACE $<TARGET_OBJECTS:korvan_ui_resources>)
