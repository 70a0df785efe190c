/*
 * Tests for ExifReader and its helpers. Each test builds a TIFF block with TiffBuilder, or takes
 * one from a sample file, reads it, and checks the tag list that comes back: names, order, groups,
 * descriptions and printed values. The suites cover header errors, walking the directories, the
 * print_conv rules, the tag tables, the finishing steps that merge maker-note and IPTC data, and a
 * pass over a sample corpus. read_ok starts a read budget sized to the block before each read.
 * SHOW_UNKNOWN is a global that one test changes and then sets back to 0.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/encoding.hpp"
#include "base/read_budget.hpp"
#include "metadata/exif.hpp"
#include "tags/exif.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"

namespace mw = metaweft;
using mw::Tag;
using mw::Value;
using mw::metadata::exif::ExifReader;
using mwtest::Bytes;
using mwtest::Entry;
using mwtest::TiffBuilder;
using mwtest::names;
using mwtest::print_of;
using mwtest::read_file;

namespace {

// Reads a block that must parse and returns its tags, or an empty vector after logging the error
// text. Because the budget is sized to the block, image copies can never exceed the block's own
// length.
std::vector<Tag> read_ok(const Bytes& b) {
  mw::read_budget::start(b.size());
  auto r = ExifReader::read(b);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().debug_string());
  return r.ok() ? *r : std::vector<Tag>{};
}

// Returns the first tag with this name. An empty family1 matches any directory. This lets a test
// tell apart the same name in two directories, such as Compression in IFD0 and IFD1.
const Tag* find(const std::vector<Tag>& tags, std::string_view name,
                std::string_view family1 = {}) {
  for (const auto& t : tags)
    if (t.name == name && (family1.empty() || t.group.family1 == family1)) return &t;
  return nullptr;
}

// Builds a synthetic maker-note tag with a text id. Its raw value is the printed string, so a
// merge test can tell which copy survived by print_value alone.
Tag mn_tag(std::string name, std::string print) {
  Tag t;
  t.name = name;
  t.description = name;
  t.group = {"MakerNotes", "Canon", "Camera"};
  t.print_value = print;
  t.id = mw::TagId::text(name);
  t.raw_value = Value::string(print);
  return t;
}

// Starts from mn_tag, so the id and values are built the same way, then moves the tag into the
// EXIF group of the given directory.
Tag exif_tag(std::string name, std::string print, std::string family1 = "IFD0") {
  Tag t = mn_tag(std::move(name), std::move(print));
  t.group = {"EXIF", std::move(family1), "Image"};
  return t;
}

}  // namespace

TEST(ExifHeader, ErrorsAndMinimalBlocks) {
  const Bytes eight = {'I', 'I', 0x2A, 0, 8, 0, 0, 0};
  auto r = ExifReader::read(eight);
  ASSERT_FALSE(r.ok());
  // The 8-byte header points IFD0 at offset 8, and 8 is not below the data length of 8. The header
  // is parsed before this check fails.
  EXPECT_EQ(r.error().debug_string(), "InvalidExif(\"IFD0 offset 8 beyond data length 8\")");

  Bytes twenty = eight;
  twenty.resize(20, 0);
  twenty[8] = 1;
  r = ExifReader::read(twenty);
  ASSERT_FALSE(r.ok());
  // With one entry claimed at offset 8, the reader needs 8 + 2 + 12 × 1 = 22 bytes, but the block
  // holds only 20.
  EXPECT_EQ(r.error().text, "IFD0 entries extend beyond data (need 22, have 20)");

  twenty[8] = 0;
  // Zero entries need only 8 + 2 = 10 bytes. The read succeeds, and the only tag is the synthetic
  // byte-order tag.
  auto tags = read_ok(twenty);
  ASSERT_EQ(names(tags), std::vector<std::string>{"ExifByteOrder"});
  EXPECT_EQ(tags[0].print_value, "Little-endian (Intel, II)");
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"EXIF", "IFD0", "Metaweft"}));

  // The cases are a header one byte short, mixed order marks, big-endian marks with the magic
  // stored little-endian, and unknown marks. Each is a header error, and read_as_named_ifd turns
  // each into an empty list, not an error.
  for (Bytes bad : {Bytes{'I', 'I', 0x2A, 0, 8, 0, 0}, Bytes{'I', 'M', 0x2A, 0, 8, 0, 0, 0},
                    Bytes{'M', 'M', 0x2A, 0, 0, 0, 0, 8}, Bytes{'X', 'X', 0x2A, 0, 8, 0, 0, 0}}) {
    auto e = ExifReader::read(bad);
    ASSERT_FALSE(e.ok());
    EXPECT_EQ(e.error().kind, mw::Error::Kind::InvalidTiffHeader);
    EXPECT_TRUE(ExifReader::read_as_named_ifd(bad, "GPS").empty());
  }
}

TEST(ExifWalk, BigEndianClampedCountAndHeaderAsIfd0) {
  TiffBuilder t(true);
  t.ifd({t.text(0x010F, "Canon"), t.short1(0x0112, 6)});
  Bytes b = t.bytes();
  // Claim five entries where two fit: the two are read, the link is looked for after them.
  b[9] = 5;
  // The entry count is clamped to what fits in the data, so an overstated count does not fail the
  // read.
  auto tags = read_ok(b);
  EXPECT_EQ(tags[0].print_value, "Big-endian (Motorola, MM)");
  EXPECT_EQ(names(tags), (std::vector<std::string>{"ExifByteOrder", "Make", "Orientation"}));
  EXPECT_EQ(print_of(tags, "Make"), "Canon");
  EXPECT_EQ(find(tags, "Make")->description, "Camera Make");
  EXPECT_EQ(find(tags, "Make")->group, (mw::TagGroup{"EXIF", "IFD0", "Camera"}));
  EXPECT_EQ(find(tags, "Make")->id, mw::TagId::numeric(0x010F));
  EXPECT_EQ(print_of(tags, "Orientation"), "Rotate 90 CW");

  // IFD0 offset 0: the header itself is read as a directory ("II" = 0x4949 entries, clamped).
  Bytes h = {'I', 'I', 0x2A, 0, 0, 0, 0, 0};
  h.resize(64, 0);
  // Only success is checked here: the huge count read from the header is clamped to the 64 bytes,
  // so the walk ends without error.
  EXPECT_TRUE(ExifReader::read(h).ok());
}

TEST(ExifWalk, PointedDirectoriesOrderAndHiddenPointers) {
  TiffBuilder t;
  const auto interop = t.ifd({t.text(0x0001, "R98")});
  const auto gps = t.ifd({
      t.text(0x0001, "S"),
      {0x0002, 5, 3, t.rat({{35, 1}, {30, 1}, {0, 0}})},
      t.rational(0x0006, 0, 0),
      {0x0007, 5, 3, t.rat({{12, 1}, {0, 0}, {5, 1}})},
  });
  // Directories are written before the pointers to them, so each ifd() call can return an offset
  // for its parent's entry.
  const auto exif = t.ifd({
      t.rational(0x829A, 1, 250),
      t.rational(0x829D, 28, 10),
      t.long1(0x8825, gps),  // a GPS pointer inside the ExifIFD is followed too
      t.long1(0xA005, interop),
      t.long1(0x8769, 0xFFFFFF),  // beyond the block: ignored
      t.undefined(0x9000, {'0', '2', '3', '0'}),
  });
  const auto ifd0 = t.ifd({
      t.text(0x010F, "Maker"),
      t.long1(0x8769, exif),
      {0x014A, 4, 1, t.u32({0xFFFFFF})},
      t.text(0x0131, "Soft"),
  });
  t.set_ifd0(ifd0);
  auto tags = read_ok(t.bytes());
  // The order shows that a pointed directory's tags are inserted where its pointer entry stands.
  // GPS comes in the middle of ExifIFD, and Software still comes last.
  EXPECT_EQ(names(tags),
            (std::vector<std::string>{"ExifByteOrder", "Make", "ExposureTime", "FNumber",
                                      "GPSLatitudeRef", "GPSLatitude", "GPSTimeStamp",
                                      "InteropIndex", "ExifVersion", "Software"}));
  EXPECT_EQ(find(tags, "ExposureTime")->group.family1, "ExifIFD");
  EXPECT_EQ(print_of(tags, "ExposureTime"), "1/250 s");
  EXPECT_EQ(print_of(tags, "FNumber"), "f/2.8");
  EXPECT_EQ(print_of(tags, "ExifVersion"), "02.30");
  EXPECT_EQ(print_of(tags, "GPSLatitudeRef"), "South");
  // A 0/0 component prints as "undef" inside a list. A lone 0/0 value, GPSAltitude here, produces
  // no tag at all.
  EXPECT_EQ(print_of(tags, "GPSLatitude"), "35, 30, undef");
  EXPECT_EQ(print_of(tags, "GPSTimeStamp"), "12, 0, 5");
  EXPECT_EQ(find(tags, "GPSTimeStamp")->group, (mw::TagGroup{"EXIF", "GPS", "Time"}));
  EXPECT_EQ(find(tags, "InteropIndex")->description, "Interoperability Index");
  // Pointer entries never appear as tags, and the same holds for the out-of-range 0x8769 and
  // 0x014A entries.
  for (auto hidden : {"ExifOffset", "GPSInfo", "InteropOffset", "GPSAltitude"})
    EXPECT_EQ(find(tags, hidden), nullptr) << hidden;
}

TEST(ExifWalk, UnknownIdsFallbackTableAndDroppedNames) {
  // Both levels give the same result. Ids found in no table are dropped, and so are 0x0118, 0x000B
  // and 0xC634 here. Only the two ids that the fallback table names are kept.
  for (std::uint8_t level : {0, 2}) {
    mw::metadata::exif::SHOW_UNKNOWN = level;
    TiffBuilder t;
    t.ifd({t.short1(0xABCD, 7), t.text(0xC6F3, "sig"), t.short1(0x0118, 1), t.text(0x000B, "x"),
           t.undefined(0xC634, {1, 2, 3, 4, 5, 6, 7, 8}), t.text(0xC68B, "orig.cr2")});
    auto tags = read_ok(t.bytes());
    EXPECT_EQ(names(tags), (std::vector<std::string>{"ExifByteOrder", "CameraCalibrationSig",
                                                     "OriginalRawFileName"}));
    EXPECT_EQ(find(tags, "CameraCalibrationSig")->group.family2, "Other");
    EXPECT_EQ(find(tags, "OriginalRawFileName")->description, "Original Raw File Name");
  }
  // SHOW_UNKNOWN is shared by all tests, so it goes back to 0 to keep the later tests independent
  // of this one.
  mw::metadata::exif::SHOW_UNKNOWN = 0;
}

TEST(ExifWalk, Ifd1FilterAndThumbnail) {
  TiffBuilder t;
  const Bytes thumb = {0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};
  const auto thumb_off = t.blob(thumb);
  const auto ifd1 = t.ifd({t.long1(0x0100, 160), {0x011A, 5, 1, t.rat({{72, 1}})},
                           t.short1(0x0103, 6), t.long1(0x0201, thumb_off),
                           t.long1(0x0202, static_cast<std::uint32_t>(thumb.size()))});
  const auto ifd0 = t.ifd({t.long1(0x0100, 4000), {0x011A, 5, 1, t.rat({{300, 1}})},
                           t.short1(0x0103, 1)},
                          ifd1);
  t.set_ifd0(ifd0);
  auto tags = read_ok(t.bytes());
  // In IFD1, width and resolution are dropped. Only Compression and the thumbnail entries are
  // kept, and ThumbnailImage is appended right after ThumbnailLength.
  EXPECT_EQ(names(tags),
            (std::vector<std::string>{"ExifByteOrder", "ImageWidth", "XResolution", "Compression",
                                      "Compression", "ThumbnailOffset", "ThumbnailLength",
                                      "ThumbnailImage"}));
  const Tag* img = find(tags, "ThumbnailImage");
  // The thumbnail's printed form has no extraction hint, unlike the preview images in later tests.
  EXPECT_EQ(img->print_value, "(Binary data 7 bytes)");
  EXPECT_EQ(img->raw_value, Value::binary(thumb));
  EXPECT_EQ(img->group, (mw::TagGroup{"EXIF", "IFD1", "Image"}));
  EXPECT_EQ(find(tags, "Compression", "IFD1")->print_value, "JPEG (old-style)");
}

TEST(ExifWalk, Ifd2AndIfd3OnlyForCr2) {
  for (bool cr2 : {false, true}) {
    // The four-byte signature argument decides whether IFD2 and IFD3 are read at all.
    TiffBuilder t(false, cr2 ? std::string_view("CR\x02\x00", 4) : std::string_view());
    const auto ifd3 = t.ifd({t.text(0x0131, "three"), t.short1(0x0103, 6)});
    const auto ifd2 = t.ifd({t.long1(0x0100, 10), t.text(0x010E, "two")}, ifd3);
    const auto ifd1 = t.ifd({t.short1(0x0103, 6)}, ifd2);
    const auto ifd0 = t.ifd({t.text(0x010F, "Canon")}, ifd1);
    t.set_ifd0(ifd0);
    auto tags = read_ok(t.bytes());
    EXPECT_EQ(find(tags, "ImageDescription", "IFD2") != nullptr, cr2);
    EXPECT_EQ(find(tags, "Software", "IFD3") != nullptr, cr2);
    EXPECT_EQ(find(tags, "ImageWidth", "IFD2"), nullptr);   // skipped in IFD2
    EXPECT_EQ(find(tags, "Compression", "IFD3"), nullptr);  // skipped in IFD3
  }
}

TEST(ExifWalk, SubIfdNumberingPreviewsAndJpgFromRaw) {
  TiffBuilder t;
  const Bytes jpeg = {0xFF, 0xD8, 9, 9, 9, 9, 0xFF, 0xD9};
  const auto jpeg_off = t.blob(jpeg);
  auto sub = [&](bool multi_strip) {
    std::vector<Entry> e = {t.short1(0x0103, 6)};
    // A strip-offset count of 2 makes the SubIFD multi-strip. Such a SubIFD keeps its strip tags
    // but gets no image tags, as sub3 shows.
    if (multi_strip) e.push_back({0x0111, 4, 2, t.u32({jpeg_off, jpeg_off})});
    else e.push_back(t.long1(0x0111, jpeg_off));
    e.push_back(t.long1(0x0117, static_cast<std::uint32_t>(jpeg.size())));
    return t.ifd(e);
  };
  const auto s1 = sub(false);
  const auto s2 = sub(false);
  const auto s3 = sub(true);
  // The first pointer is out of range and skipped, yet it still takes index 0. That is why s1, s2
  // and s3 land in SubIFD1, SubIFD2 and SubIFD3.
  const auto ifd0 = t.ifd({{0x014A, 4, 4, t.u32({0xFFFFFF, s1, s2, s3})}});
  t.set_ifd0(ifd0);
  auto tags = read_ok(t.bytes());
  std::vector<std::string> sub1, sub2, sub3;
  for (const auto& tag : tags) {
    if (tag.group.family1 == "SubIFD1") sub1.push_back(tag.name);
    if (tag.group.family1 == "SubIFD2") sub2.push_back(tag.name + "/" + tag.description);
    if (tag.group.family1 == "SubIFD3") sub3.push_back(tag.name);
  }
  EXPECT_EQ(sub1, (std::vector<std::string>{"Compression", "StripOffsets", "StripByteCounts",
                                            "PreviewImageStart", "PreviewImageLength",
                                            "PreviewImage"}));
  // SubIFD2 gets JpgFromRaw names with unspaced descriptions, plus a second JpgFromRaw tag whose
  // description is spaced.
  EXPECT_EQ(sub2, (std::vector<std::string>{
                      "Compression/Compression", "StripOffsets/Strip Offsets",
                      "StripByteCounts/Strip Byte Counts", "JpgFromRawStart/JpgFromRawStart",
                      "JpgFromRawLength/JpgFromRawLength", "JpgFromRaw/JpgFromRaw",
                      "JpgFromRaw/Jpg From Raw"}));
  EXPECT_EQ(sub3, (std::vector<std::string>{"Compression", "StripOffsets", "StripByteCounts"}));
  const Tag* img = find(tags, "PreviewImage");
  EXPECT_EQ(img->raw_value, Value::binary(jpeg));
  EXPECT_EQ(img->print_value, "(Binary data 8 bytes, use -b option to extract)");
  EXPECT_EQ(img->group, (mw::TagGroup{"EXIF", "SubIFD1", "Preview"}));
  EXPECT_EQ(find(tags, "PreviewImageStart")->raw_value, Value::u32(jpeg_off));
}

TEST(ExifWalk, SubIfdJpgFromRawEntriesAndSubIfdsOutsideIfd0) {
  TiffBuilder t;
  const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xD9};
  const auto off = t.blob(jpeg);
  const auto s0 = t.ifd({t.long1(0x0201, off), t.long1(0x0202, 4)});
  const auto nested = t.ifd({t.text(0x0131, "never")});
  const auto exif = t.ifd({{0x014A, 4, 1, t.u32({nested})}});
  const auto ifd0 = t.ifd({{0x014A, 4, 1, t.u32({s0})}, t.long1(0x8769, exif)});
  t.set_ifd0(ifd0);
  auto tags = read_ok(t.bytes());
  // In SubIFD0, the 0x0201 and 0x0202 entries become JpgFromRaw tags. The SubIFD pointer inside
  // ExifIFD is not followed, so "never" does not appear.
  EXPECT_EQ(names(tags), (std::vector<std::string>{"ExifByteOrder", "JpgFromRawStart",
                                                   "JpgFromRawLength", "JpgFromRaw"}));
  EXPECT_EQ(find(tags, "JpgFromRawStart")->description, "Jpg From Raw Start");
  EXPECT_EQ(find(tags, "JpgFromRawStart")->group.family2, "Image");
  EXPECT_EQ(find(tags, "JpgFromRawStart")->id, mw::TagId::numeric(0x0201));
  EXPECT_EQ(find(tags, "JpgFromRaw")->raw_value, Value::binary(jpeg));
}

TEST(ExifWalk, LoopsEndPromptlyWithTagsReadSoFar) {
  // ExifIFD pointing at itself; another pointing back at IFD0; IFD1 linking back to IFD0.
  for (int variant = 0; variant < 3; ++variant) {
    TiffBuilder t;
    const auto ifd0_at = t.size();
    // The ExifIFD will be appended right after IFD0 (3 entries, 6 bytes of text inline).
    const std::uint32_t exif_at = ifd0_at + 2 + 12 * 3 + 4;
    t.ifd({t.text(0x010F, "Cam"), t.long1(0x8769, exif_at), t.text(0x0131, "sw")},
          variant == 2 ? ifd0_at : 0);
    ASSERT_EQ(t.size(), exif_at);
    // In variant 0 both pointers lead back to this same directory. In variant 1 the ExifIFD
    // pointer leads to IFD0. The GPS pointer always leads back here.
    t.ifd({t.rational(0x829A, 1, 60), t.long1(0x8769, variant == 1 ? ifd0_at : exif_at),
           t.long1(0x8825, exif_at)});
    auto tags = read_ok(t.bytes());
    // Every variant yields each directory's tags once, in first-visit order. The test passes only
    // if the walk stops.
    EXPECT_EQ(names(tags), (std::vector<std::string>{"ExifByteOrder", "Make", "ExposureTime",
                                                     "Software"}))
        << variant;
  }
}

TEST(ExifWalk, ManySubIfdsOverTheWholeBlockStayWithinBudget) {
  TiffBuilder t;
  // The 1 MiB filler lets every SubIFD claim a strip of 1 MiB from offset 0, which lies within the
  // block.
  Bytes filler(1 << 20, 0xAB);
  t.blob(filler);
  std::vector<std::uint32_t> subs;
  for (int i = 0; i < 120; ++i)
    subs.push_back(t.ifd({t.short1(0x0103, 7), t.long1(0x0111, 0), t.long1(0x0117, 1 << 20)}));
  const auto ifd0 = t.ifd({{0x014A, 4, static_cast<std::uint32_t>(subs.size()), t.u32v(subs)}});
  t.set_ifd0(ifd0);
  mw::read_budget::start(t.bytes().size());
  const auto budget = mw::read_budget::remaining();
  auto r = ExifReader::read(t.bytes());
  ASSERT_TRUE(r.ok());
  std::uint64_t copied = 0;
  int images = 0, empty = 0;
  for (const auto& tag : *r) {
    if (tag.name != "PreviewImage" && tag.name != "JpgFromRaw") continue;
    ++images;
    const auto& b = tag.raw_value.get_if<Value::Binary>()->bytes;
    copied += b.size();
    if (b.empty()) {
      ++empty;
      // Once the budget runs out, the copy comes out empty, but the printed length still gives the
      // full 1048576 bytes that were claimed.
      EXPECT_EQ(tag.print_value, "(Binary data 1048576 bytes, use -b option to extract)");
    }
  }
  EXPECT_EQ(images, 121);  // SubIFD2 adds a second JpgFromRaw
  EXPECT_GT(empty, 0);
  // The total of all copies stays within the budget that was started for the block.
  EXPECT_LE(copied, budget);
}

TEST(ExifReadAsNamedIfd, NamesFromTheGivenTable) {
  TiffBuilder t;
  t.ifd({t.text(0x0001, "N"), t.rational(0x0006, 120, 1)});
  // The block's IFD0 is named from the GPS table rather than the IFD0 table. There is no
  // ExifByteOrder tag here, and 120/1 is kept while 0/0 was dropped earlier.
  auto tags = ExifReader::read_as_named_ifd(t.bytes(), "GPS");
  EXPECT_EQ(names(tags), (std::vector<std::string>{"GPSLatitudeRef", "GPSAltitude"}));
  EXPECT_EQ(tags[0].print_value, "North");
  EXPECT_EQ(tags[1].group, (mw::TagGroup{"EXIF", "GPS", "Location"}));
  Bytes broken = t.bytes();
  broken.resize(9);
  // A truncated block gives an empty list rather than an error.
  EXPECT_TRUE(ExifReader::read_as_named_ifd(broken, "ExifIFD").empty());
}

TEST(ExifPrintConv, Rules) {
  using mw::tags::exif::print_conv;
  struct Case {
    const char* dir;
    std::uint16_t id;
    Value v;
    // If a conversion is given, print_conv must return exactly that text. If it is nullptr,
    // print_conv must return no value.
    const char* want;  // nullptr: no conversion
  };
  // Worked values: 10/300 reduces to 1/30. 10/125 is 0.08, or 1/12.5, which prints as 1/13. Values
  // of one second or more print as decimals. A zero numerator or a zero denominator gives no
  // conversion. Directory matters, so FNumber converts only in ExifIFD.
  const Case cases[] = {
      {"ExifIFD", 0x829D, Value::urational(28, 10), "f/2.8"},
      {"IFD0", 0x829D, Value::urational(28, 10), nullptr},
      {"ExifIFD", 0x829D, Value::urational(0, 0), nullptr},
      {"ExifIFD", 0x829A, Value::urational(1, 250), "1/250 s"},
      {"ExifIFD", 0x829A, Value::urational(10, 300), "1/30 s"},
      {"ExifIFD", 0x829A, Value::urational(10, 125), "1/13 s"},
      {"ExifIFD", 0x829A, Value::urational(25, 10), "2.5 s"},
      {"ExifIFD", 0x829A, Value::urational(2, 1), "2 s"},
      {"ExifIFD", 0x829A, Value::urational(0, 5), nullptr},
      {"ExifIFD", 0x829A, Value::urational(1, 0), nullptr},
      {"ExifIFD", 0x829A, Value::u32(5), nullptr},
      {"ExifIFD", 0x920A, Value::urational(50, 1), "50.0 mm"},
      {"ExifIFD", 0xA405, Value::u16(0), nullptr},
      {"ExifIFD", 0xA405, Value::u16(75), "75 mm"},
      {"ExifIFD", 0x9000, Value::undefined({'0', '2', '3', '0'}), "02.30"},
      {"ExifIFD", 0xA000, Value::undefined({'0', '1', '0', '0'}), "01.00"},
      {"ExifIFD", 0x9000, Value::undefined({'0', '2', '3'}), nullptr},
      {"ExifIFD", 0x9000, Value::undefined({'0', '2', '3', '0', '0'}), nullptr},
      // one digit and a three-byte character: cannot be cut after two bytes
      {"ExifIFD", 0x9000, Value::undefined({'1', 0xE2, 0x82, 0xAC}), nullptr},
      {"ExifIFD", 0x9101, Value::undefined({1, 2, 3, 0}), "Y, Cb, Cr, -"},
      {"ExifIFD", 0x9101, Value::undefined({9}), "?"},
      {"ExifIFD", 0x9209, Value::u16(0x19), "Fired"},
      {"ExifIFD", 0x9209, Value::u16(0x10), "No Flash"},
      {"IFD0", 0x0112, Value::u16(9), nullptr},
      {"IFD1", 0x0112, Value::u16(1), "Horizontal (normal)"},
      {"ExifIFD", 0xA001, Value::u16(65535), "Uncalibrated"},
      {"GPS", 0x0001, Value::string("S"), "South"},
      {"GPS", 0x0003, Value::string("N"), "North"},
      {"GPS", 0x0001, Value::string("s"), nullptr},
      {"IFD0", 0x0001, Value::string("S"), nullptr},
      {"GPS", 0x0005, Value::u8(1), "Below Sea Level"},
      {"SubIFD0", 0x0103, Value::u16(34712), "JPEG 2000"},
      {"IFD0", 0x0106, Value::u16(7), nullptr},
      {"ExifIFD", 0xA217, Value::u16(6), nullptr},
      {"ExifIFD", 0xA300, Value::undefined({3}), "Digital Camera"},
      {"ExifIFD", 0xA301, Value::undefined({1}), "Directly photographed"},
      {"ExifIFD", 0x8822, Value::u16(3), "Aperture-priority AE"},
      {"ExifIFD", 0xA40A, Value::u16(2), "Hard"},
      {"IFD0", 0x830E, Value::list({Value::f64(0.5), Value::f64(0.5), Value::f64(0)}),
       "0.5 0.5 0"},
  };
  for (const auto& c : cases) {
    auto got = print_conv(c.dir, c.id, c.v);
    if (c.want) {
      EXPECT_EQ(got.value_or("<none>"), c.want) << c.dir << " " << c.id;
    } else {
      // The message, including the dereference, is evaluated only when the expectation fails, and
      // then got has a value.
      EXPECT_FALSE(got.has_value()) << c.dir << " " << c.id << " gave " << *got;
    }
  }
}

TEST(ExifPrintConv, ZeroExposureTimePrintsAsNumber) {
  TiffBuilder t;
  const auto exif = t.ifd({t.rational(0x829A, 0, 100)});
  t.set_ifd0(t.ifd({t.long1(0x8769, exif)}));
  // print_conv has no conversion for a zero numerator, so the value prints as the plain number 0.
  EXPECT_EQ(print_of(read_ok(t.bytes()), "ExposureTime"), "0");
}

TEST(ExifTables, SizesUniqueIdsAndDescriptionRule) {
  using namespace mw::tags::exif;
  EXPECT_EQ(GPS_TAGS.size(), 32u);
  EXPECT_EQ(INTEROP_TAGS.size(), 2u);
  EXPECT_EQ(EXIF_IFD_TAGS.size(), 67u);
  EXPECT_EQ(IFD0_TAGS.size(), 75u);
  EXPECT_EQ(EXIF_FALLBACK_TAGS.size(), 411u);
  for (auto table : {GPS_TAGS, INTEROP_TAGS, EXIF_IFD_TAGS, IFD0_TAGS, EXIF_FALLBACK_TAGS})
    for (const auto& row : table) EXPECT_EQ(find_tag(table, row.id), &row) << row.name;
  // The fallback rule puts a space before each uppercase letter that follows a lowercase one.
  // "FocalLengthIn35mmFormat" becomes "Focal Length In35mm Format", because '3' is not lowercase.
  // The named table writes its own text instead.
  for (const auto& row : EXIF_FALLBACK_TAGS) {
    std::string want;
    for (std::size_t i = 0; i < row.name.size(); ++i) {
      if (i && std::isupper(static_cast<unsigned char>(row.name[i])) &&
          std::islower(static_cast<unsigned char>(row.name[i - 1])))
        want += ' ';
      want += row.name[i];
    }
    EXPECT_EQ(row.description, want);
  }
  EXPECT_EQ(find_tag(EXIF_IFD_TAGS, 0xA405)->description, "Focal Length In 35mm Format");
  EXPECT_EQ(find_tag(EXIF_FALLBACK_TAGS, 0xA405)->description, "Focal Length In35mm Format");
  EXPECT_EQ(find_tag(IFD0_TAGS, 0x0211)->description, "YCbCr Coefficients");
  EXPECT_EQ(find_tag(GPS_TAGS, 0x000B)->description, "GPS Dilution Of Precision");
  EXPECT_EQ(find_tag(EXIF_FALLBACK_TAGS, 0x9C9D)->category, "Author");
}

// ---- finishing steps ----

TEST(ExifFinishing, MakerNoteMergeKeepsProtectedNamesAndLaterDuplicates) {
  std::vector<Tag> tags = {exif_tag("Orientation", "Rotate 90 CW"),
                           exif_tag("LensModel", "EF 50mm", "ExifIFD"),
                           exif_tag("MakerNote", "(Undefined 100 bytes)", "ExifIFD")};
  // The merge keeps the EXIF value of Orientation, replaces LensModel in place, removes the
  // MakerNote entry, and appends both FirmwareVersion copies.
  mw::metadata::exif::merge_makernote_tags(
      tags, {mn_tag("Orientation", "Horizontal"), mn_tag("LensModel", "EF50mm f/1.8 II"),
             mn_tag("FirmwareVersion", "1.0"), mn_tag("FirmwareVersion", "1.1")});
  EXPECT_EQ(names(tags), (std::vector<std::string>{"Orientation", "LensModel", "FirmwareVersion",
                                                   "FirmwareVersion"}));
  EXPECT_EQ(tags[0].print_value, "Rotate 90 CW");
  EXPECT_EQ(tags[1].print_value, "EF50mm f/1.8 II");
  // The later duplicate wins, so "1.1" is kept.
  mw::metadata::exif::remove_makernote_duplicates(tags);
  EXPECT_EQ(names(tags), (std::vector<std::string>{"Orientation", "LensModel", "FirmwareVersion"}));
  EXPECT_EQ(tags[2].print_value, "1.1");

  std::vector<Tag> dng = {exif_tag("Make", "Canon")};
  // This merge adds only OwnerName, and only its first copy. Make, CameraISO and Warning are
  // dropped.
  mw::metadata::exif::merge_dng_makernote_tags(
      dng, {mn_tag("Make", "x"), mn_tag("CameraISO", "100"), mn_tag("OwnerName", "a"),
            mn_tag("OwnerName", "b"), mn_tag("Warning", "w")});
  EXPECT_EQ(names(dng), (std::vector<std::string>{"Make", "OwnerName"}));
  EXPECT_EQ(dng[1].print_value, "a");
}

TEST(ExifFinishing, InlineMakerNoteStaysAndDngPrivateDataIsRead) {
  TiffBuilder t;
  const auto exif = t.ifd({t.undefined(0x927C, {1, 2, 3, 4})});
  // DNG private data: "Adobe\0", then a MakN chunk whose body starts with the byte order.
  Bytes priv = {'A', 'd', 'o', 'b', 'e', 0, 'M', 'a', 'k', 'N', 0, 0, 0, 20};
  // The chunk length bytes say 20, matching the body that is resized to 20 bytes. The body's first
  // bytes are the "II" byte order that the test expects to see reported.
  Bytes body = {'I', 'I', 0, 0, 0, 0};
  body.resize(20, 0x55);
  priv.insert(priv.end(), body.begin(), body.end());
  t.set_ifd0(t.ifd({t.text(0x010F, "Canon"), t.long1(0x8769, exif),
                    {0xC634, 1, static_cast<std::uint32_t>(priv.size()), priv}}));
  auto tags = read_ok(t.bytes());
  // A maker note the reader cannot parse stays as a raw entry.
  EXPECT_EQ(print_of(tags, "MakerNote"), "(Undefined 4 bytes)");
  const Tag* order = find(tags, "MakerNoteByteOrder");
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->print_value, "Little-endian (Intel, II)");
  EXPECT_EQ(order->group, (mw::TagGroup{"File", "File", "Image"}));
}

TEST(ExifFinishing, IptcWithoutDatasetGetsDigestAndExifIfdIptcIsNotParsed) {
  TiffBuilder t;
  const Bytes junk = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  const auto exif = t.ifd({{0x83BB, 7, static_cast<std::uint32_t>(junk.size()), junk}});
  t.set_ifd0(t.ifd({{0x83BB, 7, static_cast<std::uint32_t>(junk.size()), junk},
                    t.long1(0x8769, exif)}));
  auto tags = read_ok(t.bytes());
  EXPECT_EQ(find(tags, "IPTC-NAA"), nullptr);
  // The IFD0 entry holds no IPTC dataset, so it is removed. The ExifIFD copy stays, unparsed, with
  // its bytes unchanged.
  ASSERT_NE(find(tags, "IPTC"), nullptr);  // the ExifIFD one, named from the fallback table
  EXPECT_EQ(find(tags, "IPTC")->raw_value, Value::binary(junk));
  const Tag* digest = find(tags, "CurrentIPTCDigest");
  ASSERT_NE(digest, nullptr);
  EXPECT_EQ(digest->print_value, "a6e7d3b46fdfaf0bde2a1f832a00d2de");  // md5 of bytes 0..8
  EXPECT_EQ(digest->group, (mw::TagGroup{"IPTC", "IPTC", "Other"}));
  // The digest is appended after all other tags.
  EXPECT_EQ(tags.back().name, "CurrentIPTCDigest");
}

TEST(ExifFinishing, IptcDatasetsReplaceTheEntry) {
  TiffBuilder t;
  const Bytes iptc = {0x1C, 2, 25, 0, 3, 'a', 'b', 'c', 0, 0, 0, 0};
  // Stored as LONGs, as some writers do: the entry's bytes are taken as they stand.
  t.set_ifd0(t.ifd({{0x83BB, 4, 3, iptc}}));
  auto tags = read_ok(t.bytes());
  // The parsed datasets take the entry's place in the list, followed by the digest.
  EXPECT_EQ(names(tags),
            (std::vector<std::string>{"ExifByteOrder", "Keywords", "CurrentIPTCDigest"}));
  EXPECT_EQ(print_of(tags, "Keywords"), "abc");
}

TEST(ExifFinishing, UnreadableIccStaysAndCr2Preview) {
  TiffBuilder t(false, std::string_view("CR\x02\x00", 4));
  const Bytes jpeg = {0xFF, 0xD8, 7, 7, 0xFF, 0xD9};
  const auto off = t.blob(jpeg);
  t.set_ifd0(t.ifd({t.long1(0x0111, off), t.long1(0x0117, static_cast<std::uint32_t>(jpeg.size())),
                    t.undefined(0x8773, {1, 2, 3, 4, 5, 6, 7, 8})}));
  auto tags = read_ok(t.bytes());
  // An ICC entry that cannot be parsed is still listed under its own name.
  ASSERT_NE(find(tags, "ICC_Profile"), nullptr);
  // With the signature set, IFD0's strip entries are renamed to preview tags with text ids.
  EXPECT_EQ(find(tags, "StripOffsets"), nullptr);
  const Tag* start = find(tags, "PreviewImageStart");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->description, "Preview Image Start");
  EXPECT_EQ(start->id, mw::TagId::text("PreviewImageStart"));
  const Tag* img = find(tags, "PreviewImage");
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->raw_value, Value::binary(jpeg));
  EXPECT_EQ(img->group, (mw::TagGroup{"EXIF", "IFD0", "Preview"}));
  EXPECT_EQ(img->print_value, "(Binary data 6 bytes, use -b option to extract)");
}

// ---- real files ----

namespace {

// The TIFF block of a JPEG's first Exif APP1 segment.
std::optional<Bytes> exif_of_jpeg(const Bytes& j) {
  // Skips the two-byte start-of-image marker.
  std::size_t p = 2;
  while (p + 4 <= j.size() && j[p] == 0xFF) {
    const std::uint8_t m = j[p + 1];
    // Stops at start-of-scan or end-of-image, because no marker segments follow those.
    if (m == 0xDA || m == 0xD9) break;
    // The big-endian length counts its own two bytes but not the marker. A segment at p therefore
    // spans p to p + 2 + len.
    const std::size_t len = (j[p + 2] << 8) | j[p + 3];
    if (len < 2 || p + 2 + len > j.size()) break;
    // len > 8 makes sure the six-byte header fits. With len 100, the block is j[p + 10, p + 102),
    // which is 92 bytes.
    if (m == 0xE1 && len > 8 && std::equal(j.begin() + p + 4, j.begin() + p + 10, "Exif\0\0"))
      return Bytes(j.begin() + p + 10, j.begin() + p + 2 + len);
    p += 2 + len;
  }
  return std::nullopt;
}
}  // namespace

TEST(ExifRealFiles, CameraJpegsAndTiffs) {
  MW_REQUIRE_CORPUS();
  const std::filesystem::path corpus = mwtest::corpus_dir();
  int read = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(corpus)) {
    const auto ext = e.path().extension().string();
    Bytes block;
    if (ext == ".jpg" || ext == ".JPG" || ext == ".jpeg") {
      auto x = exif_of_jpeg(read_file(e.path()));
      if (!x) continue;
      block = std::move(*x);
    } else if (ext == ".tiff" || ext == ".tif" || ext == ".dng") {
      block = read_file(e.path());
    } else {
      continue;
    }
    mw::read_budget::start(block.size());
    auto r = ExifReader::read(block);
    // Files marked invalid are still read, so the read must return. Only their result goes
    // unchecked.
    if (e.path().string().find("invalid") != std::string::npos) continue;
    ASSERT_TRUE(r.ok()) << e.path() << ": " << r.error().debug_string();
    for (const auto& t : *r) {
      // Every printed value must be valid UTF-8, even for malformed input.
      EXPECT_TRUE(mw::encoding::is_valid_utf8(t.print_value)) << e.path() << " " << t.name;
      EXPECT_FALSE(t.name.empty());
    }
    ++read;
  }
  // At least 51 blocks must have been read, so the pass does not succeed on a near-empty corpus.
  EXPECT_GT(read, 50);

  // One known sample is checked value by value against its expected printed output.
  auto canon = exif_of_jpeg(read_file(corpus / "camera-samples/jpg/Canon_40D.jpg"));
  ASSERT_TRUE(canon);
  auto tags = read_ok(*canon);
  EXPECT_EQ(print_of(tags, "Make"), "Canon");
  EXPECT_EQ(print_of(tags, "Model"), "Canon EOS 40D");
  EXPECT_EQ(print_of(tags, "ExposureTime"), "1/160 s");
  EXPECT_EQ(print_of(tags, "FNumber"), "f/7.1");
  EXPECT_EQ(print_of(tags, "FocalLength"), "135.0 mm");
  EXPECT_EQ(print_of(tags, "DateTimeOriginal"), "2008:05:30 15:56:01");
  EXPECT_EQ(print_of(tags, "ExifVersion"), "02.21");
  EXPECT_EQ(print_of(tags, "ColorSpace"), "sRGB");
  EXPECT_NE(find(tags, "ThumbnailImage"), nullptr);
}
