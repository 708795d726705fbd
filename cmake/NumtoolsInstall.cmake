# Installs the controls as a library for other programs, all under the library's own name: the
# static libraries of the core, of the locale reader and of the controls (libnumtools_core.a,
# libnumtools_rtl.a, libnumtools.a), the public headers of the controls in include/numtools and
# those of the run-time routines they use in include/numtools/rtl (the internal ones and the
# tariff's stay out), and a CMake package, so that a program writes
#     find_package(Numtools 1.0 REQUIRED)
#     target_link_libraries(app PRIVATE Numtools::Numtools)
# Everything goes into the component Numtools_Development, the Designer plugin into
# Numtools_Designer; destinations are relative to the prefix (GNUInstallDirs).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(NUMTOOLS_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Numtools)

set_target_properties(core PROPERTIES OUTPUT_NAME numtools_core EXPORT_NAME Core)
set_target_properties(rtl PROPERTIES OUTPUT_NAME numtools_rtl EXPORT_NAME Rtl)
install(TARGETS core rtl numtools EXPORT NumtoolsTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Numtools_Development)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/core/include/rtl ${PROJECT_SOURCE_DIR}/src/rtl/include/rtl
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/numtools COMPONENT Numtools_Development
        FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/numtools/include/numtools
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Numtools_Development
        FILES_MATCHING PATTERN "*.h")
install(EXPORT NumtoolsTargets NAMESPACE Numtools:: DESTINATION ${NUMTOOLS_CMAKE_DIR}
        COMPONENT Numtools_Development)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/NumtoolsConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/NumtoolsConfig.cmake
                              INSTALL_DESTINATION ${NUMTOOLS_CMAKE_DIR})
# The version of the whole project: 1.x programs build against any 1.y with y >= x.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/NumtoolsConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/NumtoolsConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/NumtoolsConfigVersion.cmake
        DESTINATION ${NUMTOOLS_CMAKE_DIR} COMPONENT Numtools_Development)
