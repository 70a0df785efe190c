# One CTest entry per GoogleTest suite of a test program: each entry runs its suite's cases in one
# process (a sanitizer build pays about half a second to start every process), and a failure still
# names its suite in CTest and its cases in the program's output.
#
#   snapmender_gtest_suites(<target> LABEL <label>)
#
# The suites are listed when CTest starts (as DISCOVERY_MODE PRE_TEST does), from the program built
# last, so adding a test needs no configure step.
function(snapmender_gtest_suites target)
  cmake_parse_arguments(ARG "" "LABEL" "" ${ARGN})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(SUITES_EXE [==[$<TARGET_FILE:${target}>]==])
set(SUITES_LABEL [==[${ARG_LABEL}]==])
set(SUITES_CACHE [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.list]==])
set(SUITES_WORKDIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
include([==[${PROJECT_SOURCE_DIR}/tests/support/GTestSuitesAdd.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
  if(SNAPMENDER_TEST_COMPILE_OPTIONS)
    target_compile_options(${target} PRIVATE ${SNAPMENDER_TEST_COMPILE_OPTIONS})
  endif()
endfunction()
