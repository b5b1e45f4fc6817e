# The desktop program: the platform layer, the main window and the executable.
if(VORDALIX_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)

  # Message boxes, file dialogs, cursor and clipboard on Qt.
  add_library(vordalix_platform STATIC ${CMAKE_CURRENT_LIST_DIR}/qt_platform.cpp)
  target_link_libraries(vordalix_platform PUBLIC vordalix_state Qt6::Widgets PRIVATE vordalix_warnings)
  target_compile_definitions(vordalix_platform PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)

  add_library(vordalix_window STATIC
    ${CMAKE_CURRENT_LIST_DIR}/first_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/first_page_form.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_run_view.cpp)
  target_link_libraries(vordalix_window
    PUBLIC vordalix_platform vordalix_diagram_page vordalix_run vordalix_parameters vordalix_table
           vordalix_export_dialog vordalix_options_dialog vordalix_state Qt6::Widgets
    PRIVATE vordalix_warnings)
  target_compile_definitions(vordalix_window PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)

  add_executable(vordalix ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(vordalix PRIVATE vordalix_window vordalix_warnings)
  target_compile_definitions(vordalix PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)
endif()
