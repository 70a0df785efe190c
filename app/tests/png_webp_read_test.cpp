// The photo summary of PNG and WebP files, the kinds AI editors hand back: a bare edited copy
// has no camera records; a copy that kept its EXIF shows the camera.

#include <gtest/gtest.h>

#include "engine/metadata_engine.hpp"
#include "test_support.hpp"

namespace me = Snapmender_lib::engine::metadata_engine;
using namespace snapmender_test;

TEST(ReadMetadataPngWebp, EditedCopiesWithAndWithoutExif) {
  TempDir dir;
  const std::string png = dir / "edited.png", webp = dir / "edited.webp";
  // -strip leaves the gradient PNG with no metadata blocks, and the WebP below is encoded from
  // that PNG, so both files are bare edited copies that the loop expects to have no summary
  // groups.
  ASSERT_EQ(sh("convert -size 32x24 gradient: -strip '" + png + "' >/dev/null 2>&1"), 0);
  ASSERT_EQ(sh("cwebp -quiet '" + png + "' -o '" + webp + "' >/dev/null 2>&1"), 0);
  for (const std::string& path : {png, webp}) {
    SCOPED_TRACE(path);
    auto r = me::read_metadata(path);
    ASSERT_TRUE(r.ok()) << r.error().display();
    const auto& m = r.value();
    EXPECT_FALSE(m.camera);
    EXPECT_FALSE(m.lens);
    EXPECT_FALSE(m.exposure);
    EXPECT_FALSE(m.gps);
    EXPECT_FALSE(m.datetime);
    EXPECT_FALSE(m.copyright);
    // ImageWidth is still present because it comes from the image's own header, not from a
    // metadata block; the expected "32" comes from the -size 32x24 above.
    ASSERT_NE(m.raw_fields.find("ImageWidth"), nullptr);
    EXPECT_EQ(*m.raw_fields.find("ImageWidth"), "32");
  }

  MW_REQUIRE_CORPUS();
  const std::string original = mwtest::corpus_path("camera-samples/jpg/Canon_40D.jpg").string();
  const std::string png_exif = dir / "kept.png", webp_exif = dir / "kept.webp";
  // Without -strip the conversion carries the JPEG's EXIF into the PNG, and cwebp's -metadata exif
  // does the same for the WebP, so both copies should show the original camera and capture time.
  ASSERT_EQ(sh("convert '" + original + "' '" + png_exif + "' >/dev/null 2>&1"), 0);
  ASSERT_EQ(sh("cwebp -quiet -metadata exif '" + original + "' -o '" + webp_exif + "' >/dev/null 2>&1"), 0);
  for (const std::string& path : {png_exif, webp_exif}) {
    SCOPED_TRACE(path);
    auto r = me::read_metadata(path);
    ASSERT_TRUE(r.ok()) << r.error().display();
    ASSERT_TRUE(r.value().camera);
    EXPECT_EQ(r.value().camera->make, "Canon");
    EXPECT_EQ(r.value().camera->model, "Canon EOS 40D");
    ASSERT_TRUE(r.value().datetime);
    EXPECT_EQ(r.value().datetime->original, "2008:05:30 15:56:01");
  }
}
