#pragma once
// Real files nobody here wrote live in ../shared/corpus beside the checkout (MW_CORPUS_DIR).
// A clone on its own has no such folder: every test that reads it then skips with one line
// naming the folder. When the folder is there, a missing file inside it is a failure, not a skip.
//
//   TEST(Jpeg, ReadsCanon) {
//     MW_REQUIRE_CORPUS();
//     auto bytes = read_file(mwtest::corpus_path("camera-samples/jpg/Canon_40D.jpg"));
//     ...

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace mwtest {

inline std::filesystem::path corpus_dir() {
  return std::filesystem::path(MW_CORPUS_DIR).lexically_normal();
}
inline std::filesystem::path corpus_path(std::string_view relative) {
  return corpus_dir() / relative;
}
inline bool corpus_present() { return std::filesystem::is_directory(corpus_dir()); }
// The skip line, the same in every test program.
inline std::string corpus_missing_line() {
  return "corpus folder " + corpus_dir().string() + " is missing";
}

}  // namespace mwtest

// Skips the calling test (or fixture SetUp) when the corpus folder is missing.
#define MW_REQUIRE_CORPUS()                                                         \
  do {                                                                              \
    if (!::mwtest::corpus_present()) GTEST_SKIP() << ::mwtest::corpus_missing_line(); \
  } while (0)
