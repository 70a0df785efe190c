// Phase One IIQ: the cleaned TIFF side, the vendor directory, the merge and the balances.

#include <bit>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/iiq.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::cat;
using mwtest::le32;
using mwtest::Pairs;
using mwtest::pairs;
using mwtest::TiffBuilder;

namespace {

using Vendor = std::vector<std::pair<std::uint32_t, B>>;

// Packs each float as its IEEE-754 bit pattern in a little-endian 32-bit word, in order, so the
// vendor float arrays carry exact bits (1.957f later prints as 1.95700001716614).
B f32s(std::initializer_list<float> v) {
  B out;
  for (float f : v) out = cat({out, le32(std::bit_cast<std::uint32_t>(f))});
  return out;
}

// A little-endian TIFF whose IFD0 (after the "IIII" marker) holds `ifd0`, then the vendor
// directory with its data; `count` overrides the stated entry count.
B iiq(const std::vector<mwtest::Entry>& ifd0, const Vendor& vendor, std::optional<std::uint32_t> count = {}) {
  // The custom 12-byte header puts the "IIII" marker in front of the TIFF data; the words after it
  // are zeroed here and patched at the end.
  TiffBuilder tb(false, std::string_view("IIII\0\0\0\0\0\0\0\0", 12));
  tb.set_ifd0(tb.ifd(ifd0));
  std::vector<std::uint32_t> words;
  // Values of up to four bytes travel inline in the entry, so they need no blob; larger ones are
  // stored as blobs, with offsets counted from byte 8 of the file.
  for (const auto& [id, data] : vendor) words.push_back(data.size() < 5 ? 0 : tb.blob(data) - 8);
  // The directory starts with the entry count and a zero word; passing `count` lets a test state a
  // count that differs from the real number of entries.
  B dir = cat({le32(count.value_or(std::uint32_t(vendor.size()))), le32(0)});
  for (std::size_t i = 0; i < vendor.size(); ++i) {
    const B& data = vendor[i].second;
    // Inline data is zero-padded to a full word, so {1, 0} becomes 01 00 00 00 and an empty value
    // reads as 0.
    B word = data.size() < 5 ? data : le32(words[i]);
    word.resize(4, 0);
    // Each entry takes 16 bytes: id, a zero word, data size, and the inline value or the data
    // offset.
    dir = cat({dir, le32(vendor[i].first), le32(0), le32(std::uint32_t(data.size())), word});
  }
  // The directory is appended after all the data blobs, so the last entry sits in the final 16
  // bytes of the file, which the out-of-file test relies on.
  const std::uint32_t at = tb.blob(dir);
  B file = tb.bytes();
  const B d = le32(at - 8);
  // Stores the directory position, also less 8, in bytes 16 to 19 of the file.
  std::copy(d.begin(), d.end(), file.begin() + 16);
  return file;
}

// Sizes the read budget to the input before parsing; on failure the test is marked failed and an
// empty list is returned so the caller's checks still run.
std::vector<Tag> read(const B& d) {
  mw::read_budget::start(d.size());
  auto r = mw::formats::iiq::read_iiq(d);
  EXPECT_TRUE(r.ok());
  return r.ok() ? *r : std::vector<Tag>{};
}
// Vendor tags of a file with an empty IFD0 (its TIFF side gives only the byte order, dropped).
Pairs vendor_pairs(const Vendor& v) { return pairs(read(iiq({}, v))); }

}  // namespace

