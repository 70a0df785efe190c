// Nikon maker-note records: the records the walker decodes, the NikonScan directory, the
// Nikon Capture edit data, and the pass that deciphers copies of the enciphered records.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/md5.hpp"
#include "base/read_budget.hpp"
#include "corpus.hpp"
#include "metadata/exif.hpp"
#include "metadata/makernotes.hpp"
#include "metadata/makernotes_nikon.hpp"
#include "metadata/nikon_capture.hpp"
#include "metadata/nikon_decrypt.hpp"
#include "tags/makernotes.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"

namespace fs = std::filesystem;
namespace mn = metaweft::metadata::makernotes;
namespace nd = metaweft::metadata::nikon_decrypt;
using metaweft::Tag;
using metaweft::Value;
using mwtest::Bytes;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

// Each test starts with a read budget started at 0 and with the global SHOW_UNKNOWN at 0. TearDown
// clears SHOW_UNKNOWN again because some tests raise it, and the value would otherwise carry over
// into later tests.
class NikonNotes : public ::testing::Test {
 protected:
  void SetUp() override {
    metaweft::read_budget::start(0);
    metaweft::metadata::exif::SHOW_UNKNOWN = 0;
  }
  void TearDown() override { metaweft::metadata::exif::SHOW_UNKNOWN = 0; }
};

// Copies the characters without a terminator; a string_view given an explicit length keeps its
// embedded NULs.
Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }
// Returns a copy with the listed indexes overwritten; there is no bounds check, so each index must
// lie inside `b`.
Bytes with(Bytes b, std::initializer_list<std::pair<std::size_t, std::uint8_t>> at) {
  for (auto [i, v] : at) b[i] = v;
  return b;
}
// A record: the four version characters, then zeros up to `size`.
Bytes record(std::string_view version, std::size_t size) {
  // Versions longer than `size` are cut, since resize also shrinks.
  Bytes b = text(version);
  b.resize(size, 0);
  return b;
}

// The scheme written out on its own: each byte from 4 on is XORed with a running key.
Bytes encipher(Bytes rec, std::uint32_t serial, std::uint32_t shutter_count) {
  // The key byte is the XOR of the count's four bytes. For 12139 = 0x2F6B it is 0x2F ^ 0x6B =
  // 0x44.
  const std::uint8_t key = static_cast<std::uint8_t>(shutter_count ^ (shutter_count >> 8) ^
                                                     (shutter_count >> 16) ^ (shutter_count >> 24));
  // Only the serial's low byte selects from the first table: 4000123 & 0xFF is 123.
  const unsigned ci = nd::kXlat0[serial & 0xFF];
  unsigned cj = nd::kXlat1[key];
  // This start value matches kCounterStart, which the table test pins to 0x60.
  unsigned ck = 0x60;
  // Bytes 0-3 are left plain, so a record's version can be read before any key is known.
  for (std::size_t i = 4; i < rec.size(); ++i) {
    // Only XOR touches the data, so running this again with the same keys restores the plain
    // bytes; the real-file test relies on that to decipher.
    cj = (cj + ci * ck) & 0xFF;
    ck = (ck + 1) & 0xFF;
    rec[i] ^= static_cast<std::uint8_t>(cj);
  }
  return rec;
}

// A current Nikon note: header, then its own TIFF block holding one directory.
Bytes nikon_note(bool be, const std::vector<mwtest::Entry>& entries) {
  // The TIFF block follows a 10-byte header, and offsets inside the block count from the block's
  // own start.
  mwtest::TiffBuilder b(be);
  b.ifd(entries);
  Bytes note = text(std::string_view("Nikon\0\x02\x10\0\0", 10));
  note.insert(note.end(), b.bytes().begin(), b.bytes().end());
  return note;
}

// The whole note is parsed from offset 0 with a fixed maker string; the model defaults to one that
// current notes use.
std::vector<Tag> parse(const Bytes& note, std::string_view model = "NIKON D7000") {
  return mn::parse_makernotes(note, 0, note.size(), "NIKON CORPORATION", model, false);
}

// Decodes one record the way the walker would, in little-endian order unless `be` is set, with
// optional extra data.
Pairs record_pairs(std::uint16_t tag, const Bytes& b, bool be = false, const Bytes& data = {}) {
  return pairs(mn::decode_nikon_record(tag, b, be, data));
}

std::string hex_md5(const std::array<std::uint8_t, 256>& t) { return metaweft::md5::md5_hex(t); }

}  // namespace

// The digests fix every byte of both 256-byte tables, so any edit to either table changes its
// digest.
TEST(NikonDecipherTables, MatchTheirPublishedDigests) {
  EXPECT_EQ(hex_md5(nd::kXlat0), "89c07683d38a3184791345dfc90b9295");
  EXPECT_EQ(hex_md5(nd::kXlat1), "f1808a114f2c64897df96ff3144d6865");
  EXPECT_EQ(nd::kCounterStart, 0x60);
}

// ---- records of the walker ----

TEST_F(NikonNotes, PreviewIfdThroughTheWalker) {
  // Builds a note whose tag 0x0011 points to a sub-directory holding `entries` start entries
  // (values 1000 + k), followed by one length entry.
  const auto preview_note = [](std::uint16_t entries, std::uint32_t length) {
    mwtest::TiffBuilder b(false);
    b.ifd({b.long1(0x0011, 26)});  // 2 + 12 + 4 bytes after offset 8: the sub-directory at 26
    std::vector<mwtest::Entry> sub;
    for (std::uint16_t k = 0; k < entries; ++k) sub.push_back(b.long1(0x0201, 1000 + k));
    sub.push_back(b.long1(0x0202, length));
    // ifd returns the directory's offset; checking 26 confirms that the pointer written above
    // lands on it.
    EXPECT_EQ(b.ifd(sub), 26u);
    Bytes note = text(std::string_view("Nikon\0\x02\x10\0\0", 10));
    note.insert(note.end(), b.bytes().begin(), b.bytes().end());
    return note;
  };
  // A start and a length together add a PreviewImage placeholder that gives the byte count; its
  // raw value is empty binary (checked below), so no preview bytes are read.
  EXPECT_EQ(pairs(parse(preview_note(1, 123456))),
            (Pairs{{"PreviewImageStart", "1000"},
                   {"PreviewImageLength", "123456"},
                   {"PreviewImage", "(Binary data 123456 bytes)"}}));
  const auto tags = parse(preview_note(1, 123456));
  // Only the placeholder moves to the PreviewIFD group; ordinary entries keep the vendor group.
  EXPECT_EQ(tags[2].group, (metaweft::TagGroup{"MakerNotes", "PreviewIFD", "Image"}));
  EXPECT_EQ(tags[2].raw_value, Value::binary({}));
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"MakerNotes", "Nikon", "Camera"}));

  // With no start entry and a length of 0, only the length is reported and no placeholder is
  // added.
  EXPECT_EQ(pairs(parse(preview_note(0, 0))), (Pairs{{"PreviewImageLength", "0"}}));
  // 30 entries claimed: only the first 20 are read, so the length entry is never reached.
  const auto many = parse(preview_note(30, 5));
  EXPECT_EQ(many.size(), 20u);
  // The twentieth start entry holds 1000 + 19.
  EXPECT_EQ(many.back().print_value, "1019");

  // A pointer of 0 or past the block yields nothing, and the entry is not emitted either.
  for (std::uint32_t p : {0u, 5000u}) {
    mwtest::TiffBuilder b(false);
    b.ifd({b.long1(0x0011, p), b.short1(0x0002, 200)});
    Bytes note = text(std::string_view("Nikon\0\x02\x10\0\0", 10));
    note.insert(note.end(), b.bytes().begin(), b.bytes().end());
    // Only the 0x0002 short survives, under the name ISO.
    EXPECT_EQ(mwtest::names(parse(note)), (std::vector<std::string>{"ISO"})) << p;
  }
}

