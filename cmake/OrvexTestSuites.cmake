# One CTest test per GoogleTest suite of a test program. A suite's tests share one process, as
# they do when the program is run by hand, so the thousands of small tests do not each pay for
# the start of a sanitized program of a hundred megabytes. CTest lists the suites when it starts,
# and lists a program again only after it was rebuilt. One test is still run alone with the
# program itself: `<program> --gtest_filter=Suite.Test`. A program of few long tests that each
# start a whole player (EACH_TEST) keeps one test per test, so they spread over the cores. With
# FIXTURE, every suite needs that CTest fixture and sees ENVIRONMENT (NAME=value items). With
# COST, CTest starts the program's suites before cheaper ones when it has no timings of its own
# yet (a clean clone's run), so that a long play is not left running alone at the end.
set(ORVEX_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/OrvexAddTestSuites.cmake)

function(orvex_discover_test_suites target)
    cmake_parse_arguments(ARG "EACH_TEST" "TIMEOUT;FIXTURE;COST" "LABELS;ENVIRONMENT" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    # The listing is named after what it lists, so a program changing mode is listed again.
    set(listing "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt")
    if(ARG_EACH_TEST)
        set(listing "${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.txt")
    endif()
    file(GENERATE OUTPUT "${include_file}" CONTENT
"set(orvex_suite_program [==[$<TARGET_FILE:${target}>]==])
set(orvex_suite_listing [==[${listing}]==])
set(orvex_suite_directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(orvex_suite_labels [==[${ARG_LABELS}]==])
set(orvex_suite_timeout [==[${ARG_TIMEOUT}]==])
set(orvex_suite_each_test [==[${ARG_EACH_TEST}]==])
set(orvex_suite_fixture [==[${ARG_FIXTURE}]==])
set(orvex_suite_environment [==[${ARG_ENVIRONMENT}]==])
set(orvex_suite_cost [==[${ARG_COST}]==])
include([==[${ORVEX_TEST_SUITES_SCRIPT}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
