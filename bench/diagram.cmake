vordalix_bench(diagram_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/diagram_bench.cpp
  LIBS vordalix_diagram)
if(VORDALIX_GUI AND TARGET vordalix_diagram_qt)
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  target_link_libraries(diagram_bench PRIVATE vordalix_diagram_qt Qt6::Gui)
  target_compile_definitions(diagram_bench PRIVATE VORDALIX_DIAGRAM_BITMAP QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)
endif()