// Byte 0 gives the area mode and byte 1 the point index, both looked up in the same list of eleven
// names. Bytes 2-3 are a point mask. A record shorter than four bytes gives nothing.
TEST_F(NikonNotes, AfInfo) {
  struct Case {
    Bytes b;
    bool be;
    Pairs want;
  };
  // Bytes 03 00 give "Center, Top" in both byte orders, so the mask is read low byte first
  // whatever `be` says; FF 07 sets all eleven bits, 0-10. Area mode 6 and point index 11 have no
  // text and add no tag.
  const Case cases[] = {
      {{2, 4, 0x03, 0x00}, true,
       {{"AFAreaMode", "Dynamic Area (closest subject)"}, {"AFPoint", "Mid-right"},
        {"AFPointsInFocus", "Center, Top"}}},
      {{0, 10, 0x03, 0x00}, false,
       {{"AFAreaMode", "Single Area"}, {"AFPoint", "Far Right"}, {"AFPointsInFocus", "Center, Top"}}},
      // Only bit 11: none of the eleven points.
      {{6, 11, 0x00, 0x08}, false, {{"AFPointsInFocus", "(none)"}}},
      {{5, 0, 0xFF, 0x07}, false,
       {{"AFAreaMode", "Dynamic Area (wide)"}, {"AFPoint", "Center"},
        {"AFPointsInFocus",
         "Center, Top, Bottom, Mid-left, Mid-right, Upper-left, Upper-right, Lower-left, "
         "Lower-right, Far Left, Far Right"}}},
      {{0, 0, 0}, false, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(record_pairs(0x0088, c.b, c.be), c.want);
}

// Version 0103 has four 16-bit levels from byte 20, read in note order. For bytes 02 01,
// big-endian gives 513 and little-endian gives 258; for 10 00, big-endian gives 4096 and
// little-endian gives 16. Version 0100 reads them from byte 72, and version 0102 from byte 6.
TEST_F(NikonNotes, StoredColorBalance) {
  const Bytes v0103 = with(record("0103", 28), {{20, 2}, {21, 1}, {22, 0}, {23, 1}, {26, 0x10}});
  const Bytes v0100 = with(record("0100", 80), {{73, 9}, {79, 1}});
  const Bytes v0102 = with(record("0102", 14), {{6, 1}, {8, 2}, {10, 3}, {12, 4}});
  EXPECT_EQ(record_pairs(0x0097, v0103, true), (Pairs{{"WB_RGBGLevels", "513 1 0 4096"}}));
  EXPECT_EQ(record_pairs(0x0097, v0103, false), (Pairs{{"WB_RGBGLevels", "258 256 0 16"}}));
  EXPECT_EQ(record_pairs(0x0097, v0100, true), (Pairs{{"WB_RGBGLevels", "9 0 0 1"}}));
  EXPECT_EQ(record_pairs(0x0097, v0102, true), (Pairs{{"WB_RGBGLevels", "256 512 768 1024"}}));
  // Each of these gives nothing: one byte short of the minimum (14 for 0102, 28 for 0103), the
  // 0219 layout (handled only by the deciphering pass), a damaged version, or two bytes.
  for (const Bytes& none : {record("0102", 13), record("0103", 27), record("0219", 80),
                            with(record("0102", 14), {{1, 0xFF}}), Bytes{'0', '1'}})
    EXPECT_EQ(record_pairs(0x0097, none), Pairs{});
}

TEST_F(NikonNotes, StoredFlashInfo) {
  const Bytes full = with(record("0103", 19), {{4, 1},
                                               {6, 3},
                                               {7, 1},
                                               {8, 0x0A},
                                               {9, 0x80},
                                               {10, 0x31},
                                               {14, 12},
                                               {15, 0x06},
                                               {16, 0x14},
                                               {17, 0x60},
                                               {18, 0x30}});
  // Traced from the bytes: byte 4 = 1 is External; bytes 6 and 7 (3, 1) print as 3.01; byte 8 is
  // the flag byte, printed as hex; byte 9 = 0x80 turns commander mode on; byte 10 = 0x31 gives
  // control nibble 1 (iTTL-BL) and high nibble 3 (3/6 = 0.5); byte 14 is the guide distance.
  EXPECT_EQ(record_pairs(0x00A8, full),
            (Pairs{{"FlashInfoVersion", "0103"},
                   {"FlashSource", "External"},
                   {"ExternalFlashFirmware", "3.01"},
                   {"FlashCommanderMode", "On"},
                   {"FlashControlMode", "iTTL-BL"},
                   {"FlashCompensation", "0.5"},
                   {"ExternalFlashFlags", "0x0A"},
                   {"FlashGNDistance", "12"},
                   {"FlashGroupAControlMode", "Manual"},
                   {"FlashGroupACompensation", "1"},
                   {"FlashGroupBCompensation", "0.5"}}));
  // Exactly 15 bytes ends with the guide distance; byte 4 = 3, byte 6 = 0 and a control
  // nibble of 8 leave their tags out; byte 10 high nibble 1 is 1/6.
  const Bytes fifteen = with(record("0100", 15), {{4, 3}, {10, 0x18}});
  EXPECT_EQ(record_pairs(0x00A8, fifteen),
            (Pairs{{"FlashInfoVersion", "0100"},
                   {"FlashCommanderMode", "Off"},
                   {"FlashCompensation", "0.16666666666666666"},
                   {"ExternalFlashFlags", "(none)"},
                   {"FlashGNDistance", "0"}}));
  // Any record shorter than 15 bytes yields only its version.
  for (std::size_t n : {5u, 9u, 14u})
    EXPECT_EQ(record_pairs(0x00A8, record("0104", n)), (Pairs{{"FlashInfoVersion", "0104"}})) << n;
  // A first byte of 0xC3 followed by '1' is not valid UTF-8, and the version then prints empty.
  EXPECT_EQ(record_pairs(0x00A8, with(record("0104", 5), {{0, 0xC3}})),
            (Pairs{{"FlashInfoVersion", ""}}));
  // Four bytes hold only the version and give no tag at all.
  EXPECT_EQ(record_pairs(0x00A8, record("0104", 4)), Pairs{});
  // Group modes: low bits 4 have no text, 16 bytes end after group A.
  EXPECT_EQ(mwtest::names(mn::decode_nikon_record(0x00A8, with(record("0104", 16), {{15, 0x44}}),
                                                  false, {}))
                .back(),
            "FlashGNDistance");
}

TEST_F(NikonNotes, CaptureOffsets) {
  // Layout: four version bytes, a 16-bit little-endian count, then 12-byte entries (index, offset,
  // four padding bytes), padded or cut to `cut` bytes.
  const auto offsets = [](std::string_view version, std::uint16_t count,
                          std::vector<std::pair<std::uint32_t, std::uint32_t>> recs, std::size_t cut) {
    Bytes b = text(version);
    b.insert(b.end(), {std::uint8_t(count), std::uint8_t(count >> 8)});
    for (auto [index, off] : recs) {
      const Bytes r = mwtest::cat({mwtest::le32(index), mwtest::le32(off), Bytes(4, 0)});
      b.insert(b.end(), r.begin(), r.end());
    }
    b.resize(cut, 0);
    return pairs(mn::decode_nikon_capture_offsets(b, true));
  };
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> three{{1, 8}, {2, 900}, {3, 70000}};
  // A full three-entry record is 6 + 36 = 42 bytes, but the third offset ends at byte 38. A cut at
  // 40 therefore keeps all three tags, while a cut at 37 drops the third.
  EXPECT_EQ(offsets("0100", 3, three, 40),
            (Pairs{{"IFD0_Offset", "8"}, {"PreviewIFD_Offset", "900"}, {"SubIFD_Offset", "70000"}}));
  EXPECT_EQ(offsets("0100", 3, three, 37), (Pairs{{"IFD0_Offset", "8"}, {"PreviewIFD_Offset", "900"}}));
  // The binary version 01 00 00 00 is accepted where "0200" is not. Index 4 maps to no tag, and a
  // count of 3 with two entries leaves a zero third entry, which gives nothing.
  EXPECT_EQ(offsets(std::string_view("\x01\0\0\0", 4), 3, {{4, 1}, {2, 5}}, 40),
            (Pairs{{"PreviewIFD_Offset", "5"}}));
  EXPECT_EQ(offsets("0200", 3, three, 40), Pairs{});
  EXPECT_EQ(offsets("0100", 0, three, 40), Pairs{});
  // At most ten records, index 4 counting among them.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> eleven(10, {4, 0});
  eleven.push_back({1, 77});
  // Ten index-4 entries use up the ten reads, so the index-1 entry in eleventh place is never
  // reached.
  EXPECT_EQ(offsets("0100", 11, eleven, 6 + 12 * 11), Pairs{});
  const auto tags = mn::decode_nikon_capture_offsets(
      mwtest::cat({text("0100"), mwtest::le16(1), mwtest::le32(2), mwtest::le32(4000000000u)}), true);
  ASSERT_EQ(tags.size(), 1u);
  // An offset above the signed 32-bit range keeps its unsigned raw value.
  EXPECT_EQ(tags[0].raw_value, Value::u32(4000000000u));
}

TEST_F(NikonNotes, NikonScanDirectory) {
  // Run in both byte orders. MasterGain 3/0 prints 0.00. ColorGain reads signed ratios: 1/2 =
  // 0.50, 0xFFFFFFFF/4 = -1/4 = -0.25, 10/3 = 3.33. Long 1 or 0 under 0x0060 prints On or Off. Tag
  // 0x0099 adds nothing.
  for (bool be : {false, true}) {
    mwtest::TiffBuilder b(be);
    const Bytes film = text(std::string_view("Color Neg.\0\0\0\0", 14));
    std::vector<mwtest::Entry> es{
        {0x0002, 2, 14, film},
        b.short1(0x0041, 16),
        {0x0050, 10, 1, b.u32({3, 0})},
        {0x0051, 10, 3, b.u32({1, 2, 0xFFFFFFFF, 4, 10, 3})},
        b.long1(0x0060, 1),
        {0x0100, 2, 4, text(std::string_view("On\0\0", 4))},
        b.long1(0x0099, 5),
        b.long1(0x0050, 7),     // 4 bytes: too short for a ratio
        {0x0002, 7, 1000, {}},  // runs past the block
    };
    for (int i = 0; i < 60; ++i) es.push_back(b.long1(0x0060, 0));
    const std::uint32_t dir = b.ifd(es);
    auto& bytes = b.bytes();
    // The 0x0002 entry at index 8 gets an offset past the end.
    const std::size_t bad = dir + 2 + 12 * 8 + 8;
    bytes[bad] = bytes[bad + 1] = bytes[bad + 2] = bytes[bad + 3] = 0x7F;
    // The directory pointer is passed as a 4-byte value in the block's byte order.
    const Bytes ptr = b.u32({dir});
    const auto tags = mn::decode_nikon_scan_ifd(bytes, ptr, be);
    Pairs want{{"FilmType", "Color Neg."},     {"BitDepth", "16"},
               {"MasterGain", "0.00"},         {"ColorGain", "0.50 -0.25 3.33"},
               {"ScanImageEnhancer", "On"},    {"DigitalICE", "On"}};
    // 60 more entries: only 50 entries in all are read.
    for (int i = 0; i < 50 - 9; ++i) want.emplace_back("ScanImageEnhancer", "Off");
    EXPECT_EQ(pairs(tags), want) << be;
    EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"MakerNotes", "NikonScan", "Image"}));
    EXPECT_EQ(tags[0].raw_value, Value::string("Color Neg."));
    // A pointer to the last byte leaves no room for the 2-byte count, and a 3-byte pointer value
    // is too short to read at all.
    EXPECT_EQ(mn::decode_nikon_scan_ifd(bytes, b.u32({b.size() - 1}), be).size(), 0u);
    EXPECT_EQ(mn::decode_nikon_scan_ifd(bytes, Bytes{0, 0, 0}, be).size(), 0u);
  }
}

