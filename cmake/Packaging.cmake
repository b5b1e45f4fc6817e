# SPDX-License-Identifier: MIT
# Install rules and the Debian packages: the two programs and the picture module, the desktop entry with its icon,
# the AppStream metadata, the manual pages, the documentation and the sample recordings. The version comes from
# project() alone; the metadata and the manual page take it from there.
include(GNUInstallDirs)

# Two Debian packages: "vordalix" (component main: the programs, their files, the manual)
# and "python3-vordalix" (component python: the Python module, installed by src/python).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME main)

set(VORDALIX_APP_ID org.vordalix.Vordalix)
# The package's maintainer, in the package's control file, its changelog and its copyright
# file. A no-reply address until the project has a home of its own; change it here then.
set(VORDALIX_MAINTAINER "Vordalix developers <vordalix@users.noreply.github.com>")
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS vordalix-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT main)
if(VORDALIX_GUI)
  install(TARGETS vordalix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT main)
  # The picture program of vordalix-cli (bin/../libexec/vordalix) and its picture module
  # (libexec/vordalix/../../lib…/vordalix), where the programs look for them.
  install(TARGETS vordalix-cli-with-pictures RUNTIME DESTINATION ${VORDALIX_PROGRAM_DIR} COMPONENT main)
  install(TARGETS vordalix_cli_pictures LIBRARY DESTINATION ${VORDALIX_MODULE_DIR} COMPONENT main)
  install(FILES ${packaging_dir}/${VORDALIX_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging_dir}/${VORDALIX_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  configure_file(${packaging_dir}/${VORDALIX_APP_ID}.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/packaging/${VORDALIX_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${VORDALIX_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# Manual pages and the Debian changelog are installed compressed, without a time stamp in
# the gzip header.
include(${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake)
# The package is native (its version has no Debian revision), so its changelog is
# changelog.gz.
vordalix_debian_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_BINARY_DIR}/packaging/changelog
                          vordalix "${VORDALIX_MAINTAINER}")
configure_file(${packaging_dir}/copyright.in ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
# Each page in German (installed for the "de" locales) and in English (the default).
set(man_pages vordalix-cli.1 vordalix-cli.en.1)
if(VORDALIX_GUI)
  list(APPEND man_pages vordalix.1 vordalix.en.1)
endif()
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed_files)
foreach(page IN LISTS man_pages)
  configure_file(${packaging_dir}/${page}.in ${PROJECT_BINARY_DIR}/packaging/${page} @ONLY)
endforeach()
foreach(file IN LISTS man_pages ITEMS changelog)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/${file}.gz
                     COMMAND ${GZIP_PROGRAM} -9nkf ${file}
                     DEPENDS ${PROJECT_BINARY_DIR}/packaging/${file}
                     WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/packaging VERBATIM)
  list(APPEND compressed_files ${PROJECT_BINARY_DIR}/packaging/${file}.gz)
endforeach()
add_custom_target(vordalix_manual_page ALL DEPENDS ${compressed_files})
add_dependencies(vordalix-cli vordalix_manual_page)
foreach(page IN LISTS man_pages)
  if(page MATCHES "^(.*)\\.en\\.1$")
    install(FILES ${PROJECT_BINARY_DIR}/packaging/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            RENAME ${CMAKE_MATCH_1}.1.gz)
  else()
    install(FILES ${PROJECT_BINARY_DIR}/packaging/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
  endif()
endforeach()

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/vordalix)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${doc_dir})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${doc_dir}/docs)
# The two sample recordings with their parameter files, which the manual's walk-through uses.
install(FILES ${PROJECT_SOURCE_DIR}/tests/data/samples/versuch1.txt ${PROJECT_SOURCE_DIR}/tests/data/samples/versuch1.val
              ${PROJECT_SOURCE_DIR}/tests/data/samples/versuch5.txt ${PROJECT_SOURCE_DIR}/tests/data/samples/versuch5.val
        DESTINATION ${doc_dir}/examples)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${doc_dir})
if(VORDALIX_PYTHON)
  # Every Debian package carries the copyright file and the changelog in its own folder.
  install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/python3-vordalix COMPONENT python)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vordalix)
set(CPACK_PACKAGE_VENDOR "Vordalix-Entwicklung")
set(CPACK_PACKAGE_CONTACT "${VORDALIX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Kraftmessungen beim Bohrungsfräsen als Kraftdichte auswerten")
# The long description's lines stay within 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Vordalix liest die Textdatei eines Kraftmeßgeräts, dreht jeden Meßwert in das
mit dem Fräser umlaufende Koordinatensystem und zählt die gedrehten Kraftpaare
in eine Dichtematrix, die als Tabelle und Graustufendiagramm gezeigt und als
Text exportiert wird. Das Paket enthält das Fensterprogramm vordalix und das
Kommandozeilenprogramm vordalix-cli.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# Libraries come from dpkg-shlibdeps; what the programs load by name at run time is listed
# here: the diagram's font, Qt's German texts for the file dialogs. The offscreen and xcb
# platform plugins are part of libqt6gui6, which dpkg-shlibdeps finds.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL main)
set(CPACK_DEBIAN_MAIN_PACKAGE_NAME vordalix)
set(CPACK_DEBIAN_MAIN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_MAIN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
# A component's package takes its description from the component's variable only; CPack
# puts the summary line in front of it.
set(CPACK_DEBIAN_MAIN_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
if(VORDALIX_PYTHON)
  list(APPEND CPACK_COMPONENTS_ALL python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-vordalix)
  set(CPACK_DEBIAN_PYTHON_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  # The extension is built for one Python version (its ABI tag is in its name); numpy is
  # loaded by the module at run time. The libraries come from dpkg-shlibdeps.
  math(EXPR python_next_minor "${Python3_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}~), python3 (<< ${Python3_VERSION_MAJOR}.${python_next_minor}), python3-numpy")
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION
      "Das Python-Modul vordalix rechnet wie Vordalix: es dreht die Kraftwerte
einer Meßdatei oder zweier numpy-Arrays in das mit dem Fräser umlaufende
Koordinatensystem und gibt die Dichtematrix als numpy-Arrays zurück.")
endif()
include(CPack)
