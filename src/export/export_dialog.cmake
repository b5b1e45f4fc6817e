# The export dialog (Qt Widgets).
if(VORDALIX_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_library(vordalix_export_dialog STATIC ${CMAKE_CURRENT_LIST_DIR}/export_dialog.cpp)
  target_link_libraries(vordalix_export_dialog
    PUBLIC vordalix_state vordalix_export_layouts vordalix_options_dialog Qt6::Widgets
    PRIVATE vordalix_warnings)
  target_compile_definitions(vordalix_export_dialog PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)
endif()