// NikonOld notes get none of the records: every such entry is an ordinary one.
TEST_F(NikonNotes, OnlyCurrentNotesDecodeRecords) {
  mwtest::TiffBuilder b(false);
  // A capture block: 22 header bytes, then the rotation record id, 14 zero bytes, a size of 6 (a
  // 2-byte payload plus 4), and 90 as a 16-bit value.
  const Bytes capture = mwtest::cat({Bytes(22, 0), mwtest::le32(0x76A43207), Bytes(14, 0),
                                     mwtest::le32(6), mwtest::le16(90)});
  const std::vector<mwtest::Entry> es{
      b.long1(0x0011, 0),
      {0x0088, 7, 4, {0, 0, 1, 0}},
      {0x0097, 7, 14, record("0102", 14)},
      {0x00A8, 7, 15, record("0103", 15)},
      {0x0E01, 7, static_cast<std::uint32_t>(capture.size()), capture},
      {0x0E0E, 7, 18, mwtest::cat({text("0100"), mwtest::le16(1), mwtest::le32(1), mwtest::le32(8),
                                   Bytes(4, 0)})},
      b.long1(0x0E10, 8),
  };
  b.ifd(es);
  const Bytes tiff = b.bytes();
  // SHOW_UNKNOWN is raised before both walks; with it, the old-style walk returns one tag for each
  // of the seven entries.
  metaweft::metadata::exif::SHOW_UNKNOWN = 1;
  std::vector<Tag> current, old;
  // The directory is at offset 8 of the block with a base of 0; the Manufacturer value alone
  // decides whether records are decoded.
  mn::read_makernote_ifd_with_base(tiff, 8, false, mn::Manufacturer::Nikon, current, "", 0);
  mn::read_makernote_ifd_with_base(tiff, 8, false, mn::Manufacturer::NikonOld, old, "", 0);
  for (const char* name : {"AFPointsInFocus", "WB_RGBGLevels", "FlashInfoVersion", "Rotation",
                           "IFD0_Offset"})
    EXPECT_NE(mwtest::find(current, name), nullptr) << name;
  ASSERT_EQ(old.size(), es.size());
  // Old-style tags come out in entry order, each with the entry's numeric tag as its id, including
  // the zero 0x0011 pointer that the current walk leaves out.
  for (std::size_t i = 0; i < es.size(); ++i) {
    ASSERT_TRUE(old[i].id.as_numeric()) << old[i].name;
    EXPECT_EQ(*old[i].id.as_numeric(), es[i].tag);
  }
}

