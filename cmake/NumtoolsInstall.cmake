# Installs the controls as a library for other programs, all under the library's own name: the
# static libraries of the core and of the controls (libnumtools_core.a, libnumtools.a), the
# public headers of the controls in include/numtools and those of the run-time routines they use
# in include/numtools/rtl (the internal ones and the tariff's stay out), with include/ alone on a
# program's include path, and a CMake package, so that a program writes
#     find_package(Numtools 2.0 REQUIRED)
#     target_link_libraries(app PRIVATE Numtools::Numtools)
# and a pkg-config file, numtools.pc, for a build without CMake.
# Everything goes into the component Numtools_Development, the Designer plugin into
# Numtools_Designer; destinations are relative to the prefix (GNUInstallDirs).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(NUMTOOLS_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Numtools)

set_target_properties(core PROPERTIES OUTPUT_NAME numtools_core EXPORT_NAME Core)
install(TARGETS core numtools EXPORT NumtoolsTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Numtools_Development)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/core/include/numtools
                  ${PROJECT_SOURCE_DIR}/src/numtools/include/numtools
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Numtools_Development
        FILES_MATCHING PATTERN "*.h")
install(EXPORT NumtoolsTargets NAMESPACE Numtools:: DESTINATION ${NUMTOOLS_CMAKE_DIR}
        COMPONENT Numtools_Development)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/NumtoolsConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/NumtoolsConfig.cmake
                              INSTALL_DESTINATION ${NUMTOOLS_CMAKE_DIR})
# The library's own version (NUMTOOLS_VERSION): a request for X.Y takes any X.Z with Z >= Y, and
# no other major version, which changes with every change a program must act on.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/NumtoolsConfigVersion.cmake
                                 VERSION ${NUMTOOLS_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/NumtoolsConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/NumtoolsConfigVersion.cmake
        DESTINATION ${NUMTOOLS_CMAKE_DIR} COMPONENT Numtools_Development)

# numtools.pc says what the exported targets say: each library in front of those it needs, and
# the folders they give their users once installed. Qt comes through its own pkg-config files.
set(pc_targets numtools)
set(pc_libs "")
set(pc_cflags "")
while(pc_targets)
    list(POP_FRONT pc_targets target)
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
        set(name ${target})
    endif()
    list(APPEND pc_libs -l${name})
    get_target_property(folders ${target} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(folder IN LISTS folders)
        if(folder MATCHES "^\\$<INSTALL_INTERFACE:(.*)>$")
            list(APPEND pc_cflags "-I\${prefix}/${CMAKE_MATCH_1}")
        endif()
    endforeach()
    get_target_property(needs ${target} INTERFACE_LINK_LIBRARIES)
    foreach(need IN LISTS needs)
        if(need MATCHES "^Tarvelle::")
            get_target_property(need ${need} ALIASED_TARGET)
            list(APPEND pc_targets ${need})
        endif()
    endforeach()
endwhile()
list(REMOVE_DUPLICATES pc_cflags)
list(JOIN pc_cflags " " NUMTOOLS_PC_CFLAGS)
list(JOIN pc_libs " " NUMTOOLS_PC_LIBS)
# Its prefix is the install's, which cmake --install --prefix can move as it moves the CMake
# package: the file is written at install time from one filled in here but for the prefix.
set(NUMTOOLS_PC_PREFIX @NUMTOOLS_PC_PREFIX@)
set(NUMTOOLS_PC ${CMAKE_CURRENT_BINARY_DIR}/numtools.pc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/numtools.pc.in ${NUMTOOLS_PC}.in @ONLY)
install(CODE "set(NUMTOOLS_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
              configure_file(\"${NUMTOOLS_PC}.in\" \"${NUMTOOLS_PC}\" @ONLY)"
        COMPONENT Numtools_Development)
install(FILES ${NUMTOOLS_PC} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT Numtools_Development)
