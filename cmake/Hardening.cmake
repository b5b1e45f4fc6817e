# SPDX-License-Identifier: MIT
# Debian's hardening for every program and library of an optimised build: the flags that
# dpkg-buildflags gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all (stack protector,
# _FORTIFY_SOURCE=2, format checks, full RELRO, immediate binding, position-independent
# programs) and control-flow protection (-fcf-protection), which Debian 12's dpkg-buildflags
# does not add yet. They are set here, not read from dpkg-buildflags when configuring, so
# that every build of a preset, the package's among them, is hardened alike on any machine,
# and the presets keep their own optimisation and debug flags (dpkg-buildflags also brings
# -g -O2). The sanitizer and fuzzing builds stay without them: AddressSanitizer replaces the
# C library's checked functions that _FORTIFY_SOURCE calls. _FORTIFY_SOURCE needs
# optimisation, so a Debug build goes without it. tests/binaries checks the built files.
option(VORDALIX_HARDENING "Build with Debian's hardening flags" ON)
set(VORDALIX_HARDENED OFF)
if(VORDALIX_HARDENING AND NOT VORDALIX_SANITIZE AND NOT VORDALIX_FUZZ)
  set(VORDALIX_HARDENED ON)
  add_compile_options(-fstack-protector-strong -fcf-protection=full -Wformat -Werror=format-security
                      "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  # Programs are position-independent (-fPIE, -pie), as libraries are.
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
endif()