// ---- Nikon Capture edit data ----

namespace {

// The size field counts the payload plus 4 by default; passing `size` lets a test claim a wrong
// size.
Bytes capture_record(std::uint32_t id, const Bytes& payload, std::optional<std::uint32_t> size = {}) {
  return mwtest::cat({mwtest::le32(id), Bytes(14, 0),
                      mwtest::le32(size.value_or(static_cast<std::uint32_t>(payload.size() + 4))),
                      payload});
}
Bytes capture_block(std::initializer_list<Bytes> records) {
  // Records start after 22 filler bytes; a block of only those bytes decodes to nothing.
  Bytes b(22, 0xEE);
  for (const Bytes& r : records) b.insert(b.end(), r.begin(), r.end());
  return b;
}
Bytes f64le(double d) {
  // memcpy copies the double's bit pattern without aliasing; the low 32 bits are written first,
  // giving little-endian order.
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  return mwtest::cat({mwtest::le32(std::uint32_t(bits)), mwtest::le32(std::uint32_t(bits >> 32))});
}
Pairs capture(std::uint32_t id, const Bytes& payload) {
  return pairs(metaweft::metadata::nikon_capture::decode_nikon_capture(
      capture_block({capture_record(id, payload)})));
}

}  // namespace

TEST_F(NikonNotes, CaptureRecords) {
  struct Case {
    std::uint32_t id;
    Bytes payload;
    Pairs want;
  };
  // Unsharp: byte 0 is the count and byte 19 is the first colour (0 is RGB, 7 is Unknown).
  // Intensity, halo width and threshold, at bytes 23, 25 and 27, appear only in a 28-byte payload,
  // and only the first unsharp entry is reported.
  const Bytes unsharp20 = with(Bytes(20, 0), {{0, 2}});
  const Bytes unsharp28 = with(Bytes(28, 0), {{0, 1}, {19, 7}, {23, 50}, {25, 3}, {27, 9}});
  // After the two balance doubles come the 32-bit mode 3 (Use Temperature), lighting 0x0101 and
  // temperature 0x0FA0 = 4000, then 11 bytes, then a signed tint of -7.
  const Bytes wb = mwtest::cat({f64le(1.25), f64le(2), Bytes{3, 0, 0, 0, 0x01, 0x01, 0, 0, 0xA0, 0x0F},
                                Bytes(11, 0), mwtest::le32(std::uint32_t(-7))});
  // Bytes 4 and 5 set the edge and moire modes; intensity 40, sharpness 12 and method 2 follow at
  // bytes 9, 13 and 17.
  const Bytes noise = with(mwtest::cat({Bytes(9, 0), mwtest::le32(40), mwtest::le32(12), mwtest::le16(2)}),
                           {{4, 1}, {5, 3}});
  // Rotation needs two bytes (5A 00 is 90). BrightnessAdj is the double times 50 (0.1 gives 5,
  // -0.5 gives -25). ExposureAdj2 keeps four decimals. A byte 0xE9 in the version name comes out
  // as the UTF-8 bytes C3 A9. An unknown colour-boost type still prints Unknown, while an unknown
  // photo-effects type adds no tag.
  const Case cases[] = {
      {0x2175EB78, {1}, {{"D-LightingHQ", "On"}}},
      {0x008AE85E, {0}, {{"LCHEditor", "Off"}}},
      {0x76A43206, {1}, {{"FlipHorizontal", "Yes"}}},
      {0x6A6E36B6, {0}, {{"D-LightingHQSelected", "No"}}},
      {0x76A43207, {0x5A}, {}},
      {0x76A43207, {0x5A, 0x00}, {{"Rotation", "90"}}},
      {0x890FF591, mwtest::cat({mwtest::le32(1), mwtest::le32(2), mwtest::le32(3)}),
       {{"D-LightingHQShadow", "1"}, {"D-LightingHQHighlight", "2"}, {"D-LightingHQColorBoost", "3"}}},
      {0xE37B4337, mwtest::cat({mwtest::le32(5), Bytes{1}}), {{"D-LightingHSAdjustment", "5"}}},
      {0x374233E0, mwtest::cat({mwtest::le32(1), mwtest::le32(2), mwtest::le32(3), mwtest::le32(4),
                                Bytes{9, 9, 9, 9}}),
       {{"CropLeft", "1"}, {"CropTop", "2"}, {"CropRight", "3"}, {"CropBottom", "4"}}},
      {0x374233E0, mwtest::cat({Bytes(16, 0), f64le(8.5)}),
       {{"CropLeft", "0"}, {"CropTop", "0"}, {"CropRight", "0"}, {"CropBottom", "0"},
        {"CropOutputWidthInches", "8.5"}}},
      {0xB0384E1E, mwtest::cat({Bytes{3, 0, 0, 0}, mwtest::le16(std::uint16_t(-5)), mwtest::le16(6),
                                mwtest::le16(7)}),
       {{"PhotoEffectsType", "Tinted"}, {"PhotoEffectsRed", "-5"}, {"PhotoEffectsGreen", "6"},
        {"PhotoEffectsBlue", "7"}}},
      // An unnamed type adds no tag; the record goes on.
      {0xB0384E1E, mwtest::cat({Bytes{9, 0, 0, 0}, mwtest::le16(1)}), {{"PhotoEffectsRed", "1"}}},
      {0x56A54260, mwtest::cat({f64le(1), f64le(0.33333)}), {{"ExposureAdj", "1"}, {"ExposureAdj2", "0.3333"}}},
      {0x56A54260, mwtest::cat({f64le(-0.7)}), {{"ExposureAdj", "-0.7"}}},
      {0xE42B5161, unsharp20, {{"UnsharpCount", "2"}, {"Unsharp1Color", "RGB"}}},
      {0xE42B5161, Bytes(unsharp28.begin(), unsharp28.begin() + 21),
       {{"UnsharpCount", "1"}, {"Unsharp1Color", "Unknown"}}},
      {0xE42B5161, unsharp28,
       {{"UnsharpCount", "1"}, {"Unsharp1Color", "Unknown"}, {"Unsharp1Intensity", "50"},
        {"Unsharp1HaloWidth", "3"}, {"Unsharp1Threshold", "9"}}},
      {0xBF3C6C20, wb,
       {{"WBAdjRedBalance", "1.25"}, {"WBAdjBlueBalance", "2"}, {"WBAdjMode", "Use Temperature"},
        {"WBAdjLighting", "0x101"}, {"WBAdjTemperature", "4000"}, {"WBAdjTint", "-7"}}},
      {0x84589434, f64le(0.1), {{"BrightnessAdj", "5"}}},
      {0x84589434, mwtest::cat({f64le(-0.5), Bytes{1}}),
       {{"BrightnessAdj", "-25"}, {"EnhanceDarkTones", "On"}}},
      {0x2FC08431, f64le(-1.5), {{"StraightenAngle", "-1.5"}}},
      {0xAC6BD5C0, mwtest::le16(std::uint16_t(-3)), {{"VignetteControlIntensity", "-3"}}},
      {0x3CFC73C6, {2}, {{"RedEyeCorrection", "Click on Eyes"}}},
      {0x3CFC73C6, {3}, {}},
      {0xB999A36F, mwtest::cat({Bytes{5}, mwtest::le32(20)}),
       {{"ColorBoostType", "Unknown"}, {"ColorBoostLevel", "20"}}},
      {0x926F13E0, noise,
       {{"EdgeNoiseReduction", "On"}, {"ColorMoireReductionMode", "High"},
        {"NoiseReductionIntensity", "40"}, {"NoiseReductionSharpness", "12"},
        {"NoiseReductionMethod", "Better Quality 2013"}}},
      {0x3D136244, text(std::string_view("Ver.2.0\0\0\0", 10)), {{"EditVersionName", "Ver.2.0"}}},
      {0x3D136244, Bytes{0x56, 0xE9, 0}, {{"EditVersionName", "V\xC3\xA9"}}},
      {0x3D136244, Bytes(4, 0), {}},
      {0x12345678, {1, 2, 3}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(capture(c.id, c.payload), c.want) << std::hex << c.id;
  const auto tags = metaweft::metadata::nikon_capture::decode_nikon_capture(
      capture_block({capture_record(0x76A43207, {0x5A, 0})}));
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"MakerNotes", "NikonCapture", "Image"}));
}

