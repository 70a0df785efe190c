// Sigma X3F: both header layouts, the section directory, properties and image sections.

#include <bit>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/sigma_raw.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

using Section = std::pair<std::string, B>;

// A header of `header_size` bytes, then the sections, the directory and its pointer.
B x3f(unsigned major, unsigned minor, std::size_t header_size, const std::vector<Section>& sections = {},
      std::uint32_t count = 0xFFFFFFFF) {
  // The minor version is written before the major one, and resize zero-fills everything after the
  // eight-byte signature and version, so each test writes only the header bytes it checks.
  B d = cat({bytes("FOVb"), le16(minor), le16(major)});
  d.resize(header_size, 0);
  // With no sections and the default count, the file stops after the header and has no directory
  // at all. Passing an explicit count, such as 0, forces an empty directory.
  if (sections.empty() && count == 0xFFFFFFFF) return d;
  B entries;
  for (const auto& [type, body] : sections) {
    // Each directory entry is 12 bytes: offset, length and four-character type. The offset is
    // taken before the body is appended, so the sections sit back to back right after the header.
    entries = cat({entries, le32(std::uint32_t(d.size())), le32(std::uint32_t(body.size())), bytes(type)});
    d = cat({d, body});
  }
  const std::uint32_t dir = std::uint32_t(d.size());
  const std::uint32_t n = count == 0xFFFFFFFF ? std::uint32_t(sections.size()) : count;
  // The trailing le32 points back at the "SECd" marker. An explicit `count` may claim a number of
  // entries that differs from the entries actually written.
  return cat({d, bytes("SECd"), le32(0x200), le32(n), entries, le32(dir)});
}

B image(const B& data, std::uint32_t format = 18) {
  // A fixed 28-byte image header comes before the payload, and `format` sits at bytes 12 to 15.
  // The Directory test passes 3 to get a value other than the default 18.
  return cat({bytes("SECi"), le16(0), le16(2), le32(2), le32(format), le32(16), le32(8), le32(48), data});
}

B utf16(std::u16string_view s) {
  B out;
  // Units are written little-endian with no terminator. A character outside the BMP arrives as two
  // surrogate units and is copied as two units.
  for (char16_t c : s) out = cat({out, le16(c)});
  return out;
}

// A property list; positions count UTF-16 units of the character area.
B props(const std::vector<std::pair<std::u16string, std::u16string>>& list) {
  B entries, chars;
  std::uint32_t at = 0;
  for (const auto& [name, value] : list) {
    // Positions count UTF-16 units. For SHUTTER=0.004 at position 0, the name is at 0 and the
    // value is at 8, just past the name's NUL. The next pair starts at 7 + 5 + 2 = 14.
    entries = cat({entries, le32(at), le32(at + std::uint32_t(name.size()) + 1)});
    chars = cat({chars, utf16(name), le16(0), utf16(value), le16(0)});
    at += std::uint32_t(name.size() + value.size() + 2);
  }
  // The body has a 24-byte header ending in the character count (bytes / 2), then 8 bytes per
  // entry, then the characters.
  return cat({bytes("SECp"), le32(0x200), le32(std::uint32_t(list.size())), le32(0), le32(0),
              le32(std::uint32_t(chars.size() / 2)), entries, chars});
}

std::vector<Tag> read(const B& d) {
  // The budget is reset to the input size before every parse, so one read cannot use up the
  // allowance of the next.
  mw::read_budget::start(d.size());
  auto r = mw::formats::sigma_raw::read_x3f(d);
  // A failed parse is reported as a non-fatal failure and gives an empty vector, so later checks
  // on the size or on pairs fail visibly instead of crashing.
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<Tag>{};
}
Pairs prop_pairs(const std::vector<std::pair<std::u16string, std::u16string>>& list) {
  auto tags = read(x3f(4, 0, 52, {{"PROP", props(list)}}));
  return pairs(tags, 4);  // after FileVersion, ImageWidth, ImageHeight, Rotation
}

// SOI, one EXIF APP1 segment from the helper, then EOI.
B exif_jpeg() { return cat({{0xFF, 0xD8}, mwtest::exif_segment("SIGMA", "SD14", false), {0xFF, 0xD9}}); }

}  // namespace

