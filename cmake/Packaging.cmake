# Install rules and the Debian packages: the two programs and the picture module, the desktop entry with its icon,
# the AppStream metadata, the manual page and the documentation. The version comes from
# project() alone; the metadata and the manual page take it from there.
include(GNUInstallDirs)

# Two Debian packages: "vordalix" (component main: the programs, their files, the manual)
# and "python3-vordalix" (component python: the Python module, installed by src/python).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME main)

set(VORDALIX_APP_ID org.vordalix.Vordalix)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS vordalix-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT main)
if(VORDALIX_GUI)
  install(TARGETS vordalix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT main)
  # The picture module of vordalix-cli, where the program looks for it (bin/../lib…/vordalix).
  install(TARGETS vordalix_cli_pictures LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vordalix COMPONENT main)
  install(FILES ${packaging_dir}/${VORDALIX_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging_dir}/${VORDALIX_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  configure_file(${packaging_dir}/${VORDALIX_APP_ID}.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/packaging/${VORDALIX_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${VORDALIX_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# Manual pages are installed compressed, without a time stamp in the gzip header.
configure_file(${packaging_dir}/vordalix-cli.1.in ${PROJECT_BINARY_DIR}/packaging/vordalix-cli.1 @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/vordalix-cli.1.gz
                   COMMAND ${GZIP_PROGRAM} -9nkf vordalix-cli.1
                   DEPENDS ${PROJECT_BINARY_DIR}/packaging/vordalix-cli.1
                   WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/packaging VERBATIM)
add_custom_target(vordalix_manual_page ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/vordalix-cli.1.gz)
add_dependencies(vordalix-cli vordalix_manual_page)
install(FILES ${PROJECT_BINARY_DIR}/packaging/vordalix-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/vordalix)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${doc_dir})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${doc_dir}/docs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vordalix)
set(CPACK_PACKAGE_VENDOR "Vordalix-Entwicklung")
set(CPACK_PACKAGE_CONTACT "Vordalix-Entwicklung <vordalix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Kraftmessungen beim Bohrungsfräsen als Kraftdichte auswerten")
set(CPACK_PACKAGE_DESCRIPTION
    "Vordalix liest die Textdatei eines Kraftmeßgeräts, dreht jeden Meßwert in das mit dem
Fräser umlaufende Koordinatensystem und zählt die gedrehten Kraftpaare in eine
Dichtematrix, die als Tabelle und Graustufendiagramm gezeigt und als Text exportiert wird.
Das Paket enthält das Fensterprogramm vordalix und das Kommandozeilenprogramm vordalix-cli.")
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
      "Das Python-Modul vordalix rechnet wie Vordalix: es dreht die Kraftwerte einer Meßdatei\noder zweier numpy-Arrays in das mit dem Fräser umlaufende Koordinatensystem und\ngibt die Dichtematrix als numpy-Arrays zurück.")
endif()
include(CPack)