// Walk rules: fewer than 23 bytes gives nothing, and unknown ids are skipped by their stated size.
TEST_F(NikonNotes, CaptureRecordWalk) {
  namespace nc = metaweft::metadata::nikon_capture;
  const Bytes rotation = capture_record(0x76A43207, {0x5A, 0});
  EXPECT_TRUE(nc::decode_nikon_capture(Bytes(22, 0)).empty());
  EXPECT_TRUE(nc::decode_nikon_capture(Bytes(10, 0)).empty());
  // Unknown ids are passed over; the walk goes on.
  EXPECT_EQ(pairs(nc::decode_nikon_capture(
                capture_block({capture_record(0x1, {1, 2}), rotation, capture_record(0x2, {})}))),
            (Pairs{{"Rotation", "90"}}));
  // A size below 4, or a payload past the block, ends the walk with what came before.
  EXPECT_TRUE(nc::decode_nikon_capture(capture_block({capture_record(0x1, {}, 3), rotation})).empty());
  // The oversized second record ends the walk, and the rotation decoded before it is kept.
  EXPECT_EQ(pairs(nc::decode_nikon_capture(
                capture_block({rotation, capture_record(0x76A43207, {1, 0}, 0xFFFFFFFF)}))),
            (Pairs{{"Rotation", "90"}}));
}

// ---- the deciphering pass ----

