# SPDX-License-Identifier: GPL-3.0-or-later
# Where an install puts Tavrin's parts. The one home for the folders that one part of the build
# installs into and another refers to (the window names the catalogue folder in a message, the
# desktop launcher finds the catalogue and the window from its own folder).
include(GNUInstallDirs)

if(WIN32)
  # Windows: one folder holds the programs (the windows preset sets CMAKE_INSTALL_BINDIR to
  # "."), the sheet module, Qt's libraries and plugins; the sample catalogue, the user guide with
  # the licences, and the fonts lie in folders beside them.
  set(TAVRIN_CATALOGUE_INSTALL_DIR sample)
  set(TAVRIN_DOC_INSTALL_DIR doc)
  set(TAVRIN_LIBEXEC_INSTALL_DIR .)
  set(TAVRIN_MODULE_INSTALL_DIR .)
  set(TAVRIN_FONTS_INSTALL_DIR fonts)
else()
  # The sample catalogue: both data files and their CSV sources. A folder of its own, so that an
  # install into a per-user prefix (~/.local) never writes into the folder the desktop launcher
  # keeps the user's catalogue and entries in ($XDG_DATA_HOME/tavrin, that is share/tavrin).
  set(TAVRIN_CATALOGUE_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/tavrin/sample)
  # The user guide (which the window opens on F1), the copyright file and the changelog.
  set(TAVRIN_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/doc/tavrin)
  # Helpers that other programs run, not the user: the desktop entry's launcher.
  set(TAVRIN_LIBEXEC_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/tavrin)
  # The module that the window loads on first use (the calculation sheet and the span chart).
  set(TAVRIN_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/tavrin)
  # Manual pages, and bash completions where bash-completion looks for them (its pkg-config
  # variable completionsdir is this folder under /usr).
  set(TAVRIN_MAN1_INSTALL_DIR ${CMAKE_INSTALL_MANDIR}/man1)
  set(TAVRIN_COMPLETIONS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endif()

cmake_path(ABSOLUTE_PATH TAVRIN_CATALOGUE_INSTALL_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
  OUTPUT_VARIABLE TAVRIN_FULL_CATALOGUE_INSTALL_DIR)
cmake_path(ABSOLUTE_PATH TAVRIN_LIBEXEC_INSTALL_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
  OUTPUT_VARIABLE TAVRIN_FULL_LIBEXEC_INSTALL_DIR)
cmake_path(ABSOLUTE_PATH TAVRIN_DOC_INSTALL_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
  OUTPUT_VARIABLE TAVRIN_FULL_DOC_INSTALL_DIR)
cmake_path(ABSOLUTE_PATH TAVRIN_MODULE_INSTALL_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
  OUTPUT_VARIABLE TAVRIN_FULL_MODULE_INSTALL_DIR)
