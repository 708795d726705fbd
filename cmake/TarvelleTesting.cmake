# tarvelle_add_qtest(NAME SOURCES ... LIBS ...): one Qt Test executable registered with ctest,
# run headless, labelled "unit" (such tests need nothing beyond Qt, so a package build runs them),
# with the regional settings helper of core/testing/settings.h at hand.
function(tarvelle_add_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test Tarvelle::core_testing ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS unit)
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
