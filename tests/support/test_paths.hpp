#pragma once
// Folders the C++ tests reach. Their texts differ from checkout to checkout, so they are compiled
// into one small source per test program (test_paths.cpp): every other test source compiles the
// same in any folder, and a build in another checkout reuses the shared compiler cache.
// Forced into every test source of the engine and application test programs.

namespace mwtest::paths {
const char* corpus();  // ../shared/corpus beside the checkout
const char* binary();  // the build tree
const char* source();  // the checkout (committed test data)
}  // namespace mwtest::paths

#define MW_CORPUS_DIR (::mwtest::paths::corpus())
#define MW_BINARY_DIR (::mwtest::paths::binary())
#define MW_SOURCE_DIR (::mwtest::paths::source())
