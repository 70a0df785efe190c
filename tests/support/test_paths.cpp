#include "test_paths.hpp"

namespace mwtest::paths {
const char* corpus() { return MW_TEST_CORPUS_DIR; }
const char* binary() { return MW_TEST_BINARY_DIR; }
}  // namespace mwtest::paths
