/*
 * Tests the ICC profile reader on profiles built in memory and on one installed profile file.
 * profile() lays out a 128-byte big-endian header and, when given records, a tag table whose
 * entries point at data appended after it; rec() builds one typed tag record. table_tags() reads
 * such a profile and keeps only the tags after ProfileID, which the header test shows is the last
 * header tag. printed() flattens tags to name=value strings so whole outputs compare in one
 * expectation.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/icc.hpp"

namespace mw = metaweft;
using mw::Tag;
using Bytes = std::vector<std::uint8_t>;
using mw::formats::icc::parse_icc_tags;
using mw::formats::icc::read_icc;

namespace {

// Writes big-endian, growing the buffer when needed; called at b.size() it appends.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4);
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
// Unlike put32 it never grows the buffer, so at + 1 must already be inside it; profile() only
// calls it within its 128 zero bytes.
void put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = v >> 8;
  b[at + 1] = v & 0xFF;
}
// A string_view made from a plain literal ends at its first NUL, so callers that need NULs written
// pass an explicit length.
void put(Bytes& b, std::size_t at, std::string_view s) {
  if (b.size() < at + s.size()) b.resize(at + s.size());
  std::copy(s.begin(), s.end(), b.begin() + at);
}

// A profile header with the given fields and a tag table of (signature, data) records.
Bytes profile(std::vector<std::pair<std::string, Bytes>> table = {}) {
  Bytes b(128, 0);
  // Version bytes 02 10 read as major 2, minor nibble 1, bugfix nibble 0: printed 2.1.0.
  put(b, 8, "\x02\x10");
  put(b, 12, "mntr");
  put(b, 16, "GRAY");
  put(b, 20, "XYZ ");
  // Six 16-bit date fields from offset 24, year through second, printed 2019:03:07 09:05:00.
  for (auto [at, v] : {std::pair{24, 2019}, {26, 3}, {28, 7}, {30, 9}, {32, 5}, {34, 0}})
    put16(b, at, static_cast<std::uint16_t>(v));
  // The signature must sit at 36; RefusedProfiles shows it is not accepted anywhere else.
  put(b, 36, "acsp");
  put32(b, 44, 1);
  put32(b, 64, 7);
  // Three s15Fixed16 values: 63190/65536 = 0.964203, 65536/65536 = 1.000000, 54061/65536 =
  // 0.824905.
  put32(b, 68, 63190);
  put32(b, 72, 65536);
  put32(b, 76, 54061);
  if (table.empty()) return b;
  // Tag count at 128, then 12-byte entries from 132: signature, offset, size.
  put32(b, 128, static_cast<std::uint32_t>(table.size()));
  // Data starts right after the table, e.g. 132 + 12 x 3 = 168 for three entries.
  std::size_t data_at = 132 + 12 * table.size();
  b.resize(data_at);
  for (std::size_t i = 0; i < table.size(); ++i) {
    put(b, 132 + 12 * i, table[i].first);
    // The offset is taken before the data is appended, so it is the data's absolute position;
    // records get no 4-byte padding.
    put32(b, 136 + 12 * i, static_cast<std::uint32_t>(b.size()));
    put32(b, 140 + 12 * i, static_cast<std::uint32_t>(table[i].second.size()));
    b.insert(b.end(), table[i].second.begin(), table[i].second.end());
  }
  return b;
}

// Four type bytes, four zero reserved bytes, the big-endian words, then `extra` zero bytes.
Bytes rec(std::string_view type, std::initializer_list<std::uint32_t> words, std::size_t extra = 0) {
  Bytes b(type.begin(), type.end());
  b.resize(8, 0);
  for (auto w : words) put32(b, b.size(), w);
  b.resize(b.size() + extra, 0);
  return b;
}

std::vector<std::string> printed(const std::vector<Tag>& tags) {
  std::vector<std::string> out;
  for (const auto& t : tags) out.push_back(t.name + "=" + t.print_value);
  return out;
}

// If the reader yields no ProfileID, nothing is returned.
std::vector<Tag> table_tags(std::vector<std::pair<std::string, Bytes>> table) {
  auto r = read_icc(profile(std::move(table)));
  EXPECT_TRUE(r.ok());
  std::vector<Tag> out;
  bool past_header = false;
  for (const auto& t : *r) {
    if (past_header) out.push_back(t);
    // Set after the push, so ProfileID itself is left out.
    past_header |= t.name == "ProfileID";
  }
  return out;
}

}  // namespace

TEST(Icc, RefusedProfiles) {
  // One byte short of a header even with the signature in place; the other buffer has it at 32
  // instead of 36.
  Bytes short_one(127, 0);
  put(short_one, 36, "acsp");
  Bytes misplaced(200, 0);
  put(misplaced, 32, "acsp");
  for (const auto& b : {short_one, misplaced}) {
    auto r = read_icc(b);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().debug_string(), "InvalidData(\"not an ICC profile\")");
    // parse_icc_tags shows the same refusal as an empty list.
    EXPECT_TRUE(parse_icc_tags(b).empty());
  }
}

TEST(Icc, HeaderFieldsInOrder) {
  auto r = read_icc(profile());
  ASSERT_TRUE(r.ok());
  // A zero CMM type, platform and manufacturer give no tag at all, while a zero model and creator
  // print as empty values, and the zero ID as 32 hex zeros.
  EXPECT_EQ(printed(*r),
            (std::vector<std::string>{"ProfileVersion=2.1.0", "ProfileClass=Display Device Profile",
                                      "ColorSpaceData=Grayscale", "ProfileConnectionSpace=XYZ",
                                      "ProfileDateTime=2019:03:07 09:05:00",
                                      "RenderingIntent=Unknown", "CMMFlags=0x00000001",
                                      "DeviceAttributes=0", "DeviceModel=",
                                      "ProfileFileSignature=acsp",
                                      "ConnectionSpaceIlluminant=0.964203 1.000000 0.824905",
                                      "ProfileCreator=",
                                      "ProfileID=00000000000000000000000000000000"}));
  // Index 1 is ProfileClass.
  const Tag& t = (*r)[1];
  EXPECT_EQ(t.description, "Profile Class");
  EXPECT_EQ(t.group, (mw::TagGroup{"ICC_Profile", "ICC_Profile", "Image"}));
  EXPECT_EQ(t.id, mw::TagId::text("ProfileClass"));
  EXPECT_EQ(t.raw_value, mw::Value::string("Display Device Profile"));

  Bytes b = profile();
  put(b, 4, "lcms");
  put(b, 8, "\x04\x30");
  // An unknown class signature prints as its four characters.
  put(b, 12, "xyzw");
  put(b, 40, "SGI ");
  // Surrounding spaces are trimmed: " AB " gives AB and " me " gives me.
  put(b, 48, " AB ");
  put(b, 52, "M1\0\0");
  put(b, 80, " me ");
  // The first ID byte 0xAB leads the lowercase hex.
  b[84] = 0xAB;
  r = read_icc(b);
  ASSERT_TRUE(r.ok());
  auto p = printed(*r);
  for (const char* want : {"ProfileCMMType=lcms", "ProfileVersion=4.3.0", "ProfileClass=xyzw",
                           "PrimaryPlatform=SGI", "DeviceManufacturer=AB", "DeviceModel=M1",
                           "ProfileCreator=me", "ProfileID=ab000000000000000000000000000000"})
    EXPECT_NE(std::find(p.begin(), p.end(), want), p.end()) << want;
}

TEST(Icc, TagTableTypes) {
  // One 12-byte record: a language word, string length 18 (nine UTF-16 units of "Display 1") and
  // offset 28 = 8 header + 4 count + 4 record size + 12 record, counted from the tag's start.
  Bytes mluc = rec("mluc", {1, 12, 0x656E5553, 18, 28});
  // Big-endian UTF-16: the zero high byte goes first.
  for (char c : std::string_view("Display 1")) {
    mluc.push_back(0);
    mluc.push_back(static_cast<std::uint8_t>(c));
  }
  Bytes curv1 = rec("curv", {1});
  // u8Fixed8 0x0233 = 2 + 51/256, about 2.199, printed 2.2.
  curv1.push_back(0x02);
  curv1.push_back(0x33);
  Bytes desc = rec("desc", {6});
  // The count of 6 includes two trailing NULs, which the print drops.
  put(desc, 12, std::string_view("sRGB\0\0", 6));
  // curv with 0 entries prints Linear and with 256 a binary summary, though no entry data follows
  // the count. The first cprt has a record of length and offset 0 and gives no tag, so the later
  // text record supplies ProfileCopyright; chad and the short lumi give nothing.
  auto tags = table_tags({
      {"rTRC", rec("curv", {0})},
      {"gTRC", curv1},
      {"bTRC", rec("curv", {256})},
      {"wtpt", rec("XYZ ", {63190, 65536, 54061})},
      {"meas", rec("meas", {2, 0, 0x10000, 0, 1, 0, 3})},
      {"view", rec("view", {0x10000, 0, 0, 0, 0x8000, 0})},
      {"tech", rec("sig ", {0x6463616D})},
      {"dmnd", mluc},
      {"cprt", rec("mluc", {1, 12, 0, 0, 0})},
      {"desc", desc},
      {"cprt", [] { Bytes t = rec("text", {}); put(t, 8, std::string_view("(c) me\0", 7)); return t; }()},
      {"chad", rec("sf32", {1, 2, 3})},
      {"lumi", rec("XYZ ", {1})},  // too short for its type
  });
  // The meas words run observer, backing XYZ, geometry, flare, illuminant, yet print in another
  // order; the view surround's 0x8000/65536 is 0.5.
  EXPECT_EQ(printed(tags),
            (std::vector<std::string>{
                "RedTRC=Linear", "GreenTRC=2.2", "BlueTRC=(Binary data 256 entries)",
                "MediaWhitePoint=0.964203 1.000000 0.824905", "MeasurementObserver=CIE 1964",
                "MeasurementGeometry=0/45 or 45/0", "MeasurementIlluminant=D93",
                "MeasurementBacking=0.000000 1.000000 0.000000", "MeasurementFlare=0.0000%",
                "ViewingCondIlluminant=1.00000 0.00000 0.00000",
                "ViewingCondSurround=0.00000 0.50000 0.00000", "Technology=dcam",
                "DeviceMfgDesc=Display 1", "ProfileDescription=sRGB",
                "ProfileCopyright=(c) me"}));
  EXPECT_EQ(tags[0].description, "RedTRC");
  EXPECT_EQ(tags[4].description, "Measurement Observer");
}

TEST(Icc, TableLimits) {
  // 150 entries: only the first 100 are looked at.
  std::vector<std::pair<std::string, Bytes>> table;
  // Every entry past the hundredth is bkpt, so a last tag of MediaWhitePoint shows none of them
  // was read; duplicate wtpt entries each give a tag.
  for (int i = 0; i < 150; ++i) table.push_back({i < 100 ? "wtpt" : "bkpt", rec("XYZ ", {0, 0, 0})});
  auto tags = table_tags(table);
  EXPECT_EQ(tags.size(), 100u);
  EXPECT_EQ(tags.back().name, "MediaWhitePoint");

  // A size that wraps a 32-bit sum, a table running past the end: skipped, no failure.
  Bytes b = profile({{"wtpt", rec("XYZ ", {1, 2, 3})}});
  // 0xFFFFFFF0 + 0x20 = 0x100000010, which wraps to 0x10 in 32 bits and would point inside the
  // header.
  put32(b, 136, 0xFFFFFFF0);
  put32(b, 140, 0x20);
  // A count of 1000 makes the table run far past the buffer.
  put32(b, 128, 1000);
  auto r = read_icc(b);
  ASSERT_TRUE(r.ok());
  // 13 is the number of header tags in HeaderFieldsInOrder, so no table tag came out.
  EXPECT_EQ(r->size(), 13u);
}

TEST(Icc, RealProfile) {
  // The test fails rather than skips when this file is absent.
  const char* path = "/usr/share/libjxl-testdata/jxl/color_management/sRGB-D2700.icc";
  std::FILE* f = std::fopen(path, "rb");
  ASSERT_NE(f, nullptr) << path;
  Bytes b;
  // Reads byte by byte until EOF.
  for (int c; (c = std::fgetc(f)) != EOF;) b.push_back(static_cast<std::uint8_t>(c));
  std::fclose(f);
  auto r = read_icc(b);
  ASSERT_TRUE(r.ok());
  auto p = printed(*r);
  for (const char* want :
       {"ProfileCMMType=lcms", "ProfileVersion=4.3.0", "ProfileClass=Display Device Profile",
        "ProfileDateTime=2019:11:11 19:02:29", "PrimaryPlatform=Apple",
        "RenderingIntent=Media-Relative Colorimetric", "ProfileID=bcb180b4b6ff5fc025f75c79fe3f596c",
        "DeviceMfgDesc=Google", "MediaWhitePoint=0.964203 1.000000 0.824905"})
    EXPECT_NE(std::find(p.begin(), p.end(), want), p.end()) << want;
}
