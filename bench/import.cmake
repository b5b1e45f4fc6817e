vordalix_bench(measurement_file_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/measurement_file_bench.cpp
  LIBS vordalix_import)
