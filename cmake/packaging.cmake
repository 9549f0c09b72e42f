# Install rules (`make install`) and the Debian package (`make package`): the program, the shipped
# location file, the manual page, the README, the copyright file and the changelog.
include(GNUInstallDirs)

# Installing and packaging take what the build made (`make install` and `make package` build first);
# they do not rebuild every target, tests included, on their own.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS orveltan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The data folder the program looks in last (ORVELTAN_INSTALLED_DATA_DIR).
install(FILES ${PROJECT_SOURCE_DIR}/data/ORVELTAN.DAT DESTINATION ${CMAKE_INSTALL_DATADIR}/orveltan)
# The land outlines the map draws.
install(FILES ${PROJECT_SOURCE_DIR}/data/land-110m.dat ${PROJECT_SOURCE_DIR}/data/land-50m.dat
  ${PROJECT_SOURCE_DIR}/data/borders-110m.dat ${PROJECT_SOURCE_DIR}/data/borders-50m.dat
  DESTINATION ${CMAKE_INSTALL_DATADIR}/orveltan)

# The country file (call sign to entity) beside it, and its copyright note with the README.
install(FILES ${PROJECT_SOURCE_DIR}/data/cty.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/orveltan)
install(FILES ${PROJECT_SOURCE_DIR}/data/cty-copyright.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})

# gzip -9 -n, as Debian keeps manual pages and changelogs: `source` becomes `compressed` in the build
# folder, remade when the source changes.
find_program(ORVELTAN_GZIP gzip REQUIRED)
function(orveltan_compressed target source compressed)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${ORVELTAN_GZIP} -9 -n -c ${source} > ${compressed}
    DEPENDS ${source}
    COMMENT "Compressing ${source}")
  add_custom_target(${target} ALL DEPENDS ${compressed})
endfunction()

orveltan_compressed(orveltan_manpage ${PROJECT_SOURCE_DIR}/doc/orveltan.1 ${PROJECT_BINARY_DIR}/orveltan.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/orveltan.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The documentation folder: the README, the licence and data provenance in Debian's machine-readable
# copyright format, and the changelog in Debian's format.
orveltan_compressed(orveltan_changelog ${PROJECT_SOURCE_DIR}/doc/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/doc/copyright ${PROJECT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Bash completion of the subcommands and their options, where bash-completion looks for it.
install(FILES ${PROJECT_SOURCE_DIR}/completion/orveltan DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The Debian package. A package installs under /usr, whatever `make install` is given.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orveltan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ORVELTAN maintainers <orveltan@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "great-circle and wave-angle calculator for radio amateurs")
# CPack puts the summary on the first line and indents these lines as a control file wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "An interactive text-mode calculator on an 80x25 character screen: the
great-circle bearing and distance between two places, the place reached
along a given bearing and distance, and the radiation angle of a one-hop
sky-wave path. Places are typed as decimal degrees or picked from a
location file searched by call-sign prefix or by name. Subcommands answer
the same questions for scripts: bearing (short and long path), locate,
wave (with hops), call (a call sign's entity and the paths to it), find
and check (the location file), data (the data files in use), map (an SVG
great-circle map), log (the contacts of a log), sun (sunrise, sunset
and the grey line) and rotate (the antenna rotator turned through
Hamlib), with locators, text, CSV or JSON output and, on request, the
WGS84 ellipsoid.")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The library dependencies (the ncurses and GeographicLib runtimes among them) come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
