# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by CPack's DEB generator: scripts/package configures a Release build
# with CMAKE_INSTALL_PREFIX=/usr and runs cpack there. The package holds whatever the build
# installs with install(), plus the copyright file and changelog that Debian asks of every
# package.
include(${PROJECT_SOURCE_DIR}/cmake/InstallLayout.cmake)

# The program calls this release "2.0b" (TAVRIN_RELEASE, top-level CMakeLists.txt). Debian
# would order "2.0b" after a later "2.0", so the package is "2.0~b": the tilde sorts before
# everything, even the end of the version, which makes 2.0~b < 2.0 < 2.0.1, as a pre-release
# should.
set(TAVRIN_DEBIAN_VERSION ${PROJECT_VERSION}~${TAVRIN_RELEASE_SUFFIX})
set(TAVRIN_PACKAGE_CONTACT "The Tavrin team <tavrin@users.noreply.github.com>"
  CACHE STRING "Maintainer of the Debian package, \"Name <address>\"")

# The newest entries of the changelog and the metainfo must name this release.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^tavrin \\(${TAVRIN_DEBIAN_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry is not version ${TAVRIN_DEBIAN_VERSION}")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/desktop/io.github.tavrin.tavrin.metainfo.xml.in metainfo_release
  REGEX "<release " LIMIT_COUNT 1)
if(NOT metainfo_release MATCHES "version=\"${TAVRIN_RELEASE}\"")
  message(FATAL_ERROR "desktop/*.metainfo.xml.in: the newest release is not ${TAVRIN_RELEASE}")
endif()

# /usr/share/doc/tavrin: the copyright file, and the changelog compressed the way Debian wants
# it (gzip -9, no name or time stamp, so that the package builds the same every time).
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
  COMMAND ${GZIP_PROGRAM} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${TAVRIN_DOC_INSTALL_DIR})
# The user guide (docs/) registered with doc-base, so that documentation browsers list it.
configure_file(${PROJECT_SOURCE_DIR}/packaging/doc-base.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/tavrin @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/tavrin DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrin)
set(CPACK_PACKAGE_VERSION ${TAVRIN_DEBIAN_VERSION})
set(CPACK_PACKAGE_CONTACT ${TAVRIN_PACKAGE_CONTACT})
set(CPACK_PACKAGE_VENDOR "The Tavrin team")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

# tavrin_<version>_<architecture>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${TAVRIN_DEBIAN_VERSION})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TAVRIN_HOMEPAGE})
# The libraries the programs link (dpkg-shlibdeps), and what no linker sees: the fonts the
# window is drawn in, and the plugin that lets a Qt program open a window on X11 or Wayland.
# CPack runs shlibdeps on every ELF file of the package, the sheet module in its private folder
# included, so the module's Qt Charts and Print Support come from there (tests/package checks
# that the package depends on them).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
# F1 opens the user guide through the desktop's opener (xdg-open); without it the window says
# where the guide is.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "check a cantilevered pipe: tip force, bending stress, weights
Tavrin checks a straight pipe fixed at one end and free at the other. Pick
a nominal size and wall from the pipe catalogue, the material and grade,
type the densities, insulation thickness, length, allowed tip deflection,
modulus of elasticity and allowable stress, and Tavrin reports the weights
of pipe, fluid, insulation and jacket, the tip force and fixed-end moment
for that deflection, and the bending stress against the allowable stress.
.
The package holds the window (started from the desktop menu in a folder of
the user's own with the sample catalogue), tavrin-report, which runs the
same calculation without a window, and tavrin-catalogue, which converts the
catalogue files to and from CSV.")

include(CPack)
