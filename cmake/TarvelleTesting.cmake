# tarvelle_add_qtest(NAME SOURCES ... LIBS ...): one Qt Test executable registered with ctest,
# run headless, labelled "unit" (such tests need nothing beyond Qt, so a package build runs them),
# with the regional settings helper of rtl/testing/settings.h at hand.
function(tarvelle_add_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test Tarvelle::rtl_testing ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS unit)
    # Under Wine the tests share one clipboard, and some of them copy and paste.
    if(WIN32)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wine_clipboard)
    endif()
endfunction()
