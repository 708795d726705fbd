# Installs the calculator as a desktop program: the binary, its desktop entry, its icon in the
# hicolor theme (the window's own 32 × 32 image, its 16 × 16 one and a drawing of it for scaled
# screens), its AppStream metainfo and its manual page, in English and in French. Every destination is relative
# to the install prefix. The desktop entry, the icons and the metainfo are named by the
# application's ID, and the metainfo and the manual pages name the project's page, both of the
# publisher's setting (cmake/TarvellePublisher.cmake).
include(GNUInstallDirs)

set(TARVELLE_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
add_executable(tarvelle_xpm_to_png ${TARVELLE_DATA_DIR}/icons/xpm_to_png.cpp)
target_link_libraries(tarvelle_xpm_to_png PRIVATE Qt6::Gui)
# The window's 32 × 32 drawing, and the one drawn for 16 pixels, where a menu or a task bar would
# otherwise reduce the scalable drawing and lose the clock's thin hands.
set(TARVELLE_ICON_PNGS)
foreach(size 16 32)
    set(xpm ${PROJECT_SOURCE_DIR}/src/app/resources/tarvelle.xpm)
    if(size EQUAL 16)
        set(xpm ${PROJECT_SOURCE_DIR}/src/app/resources/tarvelle_16.xpm)
    endif()
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
    set(png ${dir}/${TARVELLE_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                       COMMAND tarvelle_xpm_to_png ${xpm} ${png}
                       DEPENDS tarvelle_xpm_to_png ${xpm}
                       COMMENT "Converting the window's ${size}-pixel icon to PNG"
                       VERBATIM)
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    list(APPEND TARVELLE_ICON_PNGS ${png})
endforeach()
add_custom_target(tarvelle_icon_png ALL DEPENDS ${TARVELLE_ICON_PNGS})

# The metainfo and the manual pages carry the version of project() and its release date.
# AppStream 1.0 names the developer in <developer> and notes <developer_name> as deprecated; the
# AppStream before it (Debian 12's 0.16) knows only <developer_name> and notes <developer> as an
# unknown tag. The metainfo takes the form of the AppStream found here, 1.0's where none is.
# Without a publisher there is no page to show a screenshot on, nor one for a reader of the manual
# to see: AppStream 1.0 wants a homepage, and has the placeholder's.
set(TARVELLE_METAINFO ${CMAKE_CURRENT_BINARY_DIR}/${TARVELLE_APP_ID}.metainfo.xml)
set(metainfo_template ${TARVELLE_DATA_DIR}/tarvelle.metainfo.xml.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${metainfo_template})
file(READ ${metainfo_template} metainfo)
if(NOT TARVELLE_PUBLISHER_DOMAIN)
    string(REGEX REPLACE "\n *<screenshots>.*</screenshots>" "" metainfo "${metainfo}")
endif()
find_program(TARVELLE_APPSTREAMCLI appstreamcli)
if(TARVELLE_APPSTREAMCLI)
    execute_process(COMMAND ${TARVELLE_APPSTREAMCLI} --version OUTPUT_VARIABLE appstream_version
                    ERROR_QUIET)
    string(REGEX MATCH "[0-9]+(\\.[0-9]+)+" appstream_version "${appstream_version}")
    if(appstream_version AND appstream_version VERSION_LESS 1.0)
        set(developer "<developer id=\"[^\"]*\">[ \n]*<name>([^<]*)</name>[ \n]*</developer>")
        string(REGEX REPLACE "${developer}" "<developer_name>\\1</developer_name>" metainfo
               "${metainfo}")
    endif()
endif()
file(CONFIGURE OUTPUT ${TARVELLE_METAINFO} CONTENT "${metainfo}" @ONLY)
set(TARVELLE_MAN_DIR ${CMAKE_CURRENT_BINARY_DIR}/man)
function(tarvelle_man_page template output)
    set(template ${TARVELLE_DATA_DIR}/man/${template})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
    file(READ ${template} page)
    if(NOT TARVELLE_PUBLISHER_DOMAIN)
        string(REGEX REPLACE "\\.SH [^\n]*\n[^\n]*@TARVELLE_HOMEPAGE@\n" "" page "${page}")
    endif()
    file(CONFIGURE OUTPUT ${TARVELLE_MAN_DIR}/${output} CONTENT "${page}" @ONLY)
endfunction()
tarvelle_man_page(tarvelle.1.in en/tarvelle.1)
tarvelle_man_page(tarvelle.fr.1.in fr/tarvelle.1)

# The executable's name gives the application's title, "Tarvelle"; the lower-case name is the one
# people type in a shell. Qt resolves the link to the executable, so the title stays the same.
set(TARVELLE_LINK_DIR ${CMAKE_CURRENT_BINARY_DIR}/links)
file(MAKE_DIRECTORY ${TARVELLE_LINK_DIR})
file(CREATE_LINK Tarvelle ${TARVELLE_LINK_DIR}/tarvelle SYMBOLIC)
file(CREATE_LINK tarvelle.1 ${TARVELLE_LINK_DIR}/Tarvelle.1 SYMBOLIC)

install(TARGETS Tarvelle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TARVELLE_LINK_DIR}/tarvelle DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TARVELLE_MAN_DIR}/en/tarvelle.1 ${TARVELLE_LINK_DIR}/Tarvelle.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TARVELLE_MAN_DIR}/fr/tarvelle.1 ${TARVELLE_LINK_DIR}/Tarvelle.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1)
configure_file(${TARVELLE_DATA_DIR}/tarvelle.desktop.in ${TARVELLE_APP_ID}.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TARVELLE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TARVELLE_DATA_DIR}/icons/tarvelle.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TARVELLE_APP_ID}.svg)
install(FILES ${TARVELLE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
