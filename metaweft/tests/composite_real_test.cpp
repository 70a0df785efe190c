// Composite tags through the engine: real camera files and one built GPS block.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "metaweft/metaweft.hpp"
#include "tiff_builder.hpp"
#include "corpus.hpp"

namespace fs = std::filesystem;
using metaweft::Tag;

namespace {

// Reads the whole file into memory as raw bytes. A path that cannot be opened leaves the stream
// failed, and the iterators then give an empty vector, which the engine receives as an empty
// buffer.
std::vector<std::uint8_t> slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh engine is built for each call, so the mwg_composites setting of one read never carries
// into the next. A failed extraction records a non-fatal failure naming the path and returns an
// empty list, so the later lookups get nullptr instead of crashing.
std::vector<Tag> read(const std::vector<std::uint8_t>& bytes, const std::string& path,
                      bool mwg = false) {
  metaweft::Metaweft h;
  h.mwg_composites = mwg;
  auto r = h.extract_info_from_bytes(bytes, path);
  EXPECT_TRUE(r.ok()) << path;
  return r.ok() ? *r : std::vector<Tag>{};
}

// Finds the first tag with this name whose family-0 group is "Composite". A source tag of the same
// name, such as the EXIF GPSAltitude, is passed over.
const Tag* composite(const std::vector<Tag>& tags, const std::string& name) {
  for (const auto& t : tags)
    if (t.name == name && t.group.family0 == "Composite") return &t;
  return nullptr;
}

const fs::path kJpg = mwtest::corpus_path("camera-samples/jpg");

}  // namespace

TEST(CompositeReal, NikonP6000GpsFileGetsItsPosition) {
  MW_REQUIRE_CORPUS();
  const auto path = kJpg / "gps/DSCN0010.jpg";
  auto tags = read(slurp(path), path.string());
  const Tag* pos = composite(tags, "GPSPosition");
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(pos->print_value, "43.467448 deg, 11.885127 deg");
  ASSERT_NE(composite(tags, "GPSDateTime"), nullptr);
  EXPECT_EQ(composite(tags, "GPSDateTime")->print_value, "2008:10:23 14:27:07.24Z");
  // No group is checked here, so this finds the first GPSTimeStamp, the source tag, whose print
  // form keeps the seconds as a fraction.
  const auto stamp = std::find_if(tags.begin(), tags.end(), [](const Tag& t) { return t.name == "GPSTimeStamp"; });
  ASSERT_NE(stamp, tags.end());
  EXPECT_EQ(stamp->print_value, "14, 27, 724/100");
  ASSERT_NE(composite(tags, "Aperture"), nullptr);
  EXPECT_EQ(composite(tags, "Aperture")->print_value, "5.9");
  // No city database is installed with the engine: no city composites.
  EXPECT_EQ(composite(tags, "GPSCity"), nullptr);
}

TEST(CompositeReal, CameraFilesGetSizeAndExposure) {
  MW_REQUIRE_CORPUS();
  // Counting the iterations and checking for 7 shows the loop really visited each listed name.
  int read_files = 0;
  for (const char* name : {"Canon_40D.jpg", "Nikon_D70.jpg", "Sony_DSLR-A200.jpg", "Pentax_K10D.jpg",
                           "Panasonic_DMC-FZ30.jpg", "Olympus_C8080WZ.jpg", "Fujifilm_FinePix_E500.jpg"}) {
    const auto path = kJpg / name;
    ++read_files;
    auto tags = read(slurp(path), path.string());
    for (const char* want : {"ImageSize", "Megapixels", "ShutterSpeed", "Aperture"})
      EXPECT_NE(composite(tags, want), nullptr) << name << " " << want;
  }
  EXPECT_EQ(read_files, 7);
}

// Old cameras write a width only for the thumbnail: the size is the frame's (as ImageMagick's
// identify reports it), never the thumbnail's.
TEST(CompositeReal, SizeWithoutAMainImageWidthIsTheFrames) {
  MW_REQUIRE_CORPUS();
  // Each pair is a corpus-relative file name and the expected "WxH" text of its ImageSize
  // composite.
  for (const auto& [name, size] : {std::pair{"exif-org/kodak-dc210.jpg", "640x480"},
                                   std::pair{"exif-org/sony-d700.jpg", "672x512"}}) {
    const auto path = kJpg / name;
    auto tags = read(slurp(path), path.string());
    ASSERT_NE(composite(tags, "ImageSize"), nullptr) << name;
    EXPECT_EQ(composite(tags, "ImageSize")->print_value, size) << name;
  }
}

