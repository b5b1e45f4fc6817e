# The measurement file reader: header, data section and per-channel counts.
add_library(vordalix_import STATIC
  ${CMAKE_CURRENT_LIST_DIR}/file_number_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/measurement_file.cpp)
target_link_libraries(vordalix_import PUBLIC vordalix_state PRIVATE vordalix_warnings)
