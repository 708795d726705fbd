# The Qt platform of the Qt Test suites: offscreen, headless, on Linux; on Windows Qt's windows
# platform, the one users have, since Qt's offscreen platform has no font database there.
if(WIN32)
    set(TARVELLE_TEST_PLATFORM windows)
else()
    set(TARVELLE_TEST_PLATFORM offscreen)
endif()

# tarvelle_add_qtest(NAME SOURCES ... LIBS ...): one Qt Test executable registered with ctest,
# run on TARVELLE_TEST_PLATFORM, labelled "unit" (such tests need nothing beyond Qt, so a package
# build runs them), with the regional settings helper of core/testing/settings.h at hand.
function(tarvelle_add_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test Tarvelle::core_testing ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${TARVELLE_TEST_PLATFORM}"
                                            LABELS unit)
    # On Windows the suites' windows share the session's one clipboard (under Wine, the display's
    # X selection too): they take it in turn.
    if(WIN32)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wine_clipboard)
    endif()
endfunction()

# tarvelle_add_gtest(NAME SOURCES ... LIBS ...): one GoogleTest executable registered with ctest,
# labelled "unit"; it needs no Qt, so the core's build without Qt runs it.
function(tarvelle_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE GTest::gtest_main Tarvelle::core_testing ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS unit)
endfunction()

# tarvelle_check_headers_alone(TARGET): each header in the target's source list compiled as a
# translation unit of its own, with the target's include path and nothing included before it,
# so that a header that leans on what its includer happened to include first breaks the build.
function(tarvelle_check_headers_alone target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(units)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.h$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE header)
        string(MAKE_C_IDENTIFIER "${source}" stem)
        set(unit ${CMAKE_CURRENT_BINARY_DIR}/headers_alone/${target}/${stem}.cpp)
        file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
        list(APPEND units ${unit})
    endforeach()
    add_library(${target}_headers_alone OBJECT ${units})
    target_include_directories(${target}_headers_alone
                               PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_link_libraries(${target}_headers_alone PRIVATE ${target})
    set_target_properties(${target}_headers_alone PROPERTIES AUTOMOC OFF AUTOUIC OFF)
endfunction()
