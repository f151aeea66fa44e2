# Desktop integration for the tintrove executable; included from the top-level CMakeLists.
include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tintrove.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(TINTROVE_ICON ${CMAKE_CURRENT_LIST_DIR}/../../resources/Sprites/app_icon.svg)
if(EXISTS ${TINTROVE_ICON})
  install(FILES ${TINTROVE_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME tintrove.svg)
else()
  message(STATUS "resources/Sprites/app_icon.svg not found: no desktop icon is installed")
endif()
