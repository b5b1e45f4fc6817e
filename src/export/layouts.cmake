# The three text layouts of a density matrix and their writing to a file.
add_library(vordalix_export_layouts STATIC ${CMAKE_CURRENT_LIST_DIR}/export_layouts.cpp)
target_link_libraries(vordalix_export_layouts PUBLIC vordalix_state PRIVATE vordalix_warnings)
