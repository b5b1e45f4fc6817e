vordalix_bench(evaluation_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/evaluation_bench.cpp
  LIBS vordalix_run vordalix_evaluation vordalix_import vordalix_state)
