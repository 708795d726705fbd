# The Windows build: the program as a Windows application with its icon, what it needs beside it
# (Qt's libraries and windows plugin, the compiler's run-time libraries, Qt's French texts), and
# the tests that run under Wine (tests/windows). tools/windows/build.sh drives it.
set(TARVELLE_ICON_XPM ${PROJECT_SOURCE_DIR}/src/app/resources/tarvelle.xpm)
set(TARVELLE_ICON_16_XPM ${PROJECT_SOURCE_DIR}/src/app/resources/tarvelle_16.xpm)
set(TARVELLE_ICON_ICO ${CMAKE_CURRENT_BINARY_DIR}/tarvelle.ico)
# The window's own drawings at the sizes that Explorer and the Start menu ask for: the 32 × 32 one
# enlarged pixel for pixel, and at 16 × 16 the one drawn for that size, since any reduction of the
# 32-pixel drawing loses the clock's hands (tests/windows/check_icon.py).
add_custom_command(OUTPUT ${TARVELLE_ICON_ICO}
                   COMMAND convert "(" ${TARVELLE_ICON_XPM} -filter point -resize 256x256 ")"
                           "(" ${TARVELLE_ICON_XPM} -filter point -resize 48x48 ")"
                           ${TARVELLE_ICON_XPM} ${TARVELLE_ICON_16_XPM} ${TARVELLE_ICON_ICO}
                   DEPENDS ${TARVELLE_ICON_XPM} ${TARVELLE_ICON_16_XPM}
                   COMMENT "Converting the window's icon for Windows"
                   VERBATIM)
set(TARVELLE_RC ${CMAKE_CURRENT_BINARY_DIR}/tarvelle.rc)
configure_file(${PROJECT_SOURCE_DIR}/tools/windows/tarvelle.rc.in ${TARVELLE_RC} @ONLY)
# The publisher as the installer names it (tools/windows/package.sh): in its own version and in
# the system's list of programs, with the project's page only where the publisher gave its domain,
# as the Debian packages' Homepage.
set(publisher_nsh "!define PUBLISHER \"${TARVELLE_PUBLISHER_NAME}\"\n")
string(APPEND publisher_nsh "!define COPYRIGHT \"${TARVELLE_COPYRIGHT}\"\n")
if(TARVELLE_PUBLISHER_DOMAIN)
    string(APPEND publisher_nsh "!define HOMEPAGE \"${TARVELLE_HOMEPAGE}\"\n")
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/publisher.nsh CONTENT "${publisher_nsh}" @ONLY)
add_custom_target(tarvelle_icon_ico DEPENDS ${TARVELLE_ICON_ICO})
add_dependencies(Tarvelle tarvelle_icon_ico)
set_source_files_properties(${TARVELLE_RC} PROPERTIES OBJECT_DEPENDS ${TARVELLE_ICON_ICO})
target_sources(Tarvelle PRIVATE ${TARVELLE_RC})
set_target_properties(Tarvelle PROPERTIES WIN32_EXECUTABLE ON)

# The install tree is the program's folder: Tarvelle.exe and the libraries beside it.
install(TARGETS Tarvelle RUNTIME DESTINATION .)
foreach(library Qt6::Core Qt6::Gui Qt6::Widgets)
    install(IMPORTED_RUNTIME_ARTIFACTS ${library} RUNTIME DESTINATION .)
endforeach()
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION platforms)
# The compiler's run-time libraries, which Qt's libraries need too.
set(mingw_runtime)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} knows no ${dll}")
    endif()
    list(APPEND mingw_runtime ${path})
endforeach()
install(FILES ${mingw_runtime} DESTINATION .)
# Qt's texts in French, which tools/windows/build_qt.sh puts beside its Qt.
find_file(TARVELLE_QTBASE_FR qtbase_fr.qm PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${TARVELLE_QTBASE_FR} DESTINATION translations)
install(FILES ${PROJECT_SOURCE_DIR}/tools/windows/qt.conf DESTINATION .)

if(BUILD_TESTING)
    add_subdirectory(tests/arm64)
    add_subdirectory(tests/windows)
endif()
