# Installs the two programs, the desktop entry and the icon theme sizes.
include(GNUInstallDirs)

install(TARGETS ruvo-count RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(NOT RUVO_BUILD_GUI)
  return()
endif()
install(TARGETS ruvo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/resources/ruvo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Every size make_images.py draws; hicolor wants each under its own folder,
# named after the application so that Icon=ruvo finds it.
foreach(size 16 32 48 64 128)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/images/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ruvo.png)
endforeach()
