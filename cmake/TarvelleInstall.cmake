# Installs the calculator as a desktop program: the binary, its desktop entry, its icon in the
# hicolor theme (the window's own 32 × 32 image, and a drawing of it for scaled screens) and its
# AppStream metainfo. Every destination is relative to the install prefix.
include(GNUInstallDirs)

set(TARVELLE_APP_ID fr.tarvelle.Tarvelle)
set(TARVELLE_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
set(TARVELLE_ICON_XPM ${PROJECT_SOURCE_DIR}/src/app/resources/tarvelle.xpm)
set(TARVELLE_ICON_PNG ${CMAKE_CURRENT_BINARY_DIR}/${TARVELLE_APP_ID}.png)

add_executable(tarvelle_xpm_to_png ${TARVELLE_DATA_DIR}/icons/xpm_to_png.cpp)
target_link_libraries(tarvelle_xpm_to_png PRIVATE Qt6::Gui)
add_custom_command(OUTPUT ${TARVELLE_ICON_PNG}
                   COMMAND tarvelle_xpm_to_png ${TARVELLE_ICON_XPM} ${TARVELLE_ICON_PNG}
                   DEPENDS tarvelle_xpm_to_png ${TARVELLE_ICON_XPM}
                   COMMENT "Converting the window's icon to PNG"
                   VERBATIM)
add_custom_target(tarvelle_icon_png ALL DEPENDS ${TARVELLE_ICON_PNG})

install(TARGETS Tarvelle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TARVELLE_DATA_DIR}/${TARVELLE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TARVELLE_ICON_PNG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${TARVELLE_DATA_DIR}/icons/${TARVELLE_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${TARVELLE_DATA_DIR}/${TARVELLE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
