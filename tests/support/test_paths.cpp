/*
 * Hands out the corpus, build-tree and checkout folder texts compiled in from the MW_TEST_*
 * macros.
 */
#include "test_paths.hpp"

namespace mwtest::paths {
const char* corpus() { return MW_TEST_CORPUS_DIR; }
const char* binary() { return MW_TEST_BINARY_DIR; }
const char* source() { return MW_TEST_SOURCE_DIR; }
}  // namespace mwtest::paths