// Of IFD0 only Make survives; its size, strip and subfile tags are dropped. The SubIFD's tags
// follow in full, then IFD1's without its second Make.
TEST(IiqReader, TiffSideCleaned) {
  // IFD0 with a SubIFD, then IFD1: three strip offsets, three subfile types, two makes.
  TiffBuilder tb(false);
  const std::uint32_t sub = tb.ifd({tb.long1(0x00FE, 1), tb.long1(0x0111, 300), tb.long1(0x0117, 30),
                                    tb.long1(0x0100, 640)});
  const std::uint32_t ifd1 = tb.ifd({tb.long1(0x00FE, 0), tb.text(0x010F, "Second"), tb.long1(0x0111, 200),
                                     tb.long1(0x0117, 20)});
  tb.set_ifd0(tb.ifd({tb.long1(0x00FE, 0), tb.long1(0x0100, 1), tb.long1(0x0101, 1), tb.text(0x010F, "Phase One"),
                      tb.long1(0x0111, 100), tb.long1(0x0117, 10), tb.long1(0x014A, sub)},
                     ifd1));
  EXPECT_EQ(pairs(read(tb.bytes())), (Pairs{{"Make", "Phase One"},
                                            {"SubfileType", "1"},
                                            {"StripOffsets", "300"},
                                            {"StripByteCounts", "30"},
                                            {"ImageWidth", "640"},
                                            {"SubfileType", "0"},
                                            {"StripOffsets", "200"},
                                            {"StripByteCounts", "20"}}));

  // A 19-byte input still reads successfully and simply yields no tags.
  EXPECT_TRUE(read(B(19, 'I')).empty());
  // A vendor count of 301 leaves the cleaned TIFF tags alone.
  EXPECT_EQ(pairs(read(iiq({tb.text(0x010F, "P1")}, {{0x105, le32(100)}}, 301))), (Pairs{{"Make", "P1"}}));
}

TEST(IiqReader, VendorTags) {
  // The expected serial "P1" shows the text is cut at the NUL and stripped of spaces.
  const B text = {' ', 'P', '1', ' ', 0, 'x'};
  // Some inputs give no tag at all: the eight-float 0x226 (the nine-float 0x106 does print) and
  // the unknown 0x999. Aperture is 2^(v/2), so 5 gives 5.66, shown as 5.7, and the empty 0x401
  // reads 0 and gives 1.0. The two balances come last, derived from WB_RGBLevels.
  EXPECT_EQ(vendor_pairs({{0x100, le32(6)},
                          {0x102, text},
                          {0x105, le32(200)},
                          {0x106, f32s({1, 0, 0, 0, 1, 0, 0, 0, 1})},
                          {0x226, f32s({1, 0, 0, 0, 1, 0, 0, 0})},
                          {0x107, f32s({1.957f, 1.0f, 1.43f})},
                          {0x10E, le32(4)},
                          {0x10E, le32(5)},
                          {0x10E, {1, 0}},
                          {0x10F, le32(9)},
                          {0x223, B(40, 0)},
                          {0x210, f32s({23.5f})},
                          {0x401, f32s({5})},
                          {0x401, {}},
                          {0x403, f32s({80})},
                          {0x999, le32(1)}}),
            (Pairs{{"CameraOrientation", "Rotate 270 CW"},
                   {"SerialNumber", "P1"},
                   {"ISO", "200"},
                   {"ColorMatrix1", "1.000 0.000 0.000 0.000 1.000 0.000 0.000 0.000 1.000"},
                   {"WB_RGBLevels", "1.95700001716614 1 1.42999994754791"},
                   {"RawFormat", "4"},
                   {"RawFormat", "IIQ S"},
                   {"RawFormat", "Uncompressed"},
                   {"RawData", "(Binary data 4 bytes, use -b option to extract)"},
                   {"BlackLevelData", "(Binary data 40 bytes, use -b option to extract)"},
                   {"SensorTemperature", "23.50 C"},
                   {"ApertureValue", "5.7"},
                   {"ApertureValue", "1.0"},
                   {"FocalLength", "80.0 mm"},
                   {"RedBalance", "1.95700"},
                   {"BlueBalance", "1.43000"}}));
  // Vendor tags carry the MakerNotes group.
  const auto tags = read(iiq({}, {{0x105, le32(1)}}));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"MakerNotes", "MakerNotes", "Other"}));

  // Even with a zero green level, the balances come out as the red and blue levels.
  EXPECT_EQ(vendor_pairs({{0x107, f32s({2, 0, 3})}}),
            (Pairs{{"WB_RGBLevels", "2 0 3"}, {"RedBalance", "2.00000"}, {"BlueBalance", "3.00000"}}));
  struct Shutter { float v; const char* text; };
  // Exposure time is 2^-v: 8 gives 1/256, -1 gives 2 and -1.5 gives 2.83, shown as 2.8. The last
  // two cases fix the printed form for extremely short and extremely long results.
  for (Shutter s : {Shutter{8, "1/256"}, {-1, "2"}, {-1.5f, "2.8"}, {100, "0"}, {-99.5f, "18446744073709551615"}})
    EXPECT_EQ(vendor_pairs({{0x400, f32s({s.v})}}), (Pairs{{"ShutterSpeedValue", s.text}})) << s.v;
  // Data outside the file: the entry is skipped.
  B outside = iiq({}, {{0x105, B(8, 0)}, {0x108, le32(3)}});
  // The last 16 bytes are the second entry, so this is the high byte of the first entry's offset;
  // 0x7F puts the offset near 2 GiB, past the end of the file.
  outside[outside.size() - 16 - 1] = 0x7F;  // the first entry's value word
  EXPECT_EQ(pairs(read(outside)), (Pairs{{"SensorWidth", "3"}}));
}

