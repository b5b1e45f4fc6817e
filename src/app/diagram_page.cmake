# The handlers of the diagram page (Qt Widgets).
if(VORDALIX_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_library(vordalix_diagram_page STATIC ${CMAKE_CURRENT_LIST_DIR}/diagram_page.cpp)
  target_link_libraries(vordalix_diagram_page
    PUBLIC vordalix_state vordalix_diagram_qt vordalix_options_dialog vordalix_platform Qt6::Widgets
    PRIVATE vordalix_warnings)
  target_compile_definitions(vordalix_diagram_page PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)
endif()
