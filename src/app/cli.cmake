# vordalix-cli: the evaluation without a window, from the command line. The PNG of the
# diagram needs Qt Gui (its fonts); without the Qt parts the program is built without it.
add_library(vordalix_cli STATIC
  ${CMAKE_CURRENT_LIST_DIR}/cli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cli_options.cpp)
target_link_libraries(vordalix_cli
  PUBLIC vordalix_export_layouts vordalix_state
  PRIVATE vordalix_run vordalix_parameters vordalix_diagram vordalix_warnings)
if(VORDALIX_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  target_sources(vordalix_cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cli_png.cpp)
  target_link_libraries(vordalix_cli PRIVATE vordalix_diagram_qt Qt6::Gui)
  target_compile_definitions(vordalix_cli PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)
else()
  target_sources(vordalix_cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cli_png_ohne_qt.cpp)
endif()

add_executable(vordalix-cli ${CMAKE_CURRENT_LIST_DIR}/cli_main.cpp)
target_link_libraries(vordalix-cli PRIVATE vordalix_cli vordalix_state vordalix_warnings)
