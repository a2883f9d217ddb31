# `make package`: two Debian packages of what cmake/install.cmake installs,
# under /usr, their library dependencies found by dpkg-shlibdeps. ruvo-count
# stands alone, so that a server counting lines needs no Qt; ruvo depends
# on the ruvo-count of its own version, as the two count by the same rules
# and installing the window has always brought the tool.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ruvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ruvo developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Ruvo developers <${RUVO_CONTACT_MAIL}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${RUVO_HOME_PAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_RUVO-COUNT_PACKAGE_NAME ruvo-count)
# CPack indents the descriptions for the control file and turns an empty
# line into the paragraph break " .".
set(CPACK_DEBIAN_RUVO-COUNT_DESCRIPTION "source, comment and blank line counter for the command line
ruvo-count counts, for every file it is given or finds below a folder, its
total, blank, source and comment lines and the share of comment lines, for
C, C++, Java, HTML and the other languages of its table, and prints them as
a table, JSON or the reports the window Ruvo saves. It needs no desktop.")
# libgit2 is loaded at run time, when a repository is read, so no link
# shows it: in the version whose headers the build used.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBGIT2 REQUIRED libgit2)
string(REGEX MATCH "^[0-9]+\\.[0-9]+" libgit2_soversion "${LIBGIT2_VERSION}")
set(CPACK_DEBIAN_RUVO-COUNT_PACKAGE_DEPENDS "libgit2-${libgit2_soversion}")
set(CPACK_COMPONENTS_ALL ruvo-count)

if(RUVO_BUILD_GUI)
  set(CPACK_DEBIAN_RUVO_PACKAGE_NAME ruvo)
  set(CPACK_DEBIAN_RUVO_DESCRIPTION "source, comment and blank line counter in a Japanese window
Ruvo counts, for every chosen file, its total, blank, source and comment
lines and the share of comment lines, for C, C++, Java, HTML and 44 more
languages (JavaScript, Python, Go, Rust, SQL, shell, YAML, ...).

This package holds the desktop program ruvo, with a Japanese interface; the
command-line tool is in the package ruvo-count.")
  set(CPACK_COMPONENT_RUVO_DEPENDS ruvo-count)
  set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
  # What the window loads at run time, which no library link shows:
  # libgit2, the X11 platform plugin, Qt's Japanese texts and the font its
  # layout is measured in.
  set(CPACK_DEBIAN_RUVO_PACKAGE_DEPENDS
      "libgit2-${libgit2_soversion}, qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic")
  list(APPEND CPACK_COMPONENTS_ALL ruvo)
endif()
include(CPack)
