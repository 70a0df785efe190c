# Gives a C++ test program MW_CORPUS_DIR, MW_BINARY_DIR and MW_SOURCE_DIR (tests/support/test_paths.hpp) with
# the folder texts compiled into test_paths.cpp alone, so that the program's other sources do not
# depend on where the checkout lives.
function(snapmender_test_paths target)
  set(paths_src ${PROJECT_SOURCE_DIR}/tests/support/test_paths.cpp)
  target_sources(${target} PRIVATE ${paths_src})
  set_source_files_properties(${paths_src} PROPERTIES COMPILE_DEFINITIONS
    "MW_TEST_CORPUS_DIR=\"${PROJECT_SOURCE_DIR}/../shared/corpus\";MW_TEST_BINARY_DIR=\"${PROJECT_BINARY_DIR}\";MW_TEST_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\"")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/test_paths.hpp)
endfunction()
