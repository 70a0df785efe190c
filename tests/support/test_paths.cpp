#include "test_paths.hpp"

namespace mwtest::paths {
const char* corpus() { return MW_TEST_CORPUS_DIR; }
const char* binary() { return MW_TEST_BINARY_DIR; }
// The checkout, for committed fixtures; declared by the tests that read them.
const char* source() { return MW_TEST_SOURCE_DIR; }
}  // namespace mwtest::paths
