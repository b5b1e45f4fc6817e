# SPDX-License-Identifier: MIT
# Holds that FILE (vordalix-cli) loads neither the shared C++ library nor libgcc_s nor Qt:
# its start costs no more than the C library's.
# Usage: cmake [-DREADELF=readelf] -DFILE=program -P check_no_shared_cxx.cmake
if(NOT READELF)
  set(READELF readelf)
endif()
execute_process(COMMAND ${READELF} -W -d ${FILE} OUTPUT_VARIABLE elf ERROR_VARIABLE error RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FILE}: readelf failed: ${error}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" needed "${elf}")
foreach(entry IN LISTS needed)
  if(entry MATCHES "libstdc\\+\\+|libgcc_s|Qt")
    message(FATAL_ERROR "${FILE} loads a shared library it should not: ${entry}")
  endif()
endforeach()
if(NOT needed MATCHES "libc\\.so")
  message(FATAL_ERROR "${FILE}: no NEEDED entries read (${needed})")
endif()
