# What an installation holds beside the programs, and the Debian package that carries it:
# `cpack -G DEB` in a Release build folder.
# The README as installed links only what is installed beside it: the pictures it shows,
# and no passage about what only the source tree has.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/README.md
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/README.md
            -DOUTPUT=${CMAKE_BINARY_DIR}/README.md -P ${PROJECT_SOURCE_DIR}/cmake/InstalledReadme.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/cmake/InstalledReadme.cmake
    VERBATIM)
add_custom_target(orvante_readme ALL DEPENDS ${CMAKE_BINARY_DIR}/README.md)
install(FILES ${CMAKE_BINARY_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/sheet.png ${PROJECT_SOURCE_DIR}/docs/preview.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
# The licence, in Debian's machine-readable copyright format.
install(FILES ${PROJECT_SOURCE_DIR}/docs/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The machine store's folder: every user reads the store, the administrator makes and
# writes it (orvante-reg --system).
install(DIRECTORY DESTINATION ${ORVANTE_MACHINE_STORE_DIR})

# The package's change log, which Debian wants beside the documentation.
configure_file(${PROJECT_SOURCE_DIR}/docs/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/changelog VERBATIM)
add_custom_target(orvante_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME dorived)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ORVANTE driver team <drivers@orvante.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "settings companion of the ORVANTE PostScript printer driver")
# The long description: CPack puts the summary above it and indents each line.
set(CPACK_PACKAGE_DESCRIPTION
    "dorived shows the settings sheet of the ORVANTE PostScript printer driver:
the driver hands it its settings record and font substitution table over the
session bus, the user edits them on ten tabs, and OK hands them back. It keeps
watermark and colour profiles in a registry store shared by all runs and asks
the network printer over SNMP for its supplies and installed options.

The package also holds orvante-driver, a stand-in for the driver for demos
and tests, orvante-reg, the registry store's administration command, and
orvante-query, which checks a printer's SNMP agent without the sheet.

It holds the printer description of the ORVANTE PS Laser 1200 as well, with
which the print service prints on the printer every setting the sheet
shows.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The session bus the conversation runs on, and the desktop's opener that shows the help.
# Qt's own translations give the standard buttons and dialogs the session's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "dbus-user-session | dbus-x11, xdg-utils, qt6-translations-l10n")
# The print service and its filters, which print with the printer description.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups, cups-filters")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs are packaged as Debian strips them: no symbols, and no .comment or .note
# section (the compiler's version stamps).
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StripStamps.cmake)
set(CPACK_ORVANTE_STRIP ${CMAKE_STRIP})
set(CPACK_GENERATOR DEB)
include(CPack)