namespace {

// The defaults are the keys the tests encipher with; nullopt leaves that tag out of the list.
struct PassInput {
  std::optional<std::string> serial = "4000123";
  std::optional<Value> shutter_count = Value::u32(12139);
};

// The pass over a note whose directory holds `entries`; only what the pass appends.
Pairs run_pass(bool be, const std::vector<mwtest::Entry>& entries, const PassInput& in = {}) {
  // The pass reads its keys from the SerialNumber and ShutterCount tags already in the list, and
  // `pairs(tags, before)` returns only the tags it appends.
  mwtest::TiffBuilder b(be);
  const std::uint32_t dir = b.ifd(entries);
  std::vector<Tag> tags;
  if (in.serial) tags.push_back(metaweft::tags::makernotes::mk_nikon_str("SerialNumber", *in.serial));
  if (in.shutter_count) {
    Tag c;
    c.name = "ShutterCount";
    c.raw_value = *in.shutter_count;
    tags.push_back(c);
  }
  const std::size_t before = tags.size();
  mn::decrypt_nikon_subtables(b.bytes(), dir, be, tags, "NIKON D7000");
  return pairs(tags, before);
}

// An undefined-type entry whose count is the payload length.
mwtest::Entry undef(std::uint16_t tag, const Bytes& b) {
  return {tag, 7, static_cast<std::uint32_t>(b.size()), b};
}

// LensData 0204: every enciphered field set.
Bytes lens_data() {
  // Using the formulas of the real-file test, 5 * 2^(b/24) for focal lengths and 2^(b/24) for
  // apertures: byte 13 = 24 gives 10.0, byte 14 = 72 gives 40.0, byte 15 = 24 gives 2.0, byte 16 =
  // 36 gives 2.8, and byte 17 = 40 gives 3.2.
  return with(record("0204", 18), {{4, 20}, {5, 48}, {6, 1}, {8, 0x0A}, {9, 80}, {10, 7},
                                   {11, 0}, {12, 9}, {13, 24}, {14, 72}, {15, 24}, {16, 36},
                                   {17, 40}});
}
const Pairs kLensFields{{"LensDataVersion", "0204"},     {"ExitPupilPosition", "102.4"},
                        {"AFAperture", "4.0"},           {"FocusPosition", "0x0A"},
                        {"FocusDistance", "1.00 m"},     {"MCUVersion", "7"},
                        {"LensIDNumber", "0"},           {"MinFocalLength", "10.0"},
                        {"MaxFocalLength", "40.0"},      {"MaxApertureAtMinFocal", "2.0"},
                        {"MaxApertureAtMaxFocal", "2.8"}, {"EffectiveMaxAperture", "3.2"}};

}  // namespace

TEST_F(NikonNotes, DeciphersColorBalanceAndLensData) {
  // The 0219 levels sit at bytes 10, 12, 14 and 16, low byte first: 0x1234 = 4660, 1, 0x0200 = 512
  // and 65535. Both byte orders expect the same numbers.
  const Bytes wb = with(record("0219", 18), {{10, 0x34}, {11, 0x12}, {12, 1}, {14, 0}, {15, 2},
                                             {16, 0xFF}, {17, 0xFF}});
  for (bool be : {true, false}) {
    const std::vector<mwtest::Entry> es{
        undef(0x0091, record("0210", 8)),
        undef(0x0097, encipher(wb, 4000123, 12139)),
        undef(0x0098, encipher(lens_data(), 4000123, 12139)),
    };
    // The 8-byte 0210 shot record is not enciphered and gives only its version.
    Pairs want{{"ShotInfoVersion", "0210"}, {"WB_RGGBLevels", "4660 1 512 65535"}};
    want.insert(want.end(), kLensFields.begin(), kLensFields.end());
    EXPECT_EQ(run_pass(be, es), want) << be;
  }
  // The note itself is left as stored.
  mwtest::TiffBuilder b(false);
  const Bytes stored = encipher(lens_data(), 4000123, 12139);
  const std::uint32_t dir = b.ifd({undef(0x0098, stored)});
  const Bytes before = b.bytes();
  std::vector<Tag> tags{metaweft::tags::makernotes::mk_nikon_str("SerialNumber", "4000123")};
  tags.push_back(Tag{});
  tags.back().name = "ShutterCount";
  tags.back().raw_value = Value::u16(12139);
  mn::decrypt_nikon_subtables(b.bytes(), dir, false, tags, "");
  EXPECT_EQ(b.bytes(), before);
  EXPECT_EQ(pairs(tags, 2), kLensFields);
}

