add_library(vordalix_evaluation STATIC
  ${CMAKE_CURRENT_LIST_DIR}/engagement_angle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sine_cosine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/force_rotation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/class_thresholds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/density_matrix.cpp)
target_link_libraries(vordalix_evaluation PUBLIC vordalix_state PRIVATE vordalix_warnings)
