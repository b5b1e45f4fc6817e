# The density diagram: grey levels, axis labels, the drawing routine and its metafile
# target (no Qt), and the bitmap target on top of Qt Gui.
add_library(vordalix_diagram STATIC
  ${CMAKE_CURRENT_LIST_DIR}/grey_scale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/axis_labels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/diagram_choices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/diagram_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/diagram_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/metafile_recorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/metafile_diagram.cpp)
target_link_libraries(vordalix_diagram PUBLIC vordalix_state PRIVATE vordalix_warnings)

if(VORDALIX_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  add_library(vordalix_diagram_qt STATIC
    ${CMAKE_CURRENT_LIST_DIR}/bitmap_surface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bitmap_diagram.cpp)
  target_link_libraries(vordalix_diagram_qt PUBLIC vordalix_diagram Qt6::Gui PRIVATE vordalix_warnings)
  target_compile_definitions(vordalix_diagram_qt PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)
endif()