// Only one ShutterSpeedValue remains, printing the vendor's 1/256 rather than the TIFF 7 (1/128).
// ISO instead keeps the TIFF value 50 over the vendor's 400.
TEST(IiqReader, MergeWithTiffSide) {
  TiffBuilder tb(false);
  const std::vector<mwtest::Entry> ifd0 = {tb.text(0x010F, "Phase One"),
                                           {0x9201, 10, 1, tb.rat({{7, 1}})},     // ShutterSpeedValue
                                           {0x9202, 5, 1, tb.rat({{4, 1}})},      // ApertureValue
                                           tb.short1(0x8827, 50)};                 // ISO
  const auto tags = read(iiq(ifd0, {{0x400, f32s({8})}, {0x105, le32(400)}, {0x10C, le32(7)}}));
  EXPECT_EQ(mwtest::names(tags),
            (std::vector<std::string>{"Make", "ApertureValue", "ISO", "ShutterSpeedValue", "ImageWidth"}));
  EXPECT_EQ(mwtest::print_of(tags, "ISO"), "50");
  EXPECT_EQ(mwtest::print_of(tags, "ShutterSpeedValue"), "1/256");
}

TEST(IiqReader, SensorDefects) {
  // The defects value is itself a small "IIII"-marked block. Its entry whose id is 0x400 is
  // reported only by its stated size, 1234.
  const auto block = [](std::uint32_t id) {
    return cat({mwtest::bytes("IIII"), le32(0), le32(12), le32(2), le32(0), le32(0x401), le32(1), le32(0), le32(id),
                le32(1234), le32(0)});
  };
  EXPECT_EQ(vendor_pairs({{0x110, block(0x400)}}),
            (Pairs{{"SensorDefects", "(Binary data 1234 bytes, use -b option to extract)"}}));
  // Any other id yields nothing, as does a damaged marker below.
  EXPECT_TRUE(vendor_pairs({{0x110, block(0x402)}}).empty());
  B wrong = block(0x400);
  wrong[0] = 'X';
  EXPECT_TRUE(vendor_pairs({{0x110, wrong}}).empty());
}

// Runs the full dump on a real file. The temp directory is removed before the checks, so a failing
// check leaves nothing behind.
TEST(IiqReader, ThroughDump) {
  TiffBuilder tb(false);
  const B file = iiq({tb.text(0x010F, "Phase One"), tb.text(0x0110, "IQ180"), tb.long1(0x0100, 1)},
                     {{0x10C, le32(10328)}, {0x107, f32s({2, 1, 1.5f})}, {0x412, mwtest::bytes("Schneider 80mm")}});
  const fs::path dir = mwtest::temp_dir("iiq");
  std::ofstream(dir / "a.iiq", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  auto d = mwtest::dump(dir / "a.iiq");
  fs::remove_all(dir);
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.value("EXIF\tIFD0\tModel"), "IQ180");
  // IFD0's own ImageWidth is dropped, while the vendor 0x10C value appears as the MakerNotes
  // ImageWidth.
  EXPECT_EQ(d.count("EXIF\tIFD0\tImageWidth"), 0u);
  EXPECT_EQ(d.value("MakerNotes\tMakerNotes\tImageWidth"), "10328");
  EXPECT_EQ(d.value("MakerNotes\tMakerNotes\tLensModel"), "Schneider 80mm");
  // Levels 2, 1 and 1.5 give a composite red balance of 2.
  EXPECT_EQ(d.value("Composite\tComposite\tRedBalance"), "2.00000");
  EXPECT_EQ(d.count("EXIF\tIFD0\tExifByteOrder"), 0u);
}
