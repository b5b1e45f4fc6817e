# SPDX-License-Identifier: MIT
# Builds one target of the fixture in link_fixture with the program's include roots and
# holds the outcome against what is expected:
#   cmake -DFIXTURE=<folder> -DBUILD=<folder> -DINCLUDE_ROOTS=<IncludeRoots.cmake>
#         -DGENERATOR=<generator> -DCXX=<compiler> -DTARGET=<target> -DEXPECT=builds|fails
#         -P check_link_fixture.cmake
# "fails" means: the target's compilation stops at "low/low.h", a header it cannot see.
cmake_minimum_required(VERSION 3.25)
foreach(variable FIXTURE BUILD INCLUDE_ROOTS GENERATOR CXX TARGET EXPECT)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${BUILD})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${BUILD} -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX} -DINCLUDE_ROOTS=${INCLUDE_ROOTS}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
  message(FATAL_ERROR "The fixture does not configure:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "builds")
  if(result)
    message(FATAL_ERROR "${TARGET} links every folder it includes, but does not build:\n${output}")
  endif()
elseif(NOT result)
  message(FATAL_ERROR "${TARGET} built, though it includes low/low.h without linking low")
elseif(NOT output MATCHES "low/low\\.h'?:? (No such file or directory|file not found)")
  message(FATAL_ERROR "${TARGET} failed, but not at the unseen header low/low.h:\n${output}")
endif()
message(STATUS "${TARGET} ${EXPECT} as expected")
