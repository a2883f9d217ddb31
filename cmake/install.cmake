# Installs the two programs in two components, which `make package` turns
# into two packages: ruvo-count (the command-line tool, its manual page, its
# completions) and ruvo (the window, its manual page, the desktop entry, its
# AppStream metainfo and the icon theme sizes). Each carries the licence and
# the changelog under its own name, as Debian wants of every package.
include(GNUInstallDirs)

set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/changelog.debian @ONLY)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/changelog.debian > ${changelog}
  DEPENDS ${PROJECT_BINARY_DIR}/changelog.debian)
add_custom_target(changelog ALL DEPENDS ${changelog})
function(ruvo_install_package_docs component)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${component}
          RENAME copyright COMPONENT ${component})
  install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${component} COMPONENT ${component})
endfunction()

# Manual pages carry the version and are installed compressed, as Debian
# wants them (-n: no time stamp, so a rebuild gives the same bytes);
# completions go where each shell looks.
function(ruvo_install_man_page name)
  set(page ${PROJECT_BINARY_DIR}/man/${name}.1)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${name}.1.in ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz COMMAND gzip -9nkf ${page} DEPENDS ${page} VERBATIM)
  add_custom_target(${name}-man-page ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${name})
endfunction()

install(TARGETS ruvo-count RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ruvo-count)
ruvo_install_man_page(ruvo-count)
ruvo_install_package_docs(ruvo-count)
set(completions ${PROJECT_SOURCE_DIR}/cli/completions)
install(FILES ${completions}/ruvo-count.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ruvo-count
        COMPONENT ruvo-count)
install(FILES ${completions}/_ruvo-count DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions
        COMPONENT ruvo-count)
install(FILES ${completions}/ruvo-count.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d
        COMPONENT ruvo-count)

if(NOT RUVO_BUILD_GUI)
  return()
endif()
install(TARGETS ruvo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ruvo)
ruvo_install_man_page(ruvo)
ruvo_install_package_docs(ruvo)

install(FILES ${PROJECT_SOURCE_DIR}/resources/ruvo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ruvo)
install(FILES ${RUVO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT ruvo)

# Every size make_images.py draws; hicolor wants each under its own folder,
# named after the application so that Icon=ruvo finds it.
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/images/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ruvo.png COMPONENT ruvo)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/images/app.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ruvo.svg COMPONENT ruvo)
