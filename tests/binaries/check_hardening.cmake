# SPDX-License-Identifier: MIT
# Holds built programs and libraries against Debian's hardening (what dpkg-buildflags gives
# with hardening=+all), read from the files themselves with readelf, and names each file and
# each protection it lacks. Each of FILES:
#   position-independent  is of ELF type DYN (a program built as PIE)
#   full RELRO            has a GNU_RELRO segment and binds immediately (BIND_NOW)
#   stack protector       calls __stack_chk_fail
#   _FORTIFY_SOURCE       calls at least one checked __*_chk function of the C library
# Each object file below OBJECTS (optional), control-flow protection: its property note
# marks IBT and SHSTK. (The linker marks a linked file only when every input is marked, and
# Debian 12's C run-time start files are not, so the linked files cannot show it.)
# Usage: cmake [-DREADELF=readelf] "-DFILES=a;b" [-DOBJECTS=folder] -P check_hardening.cmake
if(NOT READELF)
  set(READELF readelf)
endif()
set(faults "")

function(read_elf file options out)
  execute_process(COMMAND ${READELF} -W ${options} ${file}
                  OUTPUT_VARIABLE elf ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${file}: readelf failed: ${error}")
  endif()
  set(${out} "${elf}" PARENT_SCOPE)
endfunction()

foreach(file IN LISTS FILES)
  read_elf(${file} "--file-header;--program-headers;--dynamic;--dyn-syms" elf)
  set(missing "")
  if(NOT elf MATCHES "Type:[ ]+DYN ")
    list(APPEND missing "position-independent (ELF type DYN)")
  endif()
  if(NOT elf MATCHES "GNU_RELRO")
    list(APPEND missing "RELRO (no GNU_RELRO segment)")
  endif()
  if(NOT elf MATCHES "\\(FLAGS\\)[^\n]*BIND_NOW" AND NOT elf MATCHES "\\(FLAGS_1\\)[^\n]*NOW")
    list(APPEND missing "immediate binding (no BIND_NOW)")
  endif()
  if(NOT elf MATCHES "__stack_chk_fail")
    list(APPEND missing "stack protector (no __stack_chk_fail)")
  endif()
  if(NOT elf MATCHES "__[a-z0-9_]+_chk@")
    list(APPEND missing "_FORTIFY_SOURCE (no checked __*_chk function)")
  endif()
  if(missing)
    list(JOIN missing "; " missing)
    string(APPEND faults "\n${file}: ${missing}")
  endif()
endforeach()

set(objects "")
if(OBJECTS)
  file(GLOB_RECURSE objects LIST_DIRECTORIES false ${OBJECTS}/*.o)
  if(NOT objects)
    string(APPEND faults "\n${OBJECTS}: no object files")
  endif()
endif()
foreach(object IN LISTS objects)
  read_elf(${object} "--notes" elf)
  if(NOT elf MATCHES "x86 feature: IBT, SHSTK")
    string(APPEND faults "\n${object}: control-flow protection (no IBT and SHSTK property)")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "Not hardened:${faults}")
endif()
list(LENGTH FILES files)
list(LENGTH objects count)
if(OBJECTS)
  message(STATUS "${files} files and ${count} object files hardened")
else()
  message(STATUS "${files} files hardened")
endif()
