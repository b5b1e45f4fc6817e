# SPDX-License-Identifier: MIT
# Runs clang-format in dry-run mode over every C++ file of the source tree and fails when it
# would change any text, naming each file and line.
file(GLOB_RECURSE sources LIST_DIRECTORIES false
     ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h
     ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h ${ROOT}/fuzz/*.cpp ${ROOT}/fuzz/*.h)
list(SORT sources)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror --style=file ${sources}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE result ERROR_VARIABLE details)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Not in the project's format (run clang-format -i on these files):\n${details}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files in the project's format")
