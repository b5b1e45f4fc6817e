# vordalix-cli: the evaluation without a window, from the command line (no Qt).
add_library(vordalix_cli STATIC
  ${CMAKE_CURRENT_LIST_DIR}/cli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cli_options.cpp)
target_link_libraries(vordalix_cli
  PUBLIC vordalix_export_layouts vordalix_state
  PRIVATE vordalix_run vordalix_parameters vordalix_warnings)

add_executable(vordalix-cli ${CMAKE_CURRENT_LIST_DIR}/cli_main.cpp)
target_link_libraries(vordalix-cli PRIVATE vordalix_cli vordalix_state vordalix_warnings)
