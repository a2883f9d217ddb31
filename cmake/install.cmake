# Installs the two programs, their manual pages, the shell completions of
# ruvo-count, the desktop entry and the icon theme sizes.
include(GNUInstallDirs)

install(TARGETS ruvo-count RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages carry the version; completions go where each shell looks.
function(ruvo_install_man_page name)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${name}.1.in ${PROJECT_BINARY_DIR}/man/${name}.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${name}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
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

# Every size make_images.py draws; hicolor wants each under its own folder,
# named after the application so that Icon=ruvo finds it.
foreach(size 16 32 48 64 128)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/images/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ruvo.png)
endforeach()
