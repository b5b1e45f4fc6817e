# The density table page (Qt Widgets).
if(VORDALIX_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_library(vordalix_table STATIC
    ${CMAKE_CURRENT_LIST_DIR}/table_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/table_page.cpp)
  target_link_libraries(vordalix_table PUBLIC vordalix_state Qt6::Widgets PRIVATE vordalix_warnings)
  target_compile_definitions(vordalix_table PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)
endif()
