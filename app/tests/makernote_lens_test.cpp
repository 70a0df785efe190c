// The lens summary of real camera files whose lens is only named in the maker note.

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/metadata_engine.hpp"
#include "metaweft/metaweft.hpp"

namespace me = Snapmender_lib::engine::metadata_engine;
namespace fs = std::filesystem;

TEST(MakerNoteLens, CanonLensTypeReachesTheSummary) {
  const fs::path s40 = fs::path(MW_CORPUS_DIR) / "camera-samples/jpg/Canon_PowerShot_S40.jpg";
  if (!fs::exists(s40)) GTEST_SKIP() << "corpus missing";
  auto r = me::read_metadata(s40.string());
  ASSERT_TRUE(r.ok()) << r.error().display();
  ASSERT_TRUE(r.value().lens.has_value());
  // Its zoom range from the maker note makes the composite Lens, which the summary's candidate
  // order puts before the maker note's LensType ("n/a" here).
  std::ifstream in(s40, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto tags = metaweft::Metaweft{}.extract_info_from_bytes(bytes, s40.string());
  ASSERT_TRUE(tags.ok());
  std::string lens;
  for (const auto& t : *tags)
    if (t.name == "Lens" && t.group.family0 == "Composite") lens = t.print_value;
  ASSERT_FALSE(lens.empty());
  EXPECT_EQ(r.value().lens->model, lens);
}
