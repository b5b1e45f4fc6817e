if(VORDALIX_GUI)
  vordalix_bench(table_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_bench.cpp
    LIBS vordalix_window vordalix_table)
  target_compile_definitions(table_bench PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)
endif()
