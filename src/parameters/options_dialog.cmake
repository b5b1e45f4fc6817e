# The options dialog (Qt Widgets).
if(VORDALIX_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_library(vordalix_options_dialog STATIC ${CMAKE_CURRENT_LIST_DIR}/options_dialog.cpp)
  target_link_libraries(vordalix_options_dialog PUBLIC vordalix_state Qt6::Widgets PRIVATE vordalix_warnings)
  target_compile_definitions(vordalix_options_dialog PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)
endif()
