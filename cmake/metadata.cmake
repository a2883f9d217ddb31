# What the about box, the packages and the AppStream metainfo say of where
# the program comes from, set in one place: the contact and home page the
# build is given. The AppStream id is the home page's host reversed, as
# AppStream wants an id in a domain the project holds; a screenshot is named
# only when its address is given, so that no software centre shows a picture
# that is not there (AppStream takes web addresses only, no installed file).
set(RUVO_SCREENSHOT_URL "" CACHE STRING "Web address of the window's screenshot for the AppStream metainfo (none: no screenshot)")

if(NOT RUVO_HOME_PAGE MATCHES "^https?://([A-Za-z0-9.-]+)")
  message(FATAL_ERROR "RUVO_HOME_PAGE is no http(s) address: '${RUVO_HOME_PAGE}'")
endif()
string(TOLOWER "${CMAKE_MATCH_1}" host)
string(REPLACE "." ";" labels "${host}")
list(REVERSE labels)
list(JOIN labels "." id)
# In the cache for the package check in .ci/run.
set(RUVO_APPSTREAM_ID ${id} CACHE INTERNAL "AppStream id, from RUVO_HOME_PAGE")

set(RUVO_METAINFO_SCREENSHOTS "")
if(RUVO_SCREENSHOT_URL)
  set(RUVO_METAINFO_SCREENSHOTS "  <screenshots>
    <screenshot type=\"default\">
      <caption>The main window with files listed</caption>
      <caption xml:lang=\"ja\">ファイルを並べたメインウィンドウ</caption>
      <image>${RUVO_SCREENSHOT_URL}</image>
    </screenshot>
  </screenshots>
")
endif()
set(RUVO_METAINFO ${PROJECT_BINARY_DIR}/${RUVO_APPSTREAM_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/resources/ruvo.metainfo.xml.in ${RUVO_METAINFO} @ONLY)
