# One place for the warning set; every target of the project links it.
add_library(vordalix_warnings INTERFACE)
target_compile_options(vordalix_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
if(VORDALIX_WERROR)
  target_compile_options(vordalix_warnings INTERFACE -Werror)
endif()
# Exact arithmetic is the point of this program: never let a build relax it.
target_compile_options(vordalix_warnings INTERFACE -fno-fast-math -ffp-contract=off)
