# SPDX-License-Identifier: MIT
# One place for the warning set; every target of the project links it.
add_library(vordalix_warnings INTERFACE)
target_compile_options(vordalix_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
# g++ 12 reports -Wrestrict inside std::string's operator+ at -O3 where nothing overlaps
# (GCC bug 105329); the warning says nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(vordalix_warnings INTERFACE -Wno-restrict)
endif()
# Under the sanitizers g++ reports -Wmaybe-uninitialized inside the standard library's own
# headers (std::function in <regex>'s compiler at -O1) where every member is set; the
# sanitized build is there to find such faults at run time, and the release build keeps
# the warning.
if(VORDALIX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(vordalix_warnings INTERFACE -Wno-maybe-uninitialized)
endif()
if(VORDALIX_WERROR)
  target_compile_options(vordalix_warnings INTERFACE -Werror)
endif()
# Exact arithmetic is the point of this program: never let a build relax it.
target_compile_options(vordalix_warnings INTERFACE -fno-fast-math -ffp-contract=off)
