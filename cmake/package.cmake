# `make package`: a Debian package of what cmake/install.cmake installs,
# under /usr, its library dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ruvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ruvo developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "source, comment and blank line counter for C-family and HTML files")
# CPack indents it for the control file and turns the empty line into the
# paragraph break " .".
set(CPACK_PACKAGE_DESCRIPTION "Ruvo counts, for every chosen file, its total, blank, source and comment
lines and the share of comment lines, for C, C++, Java and HTML sources.

The package holds the desktop program ruvo, with a Japanese interface, and
the command-line tool ruvo-count, which prints the same counts as a table,
JSON or the reports the window saves.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Ruvo developers <${RUVO_CONTACT_MAIL}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${RUVO_HOME_PAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What is loaded at run time, which no library link shows: libgit2, in the
# version whose headers the build used; for the window the X11 platform
# plugin, Qt's Japanese texts and the font its layout is measured in.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBGIT2 REQUIRED libgit2)
string(REGEX MATCH "^[0-9]+\\.[0-9]+" libgit2_soversion "${LIBGIT2_VERSION}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgit2-${libgit2_soversion}")
if(RUVO_BUILD_GUI)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic")
endif()
include(CPack)