TEST(X3fReader, HeaderLayouts) {
  // A 39-byte input is rejected for length before the signature is checked. The 44-byte input with
  // the wrong signature reaches the signature check.
  auto short_file = mw::formats::sigma_raw::read_x3f(B(39, 0));
  ASSERT_FALSE(short_file.ok());
  EXPECT_NE(short_file.error().debug_string().find("X3F too short"), std::string::npos);
  auto wrong = mw::formats::sigma_raw::read_x3f(cat({bytes("FOVc"), B(40, 0)}));
  ASSERT_FALSE(wrong.ok());
  EXPECT_NE(wrong.error().debug_string().find("not an X3F file"), std::string::npos);

  B h = x3f(2, 3, 40);
  // Byte i gets i*17 mod 256, so bytes 8 to 15 give 88 99 … ff, and bytes 16 to 23 wrap to 10 21 …
  // 87. That is the expected 16-byte ImageUniqueID in hex.
  for (std::size_t i = 8; i < 24; ++i) h[i] = std::uint8_t(i * 17);
  // Width at 28 (0x40 = 64), height at 32 (0x30 = 48), rotation at 36. Mark bits at 24 stay zero
  // and print "(none)".
  h[28] = 0x40, h[32] = 0x30, h[36] = 90;
  EXPECT_EQ(pairs(read(h)), (Pairs{{"FileVersion", "2.3"},
                                   {"ImageUniqueID", "8899aabbccddeeff1021324354657687"},
                                   {"MarkBits", "(none)"},
                                   {"ImageWidth", "64"},
                                   {"ImageHeight", "48"},
                                   {"Rotation", "90"}}));
  // Index 3 is ImageWidth.
  EXPECT_EQ(read(h)[3].group, (mw::TagGroup{"X3F", "Header", "Image"}));

  // Version 2.2: white balance at 40, extension at 72 (a type 12 slot skipped).
  B v22 = x3f(2, 2, 72 + 160);
  v22[24] = 5;
  std::copy_n("Auto", 4, v22.begin() + 40);
  // There are three extension slot types at 72, 73 and 74. Their floats start 32 bytes later, 4
  // bytes per slot. Slot 1 (type 2) gives Contrast -0.66, printed as "-0.7". Slot 2 (type 10)
  // gives X3FillLight 1.0. Zero-type slots add no tags.
  v22[72] = 12, v22[73] = 2, v22[74] = 10;
  const B minus = le32(std::bit_cast<std::uint32_t>(-0.66f)), one = le32(std::bit_cast<std::uint32_t>(1.0f));
  std::copy(minus.begin(), minus.end(), v22.begin() + 72 + 32 + 4);
  std::copy(one.begin(), one.end(), v22.begin() + 72 + 32 + 8);
  auto t22 = read(v22);
  // Skipping 2 drops FileVersion and ImageUniqueID. Width, height and rotation print 0 because
  // those bytes were left zero.
  EXPECT_EQ(pairs(t22, 2), (Pairs{{"MarkBits", "5"}, {"ImageWidth", "0"}, {"ImageHeight", "0"}, {"Rotation", "0"},
                                  {"WhiteBalance", "Auto"}, {"Contrast", "-0.7"}, {"X3FillLight", "1.0"}}));
  EXPECT_EQ(t22.back().group, (mw::TagGroup{"X3F", "HeaderExt", "Camera"}));

  // Version 2.3: scene capture type at 72, extension at 104 (the 2.2 bytes there mean nothing now).
  B v23 = x3f(2, 3, 104 + 160);
  std::copy_n("Landscape", 9, v23.begin() + 72);
  // The single non-zero type at 104 yields Sharpness, and its zero float prints "0.0".
  v23[104] = 6;
  EXPECT_EQ(pairs(read(v23), 6), (Pairs{{"SceneCaptureType", "Landscape"}, {"Sharpness", "0.0"}}));

  B v40 = x3f(4, 0, 50);
  // A 4.0 header puts width at 40 and height at 44. It yields no ImageUniqueID, MarkBits or
  // Rotation tags.
  v40[40] = 7, v40[44] = 5;
  EXPECT_EQ(pairs(read(v40)), (Pairs{{"FileVersion", "4.0"}, {"ImageWidth", "7"}, {"ImageHeight", "5"}}));
}

