// Values written into copies of real camera JPEGs read back exactly, and nothing else moves.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <gtest/gtest.h>

#include "metaweft/metaweft.hpp"
#include "test_support.hpp"

namespace fs = std::filesystem;
namespace mw = metaweft;
using mw::Bytes;
using mwtest::read_file;

namespace {

// Reads every tag, duplicates included; a failed read is reported and yields an empty list.
std::vector<mw::Tag> read_tags(const fs::path& p) {
  mw::Metaweft h;
  h.keep_duplicates = true;
  auto bytes = read_file(p);
  auto r = h.extract_info_from_bytes(bytes, p.string());
  EXPECT_TRUE(r) << p;
  return r ? *r : std::vector<mw::Tag>{};
}

// Tags as (group, name) -> print values, in order; the File group and composites depend on
// the file itself, directory pointers on where the directories now stand.
std::multimap<std::string, std::string> comparable(const std::vector<mw::Tag>& tags,
                                                   const std::vector<std::string>& changed) {
  // Keying by family0:family1:name makes the multimap order both sides alike and keep repeated
  // tags.
  std::multimap<std::string, std::string> m;
  for (const auto& t : tags) {
    if (t.group.family0 == "File" || t.group.family0 == "Composite") continue;
    if (t.name == "ExifOffset" || t.name == "GPSInfo" || t.name == "GPSOffset") continue;
    // Positions in the file move with the metadata before them.
    if (t.name == "MPImageStart") continue;
    // The written tags are checked on their own.
    if (std::find(changed.begin(), changed.end(), t.name) != changed.end()) continue;
    m.emplace(t.group.family0 + ":" + t.group.family1 + ":" + t.name, t.print_value);
  }
  return m;
}

std::string first(const std::vector<mw::Tag>& tags, std::string_view name, std::string_view family1) {
  for (const auto& t : tags)
    if (t.name == name && t.group.family1 == family1) return t.print_value;
  return "<none>";
}

// Walks segments from after SOI to the SOS marker, or returns the size when none is found. Markers
// without a length (SOI, stuffed 00, fill FF, RST0-7) advance 2. Others skip 2 plus their
// big-endian length, so FF E1 00 10 at 2 leads to 20. Stray bytes are passed one at a time.
std::size_t sos_of(const Bytes& b) {
  std::size_t pos = 2;
  while (pos + 4 <= b.size()) {
    if (b[pos] != 0xFF) { ++pos; continue; }
    if (b[pos + 1] == 0xDA) return pos;
    if (b[pos + 1] == 0xD8 || b[pos + 1] == 0x00 || b[pos + 1] == 0xFF || (b[pos + 1] >= 0xD0 && b[pos + 1] <= 0xD7)) { pos += 2; continue; }
    pos += 2 + ((b[pos + 2] << 8) | b[pos + 3]);
  }
  return b.size();
}

class JpegWriteRoundTrip : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    MW_REQUIRE_CORPUS();
    // Each process and source file gets its own directory, first cleared of anything an earlier
    // run left under the same name; only the copy is ever written.
    src = mwtest::corpus_path(GetParam());
    dir = fs::temp_directory_path() / ("mw_rt_" + std::to_string(::getpid()) + "_" + src.stem().string());
    fs::remove_all(dir);
    fs::create_directories(dir);
    copy = dir / src.filename();
    fs::copy_file(src, copy);
    // The corpus is read-only, and a read-only file is never replaced.
    fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
  }
  // dir stays empty when SetUp ends before naming it.
  void TearDown() override { if (!dir.empty()) fs::remove_all(dir); }
  fs::path src, dir, copy;
};

TEST_P(JpegWriteRoundTrip, WrittenValuesReadBackAndNothingElseMoves) {
  const auto before = read_tags(src);
  // Maker-note layouts are chosen by make and model: keep the vendor's word and the model so
  // that the notes decode the same way.
  const std::string make = first(before, "Make", "IFD0") + " \xC3\xA9" "dition";
  const std::string model = first(before, "Model", "IFD0");
  mw::Metaweft h;
  h.set_new_value("Make", make);
  h.set_new_value("Model", model);
  h.set_new_value("DateTimeOriginal", "2021:07:08 09:10:11");
  // Source and destination are the same path, so the file is rewritten in place.
  auto r = h.write_info(copy.string(), copy.string());
  ASSERT_TRUE(r) << r.error().debug_string();
  const auto after = read_tags(copy);
  EXPECT_EQ(first(after, "Make", "IFD0"), make);
  EXPECT_EQ(first(after, "Model", "IFD0"), model);
  EXPECT_EQ(first(after, "DateTimeOriginal", "ExifIFD"), "2021:07:08 09:10:11");
  const std::vector<std::string> changed{"Make", "Model", "DateTimeOriginal"};
  const auto cb = comparable(before, changed), ca = comparable(after, changed);
  // Sizes are compared first because the pairwise loop alone would stop at the shorter map.
  EXPECT_EQ(cb.size(), ca.size());
  for (auto a = cb.begin(), b = ca.begin(); a != cb.end() && b != ca.end(); ++a, ++b)
    EXPECT_EQ(*a, *b);
  const Bytes a = read_file(src), b = read_file(copy);
  // Everything from SOS to the end, image data and any trailer alike, must be the same byte for
  // byte.
  EXPECT_TRUE(std::equal(a.begin() + sos_of(a), a.end(), b.begin() + sos_of(b), b.end()));
}

TEST_P(JpegWriteRoundTrip, GpsLatitudeWritesNothing) {
  const Bytes a = read_file(src);
  mw::Metaweft h;
  h.set_new_value("GPSLatitude", "12.5");
  ASSERT_TRUE(h.write_info(copy.string(), copy.string()));
  // Even though the write succeeds, every byte must stay as it was.
  EXPECT_EQ(read_file(copy), a);
}

TEST_P(JpegWriteRoundTrip, OversizedBlockLeavesTheFileAsItWas) {
  const Bytes a = read_file(src);
  mw::Metaweft h;
  // 70000 bytes exceed what a segment's 16-bit length can hold.
  h.set_new_value("ImageDescription", std::string(70000, 'x'));
  auto r = h.write_info(copy.string(), copy.string());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, mw::Error::Kind::InvalidData);
  EXPECT_EQ(read_file(copy), a);
  // Only the copy remains in dir: a failed write leaves no other file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

INSTANTIATE_TEST_SUITE_P(CameraFiles, JpegWriteRoundTrip,
                         ::testing::Values("phone-camera-samples/exif-0.6.0-sony-alpha-6000.jpg",
                                           "camera-samples/jpg/Canon_40D.jpg",
                                           "camera-samples/jpg/Nikon_D70.jpg"));

}  // namespace