TEST_F(NikonNotes, DecipherVersionGatesAndFlashInfo) {
  const auto enc = [](const Bytes& r) { return encipher(r, 4000123, 12139); };
  struct Case {
    const char* what;
    mwtest::Entry entry;
    Pairs want;
  };
  // Colour 0100 and lens 0101 are not among the enciphered layouts. Lens 0204 needs 18 bytes for
  // its fields, but even 17 bytes report the version. Source 3 and a zero firmware byte each drop
  // their tags, and deciphered firmware bytes 3, 1 print as 3.1.
  const Case cases[] = {
      {"colour 0100", undef(0x0097, enc(record("0100", 80))), {}},
      {"colour 0219 too short", undef(0x0097, enc(record("0219", 17))), {}},
      {"lens 0101", undef(0x0098, enc(record("0101", 18))), {}},
      {"lens 0204 of 17 bytes", undef(0x0098, enc(record("0204", 17))), {{"LensDataVersion", "0204"}}},
      {"lens 0800 all zero", undef(0x0098, enc(record("0800", 18))),
       {{"LensDataVersion", "0800"}, {"MCUVersion", "0"}, {"LensIDNumber", "0"}}},
      {"lens version not UTF-8", undef(0x0098, enc(with(record("0204", 18), {{3, 0xFF}}))), {}},
      {"flash of 9 bytes", undef(0x00A8, enc(record("0106", 9))), {{"FlashInfoVersion", "0106"}}},
      {"flash source 3", undef(0x00A8, enc(with(record("0106", 10), {{4, 3}}))),
       {{"FlashInfoVersion", "0106"}}},
      {"flash", undef(0x00A8, enc(with(record("0106", 10), {{4, 2}, {6, 3}, {7, 1}}))),
       {{"FlashInfoVersion", "0106"}, {"FlashSource", "Internal"}, {"ExternalFlashFirmware", "3.1"}}},
      {"four bytes are skipped", undef(0x0091, record("0210", 4)), {}},
      {"offset past the block", {0x0098, 7, 18, Bytes(4, 0x7F)}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(run_pass(false, {c.entry}), c.want) << c.what;
}

TEST_F(NikonNotes, DecipherKeys) {
  const Bytes lens = lens_data();
  // The record is enciphered with `enc_serial` and a count of 777, so it decodes only if the pass
  // derives the same keys from `in`.
  const auto pass_for = [&](std::uint32_t enc_serial, PassInput in) {
    return run_pass(false, {undef(0x0098, encipher(lens, enc_serial, 777))}, in);
  };
  const Value count = Value::u32(777);
  // Trimmed digits; a number past 32 bits counts as 0; a serial key uses the low byte only.
  EXPECT_EQ(pass_for(4000123, {" \t4000123 ", count}), kLensFields);
  // 4294967296 is 2^32, one past the 32-bit range, so it is keyed as 0. Serial 263 shares its low
  // byte 7 with "7". A serial of blanks is keyed as 0.
  EXPECT_EQ(pass_for(0, {"4294967296", count}), kLensFields);
  EXPECT_EQ(pass_for(256 + 7, {"7", count}), kLensFields);
  EXPECT_EQ(pass_for(0, {"   ", count}), kLensFields);
  // The count may be any unsigned integer shape.
  EXPECT_EQ(run_pass(false, {undef(0x0098, encipher(lens, 5, 200))}, {"5", Value::u8(200)}), kLensFields);
  // Not a number: nothing is deciphered, the stored versions still are reported.
  const Pairs versions_only{{"LensDataVersion", "0204"}};
  // Versions stay plain in the record, so they are reported even when the serial gives no key.
  for (const char* serial : {"12A45", "NO= 10060f02", ""})
    EXPECT_EQ(pass_for(0, {serial, count}), versions_only) << serial;
  EXPECT_EQ(pass_for(0, {std::nullopt, count}), versions_only);
  // No shutter count (missing, 0, or not an unsigned integer): the pass appends nothing.
  for (const auto& c : {std::optional<Value>{}, std::optional<Value>{Value::u32(0)},
                        std::optional<Value>{Value::i32(777)}, std::optional<Value>{Value::string("777")}})
    EXPECT_EQ(pass_for(4000123, {"4000123", c}), Pairs{});
}

// The walk of a current note picks up the serial (0x001D) and the count (0x00A7) from the same
// directory, then runs the pass.
TEST_F(NikonNotes, DecipherPassRunsAfterTheWalkOfCurrentNotesOnly) {
  mwtest::TiffBuilder b(true);
  const std::vector<mwtest::Entry> es{b.text(0x001D, "4000123"), b.long1(0x00A7, 12139),
                                      undef(0x0098, encipher(lens_data(), 4000123, 12139))};
  const Bytes note = nikon_note(true, es);
  const auto tags = parse(note);
  EXPECT_EQ(mwtest::print_of(tags, "MinFocalLength"), "10.0");
  EXPECT_EQ(mwtest::print_of(tags, "SerialNumber"), "4000123");
  // The same directory in an old-style note: ordinary entries, nothing deciphered.
  mwtest::TiffBuilder ob(true);
  const std::uint32_t dir = ob.ifd(es);
  std::vector<Tag> walked;
  mn::read_makernote_ifd_with_base(ob.bytes(), dir, true, mn::Manufacturer::NikonOld, walked, "", 0);
  EXPECT_EQ(mwtest::find(walked, "MinFocalLength"), nullptr);
  EXPECT_EQ(mwtest::find(walked, "LensIDNumber"), nullptr);
}

// ---- real cameras ----

namespace {

// A directory's values by tag, read from a TIFF block: inline or at their offset.
std::map<std::uint16_t, Bytes> entries(const Bytes& tiff, std::size_t dir, bool be) {
  const auto u16 = [&](std::size_t at) {
    return be ? unsigned(tiff[at] << 8 | tiff[at + 1]) : unsigned(tiff[at] | tiff[at + 1] << 8);
  };
  const auto u32 = [&](std::size_t at) {
    return be ? (std::uint32_t(u16(at)) << 16 | u16(at + 2)) : (u16(at) | std::uint32_t(u16(at + 2)) << 16);
  };
  static constexpr unsigned kUnit[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
  std::map<std::uint16_t, Bytes> out;
  if (dir + 2 > tiff.size()) return out;
  // Entry i ends at dir + 2 + 12(i + 1) = dir + 14 + 12i, so the loop stops at the first entry
  // that does not fit.
  for (unsigned i = 0, n = u16(dir); i < n && dir + 14 + 12 * i <= tiff.size(); ++i) {
    const std::size_t e = dir + 2 + 12 * i;
    const unsigned type = u16(e + 2);
    const std::size_t size = std::size_t(type < 14 ? kUnit[type] : 1) * u32(e + 4);
    const std::size_t at = size <= 4 ? e + 8 : u32(e + 8);
    if (at + size <= tiff.size()) out[std::uint16_t(u16(e))] = Bytes(tiff.begin() + at, tiff.begin() + at + size);
  }
  return out;
}

struct NikonFile {
  bool be = false;
  std::map<std::uint16_t, Bytes> note;  // the maker note's entries
};

// Walks the JPEG's EXIF block down to the Nikon maker note, independently of the engine.
std::optional<NikonFile> nikon_file(const fs::path& p) {
  const Bytes f = mwtest::read_file(p);
  for (std::size_t i = 2; i + 10 < f.size() && f[i] == 0xFF;) {
    const std::size_t len = std::size_t(f[i + 2]) << 8 | f[i + 3];
    if (f[i + 1] == 0xE1 && std::memcmp(&f[i + 4], "Exif\0\0", 6) == 0) {
      // std::min keeps a segment length that claims too much from reading past the file.
      const Bytes tiff(f.begin() + i + 10, f.begin() + std::min(f.size(), i + 2 + len));
      const bool be = tiff[0] == 'M';
      const auto rd32 = [&](const Bytes& b) {
        return be ? (b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]) : (b[3] << 24 | b[2] << 16 | b[1] << 8 | b[0]);
      };
      const auto ifd0 = entries(tiff, 8, be);
      const auto exif = entries(tiff, std::uint32_t(rd32(ifd0.at(0x8769))), be);
      const Bytes& mn = exif.at(0x927C);
      const Bytes inner(mn.begin() + 10, mn.end());
      NikonFile out;
      out.be = inner[0] == 'M';
      const Bytes off(inner.begin() + 4, inner.begin() + 8);
      const bool ibe = out.be;
      const std::uint32_t dir = ibe ? (off[0] << 24 | off[1] << 16 | off[2] << 8 | off[3])
                                    : (off[3] << 24 | off[2] << 16 | off[1] << 8 | off[0]);
      out.note = entries(inner, dir, ibe);
      return out;
    }
    i += 2 + len;
  }
  return std::nullopt;
}

// One decimal, as the dump prints these values, for example 10.0.
std::string fixed1(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", x);
  return buf;
}

}  // namespace

// Takes the keys from the file's own serial and count entries and deciphers with the test's own
// encipher, since XOR undoes itself. Each derived field must then appear as a whole dump line.
TEST(NikonRealFiles, DecipheredFieldsMatchTheFilesOwnBytes) {
  MW_REQUIRE_CORPUS();
  const fs::path goexif = "/usr/share/gocode/src/github.com/rwcarlsen/goexif/exif/samples";
  const fs::path tests = mwtest::corpus_path("camera-samples/jpg/tests");
  struct Case {
    fs::path file;
    const char* lens_version;
    const char* focal_length;  // EXIF FocalLength, or null where the record's positions do not fit
  };
  const Case cases[] = {
      {goexif / "2011-10-28-18-25-43-sep-2011-10-28-18-25-43.jpg", "0202", "80.0 mm"},
      {tests / "32-lens_data.jpeg", "0203", "105.0 mm"},
      {tests / "nikon_D3100_TypeError.jpg", "0204", nullptr},
  };
  for (const auto& c : cases) {
    // The goexif samples come with a package; the corpus files must be there.
    if (!fs::exists(c.file) && c.file.string().starts_with(goexif.string())) continue;
    SCOPED_TRACE(c.file.string());
    const auto nf = nikon_file(c.file);
    ASSERT_TRUE(nf);
    const auto d = mwtest::dump(c.file);
    ASSERT_EQ(d.status, 0);
    // The match includes the tab separators and the newline, so a longer value or a different
    // group does not count.
    const auto has = [&](std::string_view name, const std::string& value) {
      return d.out.find("MakerNotes\tNikon\t" + std::string(name) + "\t" + value + "\n") != std::string::npos;
    };
    const Bytes& serial_text = nf->note.at(0x001D);
    const std::uint32_t serial = std::stoul(std::string(serial_text.begin(), serial_text.end()));
    const Bytes& sc = nf->note.at(0x00A7);
    const std::uint32_t count = nf->be ? (sc[0] << 24 | sc[1] << 16 | sc[2] << 8 | sc[3])
                                       : (sc[3] << 24 | sc[2] << 16 | sc[1] << 8 | sc[0]);
    const Bytes lens = encipher(nf->note.at(0x0098), serial, count);
    EXPECT_EQ(std::string(lens.begin(), lens.begin() + 4), c.lens_version);
    // For example, byte 24 gives 5 * 2^1 = 10.0 and byte 72 gives 5 * 2^3 = 40.0.
    const double min_fl = 5 * std::pow(2.0, lens[13] / 24.0);
    const double max_fl = 5 * std::pow(2.0, lens[14] / 24.0);
    EXPECT_TRUE(has("LensDataVersion", c.lens_version));
    EXPECT_TRUE(has("MinFocalLength", fixed1(min_fl)));
    EXPECT_TRUE(has("MaxFocalLength", fixed1(max_fl)));
    EXPECT_TRUE(has("LensIDNumber", std::to_string(lens[11])));
    EXPECT_TRUE(has("MaxApertureAtMinFocal", fixed1(std::pow(2.0, lens[15] / 24.0))));
    // The photo's focal length must lie within the lens range read from the record.
    if (c.focal_length) {
      const double fl = std::stod(d.value("EXIF\tExifIFD\tFocalLength"));
      EXPECT_EQ(d.value("EXIF\tExifIFD\tFocalLength"), c.focal_length);
      EXPECT_LE(min_fl, fl);
      EXPECT_LE(fl, max_fl);
    }
    const Bytes wb = encipher(nf->note.at(0x0097), serial, count);
    // The 0219 levels are read low byte first, as in the synthetic test.
    const auto le16 = [&](std::size_t at) { return std::to_string(wb[at] | wb[at + 1] << 8); };
    EXPECT_TRUE(has("WB_RGGBLevels", le16(10) + " " + le16(12) + " " + le16(14) + " " + le16(16)));
    const Bytes flash = encipher(nf->note.at(0x00A8), serial, count);
    // Firmware is checked only when byte 6 is nonzero, the case in which the tag is reported.
    if (flash[6] != 0) {
      EXPECT_TRUE(has("ExternalFlashFirmware", std::to_string(flash[6]) + "." + std::to_string(flash[7])));
    }
  }
}

// Both files store a 0103 colour record and a 0101 lens record; only stored fields are reported,
// and no 0219 levels appear.
TEST(NikonRealFiles, OlderBodiesKeepTheirStoredRecords) {
  MW_REQUIRE_CORPUS();
  // D70s: LensData 0101 is not enciphered and its serial is not a number.
  const fs::path goexif_d70s =
      "/usr/share/gocode/src/github.com/rwcarlsen/goexif/exif/samples/"
      "2099-08-12-19-59-29-sep-2099-08-12-19-59-29a.jpg";
  for (const auto& file : {goexif_d70s, mwtest::corpus_path("camera-samples/jpg/tests/87_OSError.jpg")}) {
    // Only the packaged sample may be absent; the corpus file must exist.
    if (file == goexif_d70s && !fs::exists(file)) continue;
    SCOPED_TRACE(file.string());
    const auto nf = nikon_file(file);
    ASSERT_TRUE(nf);
    const Bytes& cb = nf->note.at(0x0097);
    ASSERT_EQ(std::string(cb.begin(), cb.begin() + 4), "0103");
    // Levels at bytes 20-26 are read in the note's byte order, as in the stored colour-balance
    // test.
    const auto word = [&](std::size_t at) {
      return std::to_string(nf->be ? (cb[at] << 8 | cb[at + 1]) : (cb[at] | cb[at + 1] << 8));
    };
    const auto d = mwtest::dump(file);
    EXPECT_EQ(d.value("MakerNotes\tNikon\tWB_RGBGLevels"),
              word(20) + " " + word(22) + " " + word(24) + " " + word(26));
    EXPECT_EQ(d.value("MakerNotes\tNikon\tFlashInfoVersion"), "0100");
    // The lens fields come from the stored record only.
    EXPECT_EQ(d.value("MakerNotes\tNikon\tLensDataVersion"), "0101");
    EXPECT_EQ(d.value("MakerNotes\tNikon\tLensIDNumber"), std::to_string(nf->note.at(0x0098)[11]));
    EXPECT_EQ(d.value("MakerNotes\tNikon\tWB_RGGBLevels"), "<none>");
  }
}