TEST(X3fReader, Directory) {
  // An 8-byte JPEG with an empty APP0 segment and no EXIF.
  const B jfif = {0xFF, 0xD8, 0xFF, 0xE0, 0, 2, 0xFF, 0xD9};
  // A non-EXIF IMA2 image first, then two EXIF ones: only the first of those is read.
  auto tags = read(x3f(4, 0, 52,
                       {{"IMA2", image(jfif)}, {"IMA2", image(exif_jpeg())}, {"IMAG", image(jfif)},
                        {"IMA2", image(exif_jpeg(), 3)}, {"IMA2", image(exif_jpeg())}}));
  const std::string jpg = "(Binary data " + std::to_string(exif_jpeg().size()) + " bytes, use -b option to extract)";
  // The five image sections give only four image tags. The EXIF fields are expanded just before
  // the JpgFromRaw they came from.
  EXPECT_EQ(pairs(tags, 4), (Pairs{{"PreviewImage", "(Binary data 8 bytes, use -b option to extract)"},
                                   {"ExifByteOrder", "Little-endian (Intel, II)"},
                                   {"Make", "SIGMA"},
                                   {"Model", "SD14"},
                                   {"JpgFromRaw", jpg},
                                   {"PreviewImage", "(Binary data 8 bytes, use -b option to extract)"},
                                   {"PreviewImage", jpg}}));
  // Index 8 is the JpgFromRaw tag.
  EXPECT_EQ(tags[8].group, (mw::TagGroup{"X3F", "Main", "Preview"}));

  std::vector<Section> many(101, {"PROP", props({{u"CAMMANUF", u"SIGMA"}})});
  // A 101-entry directory is dropped entirely, leaving the 4 header tags. With 100 entries, each
  // PROP adds its one Make tag: 4 + 100 = 104.
  EXPECT_EQ(read(x3f(4, 0, 52, many)).size(), 4u);
  many.pop_back();
  EXPECT_EQ(read(x3f(4, 0, 52, many)).size(), 104u);
  EXPECT_EQ(read(x3f(4, 0, 52, {}, 0)).size(), 4u);
  // A section past the file is skipped, the next still read.
  B past = x3f(4, 0, 52, {{"PROP", props({{u"CAMMANUF", u"A"}})}, {"PROP", props({{u"CAMMODEL", u"B"}})}});
  // The directory pointer is the last 4 bytes and the two entries are the 24 bytes before it.
  // Offset +7 is the high byte of the first entry's length, which pushes it past 0x10000000 bytes.
  past[past.size() - 4 - 24 + 7] = 0x10;  // first entry's length
  EXPECT_EQ(pairs(read(past), 4), (Pairs{{"Model", "B"}}));
}

TEST(X3fReader, Properties) {
  const Pairs got = prop_pairs({{u"SHUTTER", u"0.004"},
                                {u"SHUTTER", u"2"},
                                {u"SHUTTER", u"abc"},
                                {u"EXPTIME", u"4000"},
                                {u"TIME", u"0"},
                                {u"TIME", u"-5"},
                                {u"TIME", u"+"},
                                {u"TIME", u"12a"},
                                {u"LENSMODEL", u" 101 "},
                                {u"LENSMODEL", u"1FF"},
                                {u"LENSMODEL", u"XYZ"},
                                {u"DRIVE", u"single"},
                                {u"DRIVE", u"SINGLE"},
                                {u"iso", u"100"},
                                {u"ISO", u"-3"},
                                {u"ISO", u"199.9"},
                                {u"FLASH", u"OFF"},
                                {u"FLENGTH", u"35"},
                                {u"APERTURE", u"5.6"},
                                {u"IMAGERTEMP", u"31"},
                                {u"RESOLUTION", u"MED"},
                                {u"CAMNAME", u"a\U0001F600b\u00E9"}});
  EXPECT_EQ(got, (Pairs{{"ExposureTime", "1/250"},
                        {"ExposureTime", "2"},
                        {"ExposureTime", "abc"},
                        {"IntegrationTime", "1/250"},
                        {"DateTimeOriginal", "1970:01:01 00:00:00"},
                        {"DateTimeOriginal", "0000:00:00 00:00:00"},
                        {"DateTimeOriginal", "+"},
                        {"DateTimeOriginal", "12a"},
                        {"LensType", "Sigma 18-50mm F3.5-5.6 DC"},
                        {"LensType", "Unknown (0x1ff)"},
                        {"LensType", "XYZ"},
                        {"DriveMode", "single"},
                        {"DriveMode", "Single Shot"},
                        {"ISO", "0"},
                        {"ISO", "199"},
                        {"FlashMode", "Off"},
                        {"FocalLength", "35.0 mm"},
                        {"FNumber", "5.6"},
                        {"SensorTemperature", "31 C"},
                        {"Quality", "Medium"},
                        {"CameraName", "a??b\xC3\xA9"}}));

  auto tags = read(x3f(4, 0, 52, {{"PROP", props({{u"LENSMODEL", u" 101 "}, {u"EXPTIME", u"4000"}})}}));
  EXPECT_EQ(tags[4].raw_value, mw::Value::string(" 101 "));
  EXPECT_EQ(tags[4].group, (mw::TagGroup{"X3F", "Properties", "Camera"}));
  EXPECT_EQ(tags[5].raw_value, mw::Value::f64(4000 * 0.000001));

  // Positions outside the character area, a format other than 0 and a short body.
  B p = props({{u"CAMMANUF", u"SIGMA"}, {u"CAMMODEL", u"SD9"}});
  B outside = p;
  // Byte 36 is the second entry's value position. Setting it to 80 goes past the 28-unit character
  // area (15 + 13), so only Make survives.
  outside[24 + 8 + 4] = 0x50;
  EXPECT_EQ(pairs(read(x3f(4, 0, 52, {{"PROP", outside}})), 4), (Pairs{{"Make", "SIGMA"}}));
  B utf8 = p;
  // Byte 12 is the format field. Together with the body cut by one byte, neither section adds a
  // tag.
  utf8[12] = 1;
  B cut(p.begin(), p.end() - 1);
  EXPECT_EQ(read(x3f(4, 0, 52, {{"PROP", utf8}, {"PROP", cut}})).size(), 4u);
}

