# SPDX-License-Identifier: MIT
# Includes name a folder: "state/number_text.h". A library sees the headers of its own folder
# that way, and those of another folder only by linking that folder's library: every folder
# gets an include root of its own in the build tree, <build>/include/<folder>, holding the
# one link <folder> -> the folder's sources, and the root is an include path of the folder's
# library alone. A file that includes a folder its library does not link fails to compile.

# vordalix_include_root(TARGET): TARGET is the library of the current source folder; its
# include root becomes TARGET's public include path.
function(vordalix_include_root target)
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(root "${PROJECT_BINARY_DIR}/include/${folder}")
  file(MAKE_DIRECTORY "${root}")
  # Made again at every configure run, so a moved source tree is followed.
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC RESULT failed)
  if(failed)
    message(FATAL_ERROR "Cannot link ${root}/${folder} to ${CMAKE_CURRENT_SOURCE_DIR}: ${failed}")
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
