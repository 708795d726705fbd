# Installs the controls as a library for other programs: the static libraries of the run-time
# layer and of the controls, their public headers (include/rtl, include/numtools; the internal
# ones stay out) and a CMake package, so that a program writes
#     find_package(Numtools 1.0 REQUIRED)
#     target_link_libraries(app PRIVATE Numtools::Numtools)
# Everything goes into the component Numtools_Development, the Designer plugin into
# Numtools_Designer; destinations are relative to the prefix (GNUInstallDirs).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(NUMTOOLS_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Numtools)

install(TARGETS rtl numtools EXPORT NumtoolsTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Numtools_Development)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/rtl/include/ ${PROJECT_SOURCE_DIR}/src/numtools/include/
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