// Every entry names one 1 MiB value: the copies stop at the read's budget.
TEST(X3fReader, PropertyBombStaysInBudget) {
  const std::uint32_t entries = 200, units = 1u << 20;
  // Every entry's name is at 0 and its value at 6. The value runs through the whole unterminated
  // area of `units` 'a'-filled units.
  B body = cat({bytes("SECp"), le32(0), le32(entries), le32(0), le32(0), le32(units + 6)});
  for (std::uint32_t i = 0; i < entries; ++i) body = cat({body, le32(0), le32(6)});
  body = cat({body, utf16(u"FLASH"), le16(0)});
  body.resize(body.size() + 2 * std::size_t(units), 'a');
  // The file is only about 2 MiB, so the budget set by read covers few of the 200 possible value
  // copies.
  const B file = x3f(4, 0, 52, {{"PROP", body}});
  const auto tags = read(file);
  // Some properties must get through, but not all 200.
  EXPECT_GT(tags.size(), 4u);
  EXPECT_LT(tags.size(), 4u + entries);
}

TEST(X3fReader, EncoderJpegThroughDump) {
  const fs::path dir = mwtest::temp_dir("x3f");
  B jpeg = mwtest::cjpeg_without_jfif(dir);
  ASSERT_FALSE(jpeg.empty());
  const B app1 = mwtest::exif_segment("SIGMA", "SD15", true);
  // The EXIF APP1 goes straight after SOI (offset 2).
  jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
  const B file = x3f(2, 3, 40, {{"PROP", props({{u"CAMMODEL", u"SD15"}})}, {"IMA2", image(jpeg)}});
  // Identical bytes are written under two extensions, so only the extension can account for
  // differences in the dumps.
  std::ofstream(dir / "a.x3f", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  std::ofstream(dir / "a.raw", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  auto d = mwtest::dump(dir / "a.x3f");
  auto other = mwtest::dump(dir / "a.raw");
  // The directory is removed before the checks, so a failing expectation leaves no files behind.
  fs::remove_all(dir);
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.value("X3F\tProperties\tModel"), "SD15");
  EXPECT_EQ(d.value("EXIF\tIFD0\tMake"), "SIGMA");
  EXPECT_EQ(d.value("File\tFile\tImageWidth"), "16");
  // EXIF tags taken from the embedded JPEG are printed before the JpgFromRaw tag that carries it.
  EXPECT_LT(d.out.find("EXIF\tIFD0\tMake"), d.out.find("X3F\tMain\tJpgFromRaw"));
  EXPECT_EQ(other.value("X3F\tMain\tFileVersion"), "<none>");  // only the extension leads here
}
