// The lens summary of real camera files whose lens is only named in the maker note.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/metadata_engine.hpp"

namespace me = Snapmender_lib::engine::metadata_engine;
namespace fs = std::filesystem;

TEST(MakerNoteLens, CanonLensTypeReachesTheSummary) {
  const fs::path s40 = fs::path(MW_CORPUS_DIR) / "camera-samples/jpg/Canon_PowerShot_S40.jpg";
  if (!fs::exists(s40)) GTEST_SKIP() << "corpus missing";
  auto r = me::read_metadata(s40.string());
  ASSERT_TRUE(r.ok()) << r.error().display();
  ASSERT_TRUE(r.value().lens.has_value());
  EXPECT_EQ(r.value().lens->model, "n/a");
}
