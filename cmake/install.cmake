# Installs the two programs, their manual pages, the shell completions of
# ruvo-count, the licence, and for the window the desktop entry, its
# AppStream metainfo and the icon theme sizes.
include(GNUInstallDirs)

install(TARGETS ruvo-count RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Where Debian looks for a package's licence and its changes.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ruvo RENAME copyright)
set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ruvo)

# Manual pages carry the version and are installed compressed, as Debian
# wants them (-n: no time stamp, so a rebuild gives the same bytes);
# completions go where each shell looks.
function(ruvo_install_man_page name)
  set(page ${PROJECT_BINARY_DIR}/man/${name}.1)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${name}.1.in ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz COMMAND gzip -9nkf ${page} DEPENDS ${page} VERBATIM)
  add_custom_target(${name}-man-page ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
ruvo_install_man_page(ruvo-count)
set(completions ${PROJECT_SOURCE_DIR}/cli/completions)
install(FILES ${completions}/ruvo-count.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ruvo-count)
install(FILES ${completions}/_ruvo-count DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
install(FILES ${completions}/ruvo-count.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

if(NOT RUVO_BUILD_GUI)
  return()
endif()
install(TARGETS ruvo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
ruvo_install_man_page(ruvo)

install(FILES ${PROJECT_SOURCE_DIR}/resources/ruvo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/org.example.ruvo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Every size make_images.py draws; hicolor wants each under its own folder,
# named after the application so that Icon=ruvo finds it.
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/images/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ruvo.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/images/app.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ruvo.svg)
