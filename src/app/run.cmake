# The evaluation run without a window: the sequence from the matrix size to the grey ramp.
add_library(vordalix_run STATIC ${CMAKE_CURRENT_LIST_DIR}/evaluation_run.cpp)
target_link_libraries(vordalix_run PUBLIC vordalix_state PRIVATE vordalix_import vordalix_evaluation vordalix_warnings)