TEST(CompositeReal, MwgOptionReplacesTheSourceTags) {
  MW_REQUIRE_CORPUS();
  const auto path = kJpg / "Canon_40D.jpg";
  const auto bytes = slurp(path);
  // The same bytes are read twice, once with MWG composites and once without, so any difference
  // comes from the option alone.
  auto plain = read(bytes, path.string());
  auto mwg = read(bytes, path.string(), true);
  std::vector<const Tag*> originals;
  for (const auto& t : mwg)
    if (t.name == "DateTimeOriginal") originals.push_back(&t);
  // With the option on, exactly one DateTimeOriginal must remain: the MWG one, with priority 10,
  // in place of the source tags.
  ASSERT_EQ(originals.size(), 1u);
  EXPECT_EQ(originals[0]->group.family1, "MWG");
  EXPECT_EQ(originals[0]->priority, 10);
  // Without the option, no tag at all may carry the MWG family-1 group.
  for (const auto& t : plain) EXPECT_NE(t.group.family1, "MWG");
}

namespace {

// A 1x1 baseline JPEG frame header with an EXIF block holding GPS altitude fields.
std::vector<std::uint8_t> jpeg_with_altitude(std::uint8_t ref, std::uint32_t num, std::uint32_t den) {
  mwtest::TiffBuilder tb(true);
  const std::uint32_t ifd0 = 8;
  // IFD0 with one entry (GPS pointer), then the GPS directory right after it.
  const std::uint32_t gps_at = ifd0 + 2 + 12 + 4;
  tb.ifd({tb.long1(0x8825, gps_at)});
  // The altitude-reference entry is a single BYTE holding `ref`, and the altitude is an unsigned
  // rational num/den.
  tb.ifd({{0x0005, 1, 1, {ref}}, tb.rational(0x0006, num, den)});
  std::vector<std::uint8_t> exif = {'E', 'x', 'i', 'f', 0, 0};
  exif.insert(exif.end(), tb.bytes().begin(), tb.bytes().end());
  std::vector<std::uint8_t> out = {0xFF, 0xD8, 0xFF, 0xE1};
  // A JPEG segment length counts its own two bytes, so it is the payload size plus 2, written high
  // byte first.
  const std::size_t len = exif.size() + 2;
  out.push_back(static_cast<std::uint8_t>(len >> 8));
  out.push_back(static_cast<std::uint8_t>(len & 0xFF));
  out.insert(out.end(), exif.begin(), exif.end());
  // A frame header declaring the 1x1 size follows, then the end-of-image marker, with no scan data
  // in between.
  const std::vector<std::uint8_t> sof = {0xFF, 0xC0, 0, 11, 8, 0, 1, 0, 1, 1, 1, 0x11, 0, 0xFF, 0xD9};
  out.insert(out.end(), sof.begin(), sof.end());
  return out;
}

}  // namespace

// The application takes the last GPSAltitude of a read: the signed composite must be that one.
TEST(CompositeReal, SignedAltitudeComesLastByName) {
  // 1234/100 = 12.34 prints with one decimal as "12.3 m". A reference of 1 turns it negative and 0
  // leaves it positive.
  for (auto [ref, want] : {std::pair<std::uint8_t, const char*>{1, "-12.3 m"}, {0, "12.3 m"}}) {
    auto tags = read(jpeg_with_altitude(ref, 1234, 100), "alt.jpg");
    const Tag* last = nullptr;
    int count = 0;
    // Every GPSAltitude is counted whatever its group. Two are expected, the source one and the
    // composite, and the composite must be the last.
    for (const auto& t : tags)
      if (t.name == "GPSAltitude") {
        last = &t;
        ++count;
      }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(last->group.family0, "Composite");
    EXPECT_EQ(last->print_value, want);
  }
}
