# The parameter logic without a window: field checks and exit handlers, box clicks,
# the readiness check, the parameter file and the command line's "params".
add_library(vordalix_parameters STATIC
  ${CMAKE_CURRENT_LIST_DIR}/box_clicks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_exit_handlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory_parameter_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameter_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parameter_file_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/params_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readiness_check.cpp)
target_link_libraries(vordalix_parameters PUBLIC vordalix_state PRIVATE vordalix_import vordalix_warnings)
