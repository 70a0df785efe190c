/*
 * Exercises the maker-note reader end to end: vendor detection from a note's signature or the
 * Make, the parse entry points that find a directory and decide whether offsets count from the
 * note, the enclosing block or an embedded TIFF header, the directory walker's bounds, exclusions
 * and unknown-tag levels, value decoding, name lookup and print conversion. The
 * anonymous-namespace helpers write TIFF-style directories in either byte order into a Bytes
 * buffer. place_note wraps a header and directory in a block of zeros for the parse entry points,
 * while walk calls read_makernote_ifd_with_base directly. Tests under the MakerNotes fixture start
 * with read_budget::start(0) and SHOW_UNKNOWN at 0, and UnknownLevel raises that global only for
 * its own scope.
 */
#include "metadata/makernotes.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/byte_reader.hpp"
#include "base/read_budget.hpp"
#include "metadata/exif.hpp"
#include "tags/makernotes.hpp"
#include "tags/nikon_conv.hpp"
#include "tags/print_conv_generated.hpp"
#include "tags/sony_conv.hpp"
#include "test_support.hpp"

namespace mn = metaweft::metadata::makernotes;
namespace tmn = metaweft::tags::makernotes;
using metaweft::Bytes;
using metaweft::Tag;
using metaweft::Value;
using mn::ByteOrderRule;
using mn::Manufacturer;
using mwtest::names;
using namespace std::string_view_literals;

namespace {

// ---- a small TIFF-style directory builder ----

struct Entry {
  std::uint16_t tag;
  std::uint16_t type;
  // The count is written as given and never checked against value.size(), so a test can declare
  // far more elements than it supplies, as the 100001-byte and 100000-SHORT entries below do.
  std::uint32_t count;
  Bytes value;                                // the value bytes, already in the note's order
  // When set, put_ifd writes only this number into the field and never appends value, so the entry
  // can point anywhere, including past the data.
  std::optional<std::uint32_t> forced_offset;  // an offset field written as is
};

// Writes the high byte first when be is true: 0x1234 becomes 12 34, otherwise 34 12; each shifted
// half narrows to one byte on push_back.
void put16(Bytes& b, std::uint16_t v, bool be) {
  if (be) { b.push_back(v >> 8); b.push_back(v & 0xFF); }
  else { b.push_back(v & 0xFF); b.push_back(v >> 8); }
}
// Built from two put16 calls whose order follows be, so 0x01020304 comes out as 01 02 03 04
// big-endian and 04 03 02 01 little-endian.
void put32(Bytes& b, std::uint32_t v, bool be) {
  if (be) { put16(b, v >> 16, true); put16(b, v & 0xFFFF, true); }
  else { put16(b, v & 0xFFFF, false); put16(b, v >> 16, false); }
}
// Overwrites four existing bytes at `at` in the note's order without growing b, so at + 4 must not
// exceed b.size(); it patches offset fields after the values are laid out.
void set32(Bytes& b, std::size_t at, std::uint32_t v, bool be) {
  Bytes t;
  put32(t, v, be);
  for (int i = 0; i < 4; ++i) b[at + i] = t[i];
}

// Concatenates each value as two bytes in the chosen order, giving the raw bytes of a SHORT array.
Bytes u16s(std::initializer_list<std::uint16_t> vs, bool be) {
  Bytes b;
  for (auto v : vs) put16(b, v, be);
  return b;
}
Bytes u32s(std::initializer_list<std::uint32_t> vs, bool be) {
  Bytes b;
  for (auto v : vs) put32(b, v, be);
  return b;
}
// Copies the view's bytes with no terminator added; a "...\0"sv literal keeps its embedded NULs
// because the view's length counts them.
Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Appends a directory to `buf`, its out-of-line values after it, their offsets counted from
// `origin` (a position in buf). Returns the directory's position in buf.
std::size_t put_ifd(Bytes& buf, const std::vector<Entry>& es, bool be, std::size_t origin = 0) {
  // Layout is a two-byte entry count, twelve bytes per entry (tag, type, count, four-byte field)
  // and a zero four-byte next pointer; for one entry at position 0 that is 2 + 12 + 4 = 18 bytes,
  // so the first out-of-line value lands at 18.
  const std::size_t dir = buf.size();
  put16(buf, static_cast<std::uint16_t>(es.size()), be);
  std::vector<std::size_t> fields;
  for (const auto& e : es) {
    put16(buf, e.tag, be);
    put16(buf, e.type, be);
    put32(buf, e.count, be);
    // Remembers where each four-byte field sits so the second pass can fill it once the
    // out-of-line values' positions are known.
    fields.push_back(buf.size());
    put32(buf, 0, be);
  }
  put32(buf, 0, be);  // next directory
  // Runs only after the whole directory, next pointer included, is written, so out-of-line values
  // follow it back to back in entry order, without padding.
  for (std::size_t i = 0; i < es.size(); ++i) {
    const auto& e = es[i];
    if (e.forced_offset) {
      set32(buf, fields[i], *e.forced_offset, be);
    } else if (e.value.size() <= 4) {
      for (std::size_t k = 0; k < e.value.size(); ++k) buf[fields[i] + k] = e.value[k];
    } else {
      // The offset is the value's position minus origin: with origin = pos it counts from the
      // note, with 0 from the start of buf.
      set32(buf, fields[i], static_cast<std::uint32_t>(buf.size() - origin), be);
      buf.insert(buf.end(), e.value.begin(), e.value.end());
    }
  }
  return dir;
}

// Returns what the walker appends to a fresh vector; model defaults to empty and base to 0, so
// offsets are taken as plain positions in data.
std::vector<Tag> walk(const Bytes& data, std::size_t dir, bool be, Manufacturer v,
                      std::string_view model = "", std::uint64_t base = 0) {
  std::vector<Tag> tags;
  mn::read_makernote_ifd_with_base(data, dir, be, v, tags, model, base);
  return tags;
}

// Returns the first tag with that name, or nullptr; later tags of the same name are never reached.
const Tag* find(const std::vector<Tag>& tags, std::string_view name) {
  for (const auto& t : tags)
    if (t.name == name) return &t;
  return nullptr;
}

// Sets the unknown-tag level for one test and restores the default afterwards.
struct UnknownLevel {
  explicit UnknownLevel(std::uint8_t l) { metaweft::metadata::exif::SHOW_UNKNOWN = l; }
  // Writes 0 rather than the level in force before, so nesting two UnknownLevel objects leaves 0
  // once the inner one ends.
  ~UnknownLevel() { metaweft::metadata::exif::SHOW_UNKNOWN = 0; }
};

class MakerNotes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each MakerNotes test begins from the same global state, so a budget or level left by an
    // earlier test does not carry over; tests declared with TEST instead of TEST_F skip this
    // reset.
    metaweft::read_budget::start(0);
    metaweft::metadata::exif::SHOW_UNKNOWN = 0;
  }
};

// A note `header` + directory, placed at `pos` inside a block of zeros; offsets count from
// the block start unless `note_relative`.
struct Placed {
  Bytes data;
  std::size_t pos;
  std::size_t len;
};
Placed place_note(std::string_view header, const std::vector<Entry>& es, bool be,
                  std::size_t pos = 8, bool note_relative = false) {
  // The note starts after pos zero bytes and the directory follows the header directly: pos 8 and
  // a 12-byte header put the directory at 20, and with note_relative its out-of-line offsets count
  // from 8.
  Bytes data(pos, 0);
  data.insert(data.end(), header.begin(), header.end());
  put_ifd(data, es, be, note_relative ? pos : 0);
  // len runs from the note's start to the end of the last out-of-line value, covering header,
  // directory and values exactly.
  return {data, pos, data.size() - pos};
}

}  // namespace

// ---- vendor detection ----

TEST(MakerNoteDetection, SignaturesAndMakeFallback) {
  // Each row gives a note and a Make with the expected vendor, the header size to skip before the
  // directory and the byte-order rule; header_size 0 means the directory is expected at the note's
  // start.
  struct Case {
    std::string note;
    std::string make;
    Manufacturer vendor;
    std::uint64_t header;
    ByteOrderRule order;
  };
  using namespace std::string_literals;
  // Filler appended to the signatures so each note is long enough for the header checks; the one
  // short Nikon row omits it to show what happens when the note is too short.
  const std::string pad(16, 'x');
  // The s suffix builds std::string with the literal's full length, so embedded NULs in the
  // signatures are kept.
  const Case cases[] = {
      {"Nikon\0\x02\x10\0\0II\x2A\0\x08\0\0\0"s + pad, "", Manufacturer::Nikon, 18, ByteOrderRule::Little},
      {"Nikon\0\x02\x10\0\0MM\0\x2A\0\0\0\x08"s + pad, "", Manufacturer::Nikon, 18, ByteOrderRule::Big},
      {"Nikon\0\x02\x10\0\0XX\0\x2A\0\0\0\x08"s + pad, "", Manufacturer::Nikon, 18, ByteOrderRule::Inherit},
      // Too short for the Nikon header: the Make decides.
      {"Nikon\0\x02\x10\0\0II\x2A\0"s, "NIKON CORPORATION", Manufacturer::Nikon, 0, ByteOrderRule::Inherit},
      {"Nikon\0\x01\0"s + pad, "", Manufacturer::NikonOld, 8, ByteOrderRule::Big},
      {"OLYMPUS\0II\x2A\0"s + pad, "", Manufacturer::OlympusNew, 12, ByteOrderRule::Little},
      {"OM SYSTEM\0\0\0MM\0\x2A"s + pad, "", Manufacturer::OlympusNew, 16, ByteOrderRule::Big},
      {"OLYMP\0\x01\0"s + pad, "", Manufacturer::Olympus, 8, ByteOrderRule::Inherit},
      {"EPSON\0\x01\0"s + pad, "", Manufacturer::Olympus, 8, ByteOrderRule::Inherit},
      {"FUJIFILM\x0C\0\0\0"s + pad, "", Manufacturer::Fujifilm, 12, ByteOrderRule::Little},
      {"GENERALE\x14\0\0\0"s + pad, "", Manufacturer::Ge, 20, ByteOrderRule::Little},
      {"SONY DSC \0\0\0"s + pad, "", Manufacturer::Sony, 12, ByteOrderRule::Inherit},
      {"SONY PI\0"s + pad, "", Manufacturer::Sony, 12, ByteOrderRule::Inherit},
      {"Panasonic\0\0\0"s + pad, "", Manufacturer::Panasonic, 12, ByteOrderRule::Inherit},
      {"SANYO\0\x01\0"s + pad, "Canon", Manufacturer::Other, 8, ByteOrderRule::Inherit},
      {"QVC\0\0\0"s + pad, "", Manufacturer::Casio2, 6, ByteOrderRule::Inherit},
      {"KDK INFO"s + pad, "", Manufacturer::Other, 0, ByteOrderRule::Big},
      {"RICOHxyz"s + pad, "", Manufacturer::Ricoh, 8, ByteOrderRule::Inherit},
      {"GENIC\0"s + pad, "", Manufacturer::Ge, 18, ByteOrderRule::Inherit},
      {"SIGMA\0\0\0"s + pad, "", Manufacturer::Sigma, 10, ByteOrderRule::Inherit},
      {"PENTAX \0MM"s + pad, "", Manufacturer::Pentax, 10, ByteOrderRule::Inherit},
      {"LEICA\0\x01\0"s + pad, "", Manufacturer::Panasonic, 8, ByteOrderRule::Inherit},
      {"LEICA CAMERA AG\0"s + pad, "", Manufacturer::Panasonic, 18, ByteOrderRule::Inherit},
      {"SEMC MS\0"s + pad, "", Manufacturer::Sony, 20, ByteOrderRule::Inherit},
      {"SAMSUNG\0"s + pad, "", Manufacturer::Samsung, 8, ByteOrderRule::Inherit},
      {"SAMSUNGx"s + pad, "", Manufacturer::Samsung, 0, ByteOrderRule::Inherit},
      {"VER:1.0"s + pad, "JVC", Manufacturer::Other, 0, ByteOrderRule::Inherit},
      {pad, "Victor Company", Manufacturer::Other, 0, ByteOrderRule::Inherit},
      {"Apple iOS\0\0\x01MM"s + pad, "", Manufacturer::Apple, 14, ByteOrderRule::Big},
      {"AOC\0MM"s + pad, "", Manufacturer::Pentax, 6, ByteOrderRule::Inherit},
      // Make fallback, upper-cased prefixes.
      {pad, "Canon", Manufacturer::Canon, 0, ByteOrderRule::Inherit},
      {pad, "ricoh", Manufacturer::Pentax, 0, ByteOrderRule::Inherit},
      {pad, "OM Digital Solutions", Manufacturer::Olympus, 0, ByteOrderRule::Inherit},
      {pad, "FUJIFILM", Manufacturer::Fujifilm, 0, ByteOrderRule::Inherit},
      {pad, "Konica Minolta", Manufacturer::Minolta, 0, ByteOrderRule::Inherit},
      {pad, "General Imaging", Manufacturer::Ge, 0, ByteOrderRule::Inherit},
      {pad, "Xiaomi", Manufacturer::Other, 0, ByteOrderRule::Inherit},
      {pad, "", Manufacturer::Other, 0, ByteOrderRule::Inherit},
  };
  for (const auto& c : cases) {
    // Rows made of pad alone are decided by the Make, while the SANYO row reports Other even with
    // Make Canon, so a recognized signature outranks the Make.
    const auto d = mn::detect_manufacturer(metaweft::as_bytes(c.note), c.make);
    // Labels any failure with the first 12 note bytes and the Make, since a row has no other name.
    SCOPED_TRACE(c.note.substr(0, 12) + " / " + c.make);
    EXPECT_EQ(d.manufacturer, c.vendor);
    EXPECT_EQ(d.header_size, c.header);
    EXPECT_EQ(d.byte_order, c.order);
  }
}

TEST(MakerNoteDetection, ByteOrderProbeNeedsAllFourBytes) {
  using metaweft::as_bytes;
  using namespace std::string_view_literals;
  EXPECT_EQ(mn::detect_tiff_byte_order(as_bytes("II\x2A\0"sv)), ByteOrderRule::Little);
  EXPECT_EQ(mn::detect_tiff_byte_order(as_bytes("MM\0\x2A"sv)), ByteOrderRule::Big);
  // "II" followed by the big-endian magic layout gives Inherit: the order mark and the magic must
  // agree.
  EXPECT_EQ(mn::detect_tiff_byte_order(as_bytes("II\0\x2A"sv)), ByteOrderRule::Inherit);
  // Two bytes are not enough for a verdict, so the rule is Inherit.
  EXPECT_EQ(mn::detect_tiff_byte_order(as_bytes("II"sv)), ByteOrderRule::Inherit);
  // NikonOld reports under the same group name as Nikon, and Other under the generic MakerNotes
  // group.
  EXPECT_EQ(mn::manufacturer_group_name(Manufacturer::NikonOld), "Nikon");
  EXPECT_EQ(mn::manufacturer_group_name(Manufacturer::Dji), "DJI");
  EXPECT_EQ(mn::manufacturer_group_name(Manufacturer::Other), "MakerNotes");
}

// ---- entry points ----

TEST_F(MakerNotes, ShortOrOverrunningNotesYieldNothing) {
  // A 64-byte block of zeros; each call below asks for a note that is too short or does not fit in
  // it.
  const Bytes data(64, 0);
  EXPECT_TRUE(mn::parse_makernotes(data, 0, 11, "Canon", "", false).empty());
  // 53 + 12 = 65 runs one byte past the 64.
  EXPECT_TRUE(mn::parse_makernotes(data, 53, 12, "Canon", "", false).empty());
  // SIZE_MAX - 4 + 12 wraps size_t to 7, which would look in range; the empty result requires the
  // bounds check not to rely on that sum.
  EXPECT_TRUE(mn::parse_makernotes(data, SIZE_MAX - 4, 12, "Canon", "", false).empty());
  EXPECT_TRUE(mn::parse_makernotes_with_base(data, 0, 11, "Canon", "", false, 0).empty());
  // Header pointing past the data.
  Bytes fuji = text("FUJIFILM"sv);
  // Bytes 8..11 of a Fujifilm header give the directory's position, little-endian; 0x7FFFFFF0 is
  // far beyond the 16-byte note.
  put32(fuji, 0x7FFFFFF0, false);
  fuji.resize(16, 0);
  EXPECT_TRUE(mn::parse_makernotes(fuji, 0, fuji.size(), "", "", false).empty());
}

TEST_F(MakerNotes, GoProNoteIsOnlyAWarning) {
  // A valid one-entry directory with no header: with Make GoPro none of it is decoded and a single
  // warning tag is returned.
  const auto p = place_note("", {{0x0001, 3, 1, u16s({1}, false)}}, false);
  const auto tags = mn::parse_makernotes(p.data, p.pos, p.len, "GoPro", "HERO", false);
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].name, "Warning");
  EXPECT_EQ(tags[0].print_value, "[minor] Unrecognized MakerNotes");
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"Metaweft", "Metaweft", "Other"}));
  EXPECT_EQ(tags[0].raw_value, Value::string("[minor] Unrecognized MakerNotes"));
  EXPECT_EQ(*tags[0].id.as_text(), "Warning");
}

TEST_F(MakerNotes, GeNoteWarnsAndKeepsOnlyItsThreeNames) {
  // Even at level 2 the entries 0x0003 and 0x1234 are absent from the result.
  UnknownLevel level(2);
  const std::string header("GE\0\0", 4);
  // The big-endian directory follows 18 header bytes, and with note_relative false its out-of-line
  // offsets count from the block start, matching the TIFF-relative read checked below.
  const auto p = place_note(header + std::string(14, '\0'),
                            {{0x0202, 3, 1, u16s({1}, true)},
                             {0x0207, 2, 8, text("GE X5\0\0\0"sv)},
                             {0x0003, 3, 1, u16s({2}, true)},
                             {0x1234, 3, 1, u16s({2}, true)}},
                            true);
  const auto tags = mn::parse_makernotes(p.data, p.pos, p.len, "GE", "", true);
  ASSERT_EQ(names(tags), (std::vector<std::string>{"Warning", "Macro", "GEModel"}));
  EXPECT_EQ(tags[0].print_value, "[minor] Suspicious MakerNotes offset for tag 0x0200");
  EXPECT_EQ(tags[2].print_value, "GE X5");  // out-of-line, TIFF-relative
  EXPECT_EQ(tags[1].group.family1, "GE");
}

TEST_F(MakerNotes, NikonNoteCountsOffsetsFromItsOwnTiffHeader) {
  // Big-endian enclosing block, little-endian note.
  Bytes data(20, 0);
  const std::size_t pos = data.size();
  const std::string head("Nikon\0\x02\x10\0\0II\x2A\0\x08\0\0\0", 18);
  data.insert(data.end(), head.begin(), head.end());
  // Eight placeholder bytes stand for the TIFF header already in head, so put_ifd's offsets
  // (origin 0) count from the TIFF start: directory at 8, Quality's six bytes at 8 + 2 + 24 + 4 =
  // 38.
  Bytes tiff;  // the embedded TIFF block from "II" on; directory at 8
  tiff.resize(8, 0);
  put_ifd(tiff, {{0x0004, 2, 6, text("FINE \0"sv)}, {0x0002, 3, 2, u16s({0, 200}, false)}}, false);
  // Copies from byte 8 on, since the first eight TIFF bytes are already the tail of head's 18
  // bytes.
  data.insert(data.end(), tiff.begin() + 8, tiff.end());
  // The last argument true gives the enclosing order as big-endian, which the note's "II"
  // overrides for this directory.
  const auto tags = mn::parse_makernotes(data, pos, data.size() - pos, "NIKON", "D70", true);
  const Tag* q = find(tags, "Quality");
  ASSERT_NE(q, nullptr);
  // The trailing NUL of "FINE \0" is stripped; the space stays.
  EXPECT_EQ(q->print_value, "FINE ");
  EXPECT_EQ(q->group.family1, "Nikon");
  const Tag* iso = find(tags, "ISO");
  ASSERT_NE(iso, nullptr);
  // Two SHORTs fit in the field inline and print as a comma-separated list.
  EXPECT_EQ(iso->print_value, "0, 200");
}

TEST_F(MakerNotes, NoteRelativeVendors) {
  // One eight-byte out-of-line value per note, so each case shows from where the reader counts its
  // offset.
  const std::vector<Entry> es{{0x0207, 2, 8, text("E-M1X\0\0\0"sv)}};
  {  // OM SYSTEM: directory at 16, offsets from the note's start.
    // pos 30 and a 16-byte header put the directory at 46 and the value at 64, written as offset
    // 34 from the note start.
    const auto p = place_note(std::string("OM SYSTEM\0\0\0II\x2A\0", 16), es, false, 30, true);
    const auto tags = mn::parse_makernotes(p.data, p.pos, p.len, "OM Digital", "", true);
    ASSERT_NE(find(tags, "CameraType"), nullptr);
    EXPECT_EQ(find(tags, "CameraType")->print_value, "E-M1X");
    EXPECT_EQ(find(tags, "CameraType")->group.family1, "Olympus");
  }
  {  // OLYMPUS: directory at 12.
    // A 12-byte header puts the directory at 42 and the value at 60, written as offset 30 from the
    // note.
    const auto p = place_note(std::string("OLYMPUS\0II\x03\0", 12), es, false, 30, true);
    const auto tags = mn::parse_makernotes(p.data, p.pos, p.len, "OLYMPUS", "", false);
    ASSERT_NE(find(tags, "CameraType"), nullptr);
  }
  {  // Fujifilm: little-endian whatever the TIFF order, directory where bytes 8..11 say.
    // Bytes 8..11 hold 12 little-endian, the position where place_note puts the directory; the
    // entries are little-endian even though the enclosing order passed is big-endian.
    const auto p = place_note(std::string("FUJIFILM\x0C\0\0\0", 12),
                              {{0x1000, 2, 8, text("NORMAL \0"sv)}, {0x1001, 3, 1, u16s({3}, false)}},
                              false, 30, true);
    const auto tags = mn::parse_makernotes(p.data, p.pos, p.len, "FUJIFILM", "", true);
    ASSERT_NE(find(tags, "Quality"), nullptr);
    EXPECT_EQ(find(tags, "Quality")->print_value, "NORMAL ");
    EXPECT_EQ(find(tags, "Sharpness")->raw_value, Value::u16(3));
  }
  {  // Wrongly counted from the block instead: the out-of-line value falls elsewhere.
    // The offset written is 60, from the block start; read from the note it points at 90, beyond
    // the 68-byte block, so CameraType is either missing or not E-M1X.
    const auto p = place_note(std::string("OLYMPUS\0II\x03\0", 12), es, false, 30, false);
    const auto tags = mn::parse_makernotes(p.data, p.pos, p.len, "OLYMPUS", "", false);
    const Tag* t = find(tags, "CameraType");
    EXPECT_TRUE(t == nullptr || t->print_value != "E-M1X");
  }
}

TEST_F(MakerNotes, PentaxHeaderUsesEnclosingOrderAndRicohMakeDeduplicates) {
  {
    // Detection reports Inherit for this 10-byte signature, so the big-endian directory at 26 is
    // read in the order given by the enclosing flag true.
    const auto p = place_note(std::string("PENTAX \0MM", 10),
                              {{0x0008, 3, 1, u16s({2}, true)}}, true, 16, true);
    const auto tags = mn::parse_makernotes(p.data, p.pos, p.len, "PENTAX", "", true);
    ASSERT_NE(find(tags, "Quality"), nullptr);
    // The entry holds 2, and its raw value is expected as the string "Best", not the number.
    EXPECT_EQ(find(tags, "Quality")->raw_value, Value::string("Best"));
    EXPECT_EQ(find(tags, "Quality")->group.family1, "Pentax");
  }
  {  // No header, Make RICOH: a Pentax directory at the note's start, block-relative.
    // Little-endian entries at pos 12 with no header, offsets from the block; 0x0013 appears
    // twice, with 28 and then 56.
    const auto p = place_note("",
                              {{0x0013, 3, 1, u16s({28}, false)},
                               {0x003D, 3, 1, u16s({1}, false)},
                               {0x0010, 3, 1, u16s({2}, false)},
                               {0x0013, 3, 1, u16s({56}, false)}},
                              false, 12);
    const auto tags = mn::parse_makernotes(p.data, p.pos, p.len, "RICOH IMAGING", "", false);
    // Only the first 0x0013 entry survives, as FNumber, and 0x0010 yields no tag.
    EXPECT_EQ(names(tags), (std::vector<std::string>{"FNumber", "DataScaling"}));
    // The SHORT 28 comes back as the string "2.8".
    EXPECT_EQ(tags[0].raw_value, Value::string("2.8"));
  }
}

TEST_F(MakerNotes, SamsungHeaders) {
  // One UNDEFINED entry of four bytes, which fits inline.
  const std::vector<Entry> es{{0x0001, 7, 4, text("0100"sv)}};
  {
    // The 8-byte header is skipped, so the directory at note + 8 is read.
    const auto p = place_note(std::string("SAMSUNG\0", 8), es, false, 8);
    const auto tags = mn::parse_makernotes(p.data, p.pos, p.len, "", "", false);
    ASSERT_EQ(names(tags), (std::vector<std::string>{"MakerNoteVersion"}));
  }
  {  // "SAMSUNG" then another byte: read from byte 0, where "SA" is no entry count.
    // Reading from byte 0 takes "SA" little-endian as 0x4153 = 16723 entries, above the 500 that
    // EntryCountBounds accepts, so nothing is read.
    auto p = place_note("SAMSUNGX"sv, es, false, 8);
    EXPECT_TRUE(mn::parse_makernotes(p.data, p.pos, p.len, "", "", false).empty());
  }
}

TEST_F(MakerNotes, CanonDecisionData) {
  // Builds a one-tag list holding the offset tag as append_canon_decision_data receives it.
  auto offset_tag = [](Value v) {
    Tag t = tmn::mk_canon("OriginalDecisionDataOffset", std::move(v));
    return std::vector<Tag>{t};
  };
  Bytes data(513);
  // Byte i holds i * 7 mod 256, so a copy taken from the wrong start would not match.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
  {
    // Offset 12 appends nothing, even though 513 bytes would hold 512 from byte 0.
    auto tags = offset_tag(Value::u32(12));
    mn::append_canon_decision_data(data, tags);
    EXPECT_EQ(tags.size(), 1u);
  }
  {
    // Offset 13 yields 512 bytes starting at byte 1 (checked below), that is 13 - 12; a u16 offset
    // is accepted like a u32.
    auto tags = offset_tag(Value::u16(13));
    mn::append_canon_decision_data(data, tags);
    ASSERT_EQ(tags.size(), 2u);
    const Tag& dd = tags[1];
    EXPECT_EQ(dd.name, "OriginalDecisionData");
    EXPECT_EQ(dd.description, "Original Decision Data");
    EXPECT_EQ(dd.group, (metaweft::TagGroup{"Composite", "Composite", "Other"}));
    EXPECT_EQ(*dd.id.as_text(), "OriginalDecisionData");
    EXPECT_EQ(dd.print_value, "(Binary data 512 bytes, use -b option to extract)");
    const auto* bin = dd.raw_value.get_if<Value::Binary>();
    ASSERT_NE(bin, nullptr);
    ASSERT_EQ(bin->bytes.size(), 512u);
    EXPECT_TRUE(std::equal(bin->bytes.begin(), bin->bytes.end(), data.begin() + 1));
  }
  {  // One byte short, or an offset that is no unsigned integer.
    auto tags = offset_tag(Value::u32(13));
    // A 512-byte buffer read from byte 1 holds only 511 bytes, so nothing is appended.
    mn::append_canon_decision_data(Bytes(512), tags);
    EXPECT_EQ(tags.size(), 1u);
    // A signed offset appends nothing even though its number would be usable.
    auto signed_tags = offset_tag(Value::i32(13));
    mn::append_canon_decision_data(data, signed_tags);
    EXPECT_EQ(signed_tags.size(), 1u);
    // 0xFFFFFFFF appends nothing rather than wrapping into range.
    auto huge = offset_tag(Value::u32(0xFFFFFFFF));
    mn::append_canon_decision_data(data, huge);
    EXPECT_EQ(huge.size(), 1u);
  }
}

TEST_F(MakerNotes, WithBaseShiftsOffsetsAndSkipsTextNotes) {
  // Values lie 100 bytes before where the offsets say.
  Bytes data(8, 0);
  put_ifd(data, {{0x0095, 2, 12, text("EF-S18-55mm\0"sv)}}, false);
  Bytes shifted = data;
  // The entry's field sits after the 8 leading zeros, the two-byte count, and the tag, type and
  // count (2 + 2 + 4): 8 + 2 + 8 = 18.
  const std::size_t field = 8 + 2 + 8;
  // The block is 8 + 18 + 12 = 38 bytes with the value at 26; the patched offset 126 points 100
  // bytes past it, so base 0 gives only a warning.
  set32(shifted, field, static_cast<std::uint32_t>(data.size() - 12 + 100), false);
  const auto none = mn::parse_makernotes_with_base(shifted, 8, shifted.size() - 8, "Canon", "",
                                                   false, 0);
  EXPECT_EQ(names(none), (std::vector<std::string>{"Warning"}));
  const auto tags = mn::parse_makernotes_with_base(shifted, 8, shifted.size() - 8, "Canon", "",
                                                   false, static_cast<std::uint64_t>(-100));
  // base + offset wraps in 64 bits: rejected as outside the data, never read.
  EXPECT_EQ(names(tags), (std::vector<std::string>{"Warning"}));
  Bytes ahead = data;
  // Offset 22 sits four bytes short of the value at 26; base 4 restores 26 and LensModel is read.
  set32(ahead, field, static_cast<std::uint32_t>(data.size() - 12 - 4), false);
  const auto ok = mn::parse_makernotes_with_base(ahead, 8, ahead.size() - 8, "Canon", "", false, 4);
  ASSERT_EQ(names(ok), (std::vector<std::string>{"LensModel"}));
  EXPECT_EQ(ok[0].print_value, "EF-S18-55mm");

  // A "VER:" note is walked as a directory here: "VE" is far above 500 entries.
  const std::string ver = "VER:0100xxxxxxxxxxxx";
  const Bytes v(ver.begin(), ver.end());
  EXPECT_TRUE(mn::parse_makernotes_with_base(v, 0, v.size(), "JVC", "", false, 0).empty());
}

TEST_F(MakerNotes, CanonCr3Directory) {
  // An eight-byte TIFF header, order mark, 42 and a directory offset of 8, followed by the
  // directory.
  Bytes le = text("II"sv);
  put16(le, 42, false);
  put32(le, 8, false);
  put_ifd(le, {{0x0006, 2, 12, text("Canon EOS R\0"sv)}}, false);
  // The model string is passed along; the one entry comes back as CanonImageType with description
  // "Image Type".
  const auto tags = mn::parse_canon_cr3_makernotes(le, "Canon EOS R");
  ASSERT_EQ(names(tags), (std::vector<std::string>{"CanonImageType"}));
  EXPECT_EQ(tags[0].description, "Image Type");
  EXPECT_EQ(tags[0].print_value, "Canon EOS R");

  Bytes be = text("MM"sv);
  put16(be, 42, true);
  put32(be, 8, true);
  // A big-endian header is read as well; 0x0010 becomes CanonModelID without any model string.
  put_ifd(be, {{0x0010, 4, 1, u32s({0x80000001}, true)}}, true);
  EXPECT_EQ(names(mn::parse_canon_cr3_makernotes(be, "")),
            (std::vector<std::string>{"CanonModelID"}));

  Bytes bad = le;
  // Changing the 42 to 43 makes the block be rejected.
  bad[2] = 43;
  EXPECT_TRUE(mn::parse_canon_cr3_makernotes(bad, "").empty());
  Bytes far = le;
  // A directory offset of size - 1 leaves one byte, too little for the two-byte count.
  set32(far, 4, static_cast<std::uint32_t>(far.size() - 1), false);
  EXPECT_TRUE(mn::parse_canon_cr3_makernotes(far, "").empty());
  // Seven bytes cannot hold the eight-byte header.
  EXPECT_TRUE(mn::parse_canon_cr3_makernotes(Bytes(le.begin(), le.begin() + 7), "").empty());
}

// ---- the walker ----

TEST_F(MakerNotes, EntryCountBounds) {
  // n copies of one inline LONG entry, the tag that other tests see named FileNumber.
  auto dir_with = [](std::size_t n) {
    Bytes d;
    std::vector<Entry> es(n, Entry{0x0008, 4, 1, u32s({1234567}, false)});
    put_ifd(d, es, false);
    return d;
  };
  EXPECT_TRUE(walk(dir_with(0), 0, false, Manufacturer::Canon).empty());
  // 500 is the largest count accepted; 501 rejects the whole directory rather than reading the
  // first 500.
  EXPECT_EQ(walk(dir_with(500), 0, false, Manufacturer::Canon).size(), 500u);
  EXPECT_TRUE(walk(dir_with(501), 0, false, Manufacturer::Canon).empty());
  // Directory offset past the data.
  EXPECT_TRUE(walk(dir_with(1), 1 << 20, false, Manufacturer::Canon).empty());
  // UINT64_MAX - 1 plus the two-byte count wraps 64 bits to 0; the empty result requires the
  // bounds check not to trust that sum.
  EXPECT_TRUE(walk(dir_with(1), UINT64_MAX - 1, false, Manufacturer::Canon).empty());
}

TEST_F(MakerNotes, TruncatedDirectoryKeepsEarlierEntries) {
  Bytes d;
  put_ifd(d, {{0x0008, 4, 1, u32s({1}, false)},
              {0x0009, 2, 4, text("Bob"sv)},
              {0x000C, 4, 1, u32s({7}, false)}},
          false);
  // 2 + 12 * 2 + 11 = 37 bytes keeps two whole entries and 11 of the third's 12, and drops the
  // next pointer; the partial entry is lost, the earlier ones survive.
  d.resize(2 + 12 * 2 + 11);
  EXPECT_EQ(names(walk(d, 0, false, Manufacturer::Canon)),
            (std::vector<std::string>{"FileNumber", "OwnerName"}));
}

TEST_F(MakerNotes, BadTypesAndCountsSkipOnlyThatEntry) {
  Bytes d;
  // Type 0, type 14, and a count of 100001 at offset 0 reaching far past the 54-byte directory are
  // each skipped without stopping the walk, so only the last entry is reported.
  put_ifd(d, {{0x0008, 0, 1, u32s({1}, false)},
              {0x0009, 14, 1, u32s({1}, false)},
              {0x000C, 7, 100001, {}, 0},
              {0x000E, 4, 1, u32s({4096}, false)}},
          false);
  const auto tags = walk(d, 0, false, Manufacturer::Canon);
  EXPECT_EQ(names(tags), (std::vector<std::string>{"CanonFileLength"}));
  EXPECT_EQ(tags[0].description, "File Length");
  EXPECT_EQ(tags[0].raw_value, Value::u32(4096));
  EXPECT_EQ(*tags[0].id.as_numeric(), 0x000E);
  // The numeric id is kept, and Canon entries go to the Camera family-2 group.
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"MakerNotes", "Canon", "Camera"}));
}

TEST_F(MakerNotes, InlineAndOutOfLineValues) {
  // Four bytes are read from the entry even when the field would be a valid offset.
  Bytes d;
  // Four ASCII bytes stay inline, so the field's leading 2 is read as text, not as an offset; the
  // five-byte "ABCD\0" goes out of line.
  put_ifd(d, {{0x0009, 2, 4, text("\x02\0\0\0"sv)}, {0x0095, 2, 5, text("ABCD\0"sv)}}, false);
  const auto tags = walk(d, 0, false, Manufacturer::Canon);
  ASSERT_EQ(tags.size(), 2u);
  // Trailing NULs are removed, leaving a one-character string.
  EXPECT_EQ(tags[0].raw_value, Value::string("\x02"));
  EXPECT_EQ(tags[1].print_value, "ABCD");
}

TEST_F(MakerNotes, OneOffsetWarningPerNote) {
  Bytes d;
  // Two forced offsets far past the data: the first gets the warning naming 0x0095, the second is
  // skipped silently, and the valid entry is still read.
  put_ifd(d, {{0x0095, 2, 8, {}, 0x7FFF0000}, {0x0096, 2, 8, {}, 0xFFFFFFF0},
              {0x0008, 4, 1, u32s({5}, false)}},
          false);
  auto tags = walk(d, 0, false, Manufacturer::Canon);
  ASSERT_EQ(names(tags), (std::vector<std::string>{"Warning", "FileNumber"}));
  EXPECT_EQ(tags[0].print_value, "[minor] Suspicious MakerNotes offset for tag 0x0095");

  // With a Warning already in the output vector, the walker appends no second one and leaves the
  // earlier text untouched.
  std::vector<Tag> pre{mn::mn_warning("[minor] earlier")};
  mn::read_makernote_ifd_with_base(d, 0, false, Manufacturer::Canon, pre, "", 0);
  EXPECT_EQ(names(pre), (std::vector<std::string>{"Warning", "FileNumber"}));
  EXPECT_EQ(pre[0].print_value, "[minor] earlier");
}

TEST_F(MakerNotes, UnknownTagLevels) {
  Bytes d;
  // 0x1234 has no name and 0x00A7 is UNDEFINED of three bytes.
  put_ifd(d, {{0x1234, 3, 1, u16s({77}, false)},
              {0x00A7, 7, 3, Bytes{0x00, 0x1A, 0xFF}},
              {0x00A8, 3, 1, u16s({1}, false)}},  // a table row named "Unknown"
          false);
  // At level 0 all three entries are dropped, including the one whose table name is "Unknown".
  EXPECT_TRUE(walk(d, 0, false, Manufacturer::Canon).empty());
  {
    UnknownLevel level(1);
    const auto tags = walk(d, 0, false, Manufacturer::Canon);
    // Level 1 names each entry by its hex id, uses the name as description, and summarises
    // undefined data.
    ASSERT_EQ(names(tags), (std::vector<std::string>{"Tag0x1234", "Tag0x00A7", "Tag0x00A8"}));
    EXPECT_EQ(tags[0].description, "Tag0x1234");
    EXPECT_EQ(tags[0].print_value, "77");
    EXPECT_EQ(tags[1].print_value, "(Undefined 3 bytes)");
  }
  {
    UnknownLevel level(2);
    const auto tags = walk(d, 0, false, Manufacturer::Canon);
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0].print_value, "77");
    // Level 2 prints undefined bytes as lowercase hex separated by spaces.
    EXPECT_EQ(tags[1].print_value, "00 1a ff");
  }
  // "UnknownBlock1" contains the word: unknown too.
  Bytes o;
  put_ifd(o, {{0x0635, 3, 1, u16s({1}, false)}}, false);
  EXPECT_TRUE(walk(o, 0, false, Manufacturer::OlympusNew).empty());
}

TEST_F(MakerNotes, CanonExclusions) {
  Bytes zeros;
  // Each entry here except 0x0E00 stays out at levels 0 and 1: a zero id, a one-SHORT settings
  // array, and the 0x0003 and 0x4001 arrays.
  put_ifd(zeros, {{0x0000, 3, 1, u16s({1}, false)},
                  {0x0028, 7, 16, Bytes(16, 0)},
                  {0x0001, 3, 1, u16s({5}, false)},   // settings too short to decode
                  {0x0003, 3, 4, u16s({1, 2, 3, 4}, false)},
                  {0x4001, 3, 4, u16s({1, 2, 3, 4}, false)},
                  {0x0E00, 7, 16, text("NotPrintIM......"sv)}},
              false);
  EXPECT_TRUE(walk(zeros, 0, false, Manufacturer::Canon).empty());
  UnknownLevel level(1);  // no Canon name table names 0x0E00
  auto tags = walk(zeros, 0, false, Manufacturer::Canon);
  ASSERT_EQ(names(tags), (std::vector<std::string>{"Tag0x0E00"}));
  EXPECT_EQ(tags[0].print_value, "(Undefined 16 bytes)");

  Bytes one;
  Bytes id(16, 0);
  // A single nonzero byte among 16 makes 0x0028 appear as ImageUniqueID, so the all-zero content
  // is what excluded it above.
  id[9] = 1;
  put_ifd(one, {{0x0028, 7, 16, id}}, false);
  EXPECT_EQ(names(walk(one, 0, false, Manufacturer::Canon)),
            (std::vector<std::string>{"ImageUniqueID"}));
}

TEST_F(MakerNotes, VendorExclusions) {
  struct Case {
    Manufacturer vendor;
    std::uint16_t tag;
    std::uint16_t type;
  };
  // Single-entry directories that must produce nothing for that vendor.
  const Case dropped[] = {
      {Manufacturer::Nikon, 0x0E22, 3},   {Manufacturer::Nikon, 0x0011, 4},
      {Manufacturer::Sony, 0x2000, 3},    {Manufacturer::Pentax, 0x0208, 3},
      {Manufacturer::Pentax, 0x0215, 3},  {Manufacturer::Minolta, 0x0001, 3},
      {Manufacturer::Apple, 0x0003, 3},   {Manufacturer::Ricoh, 0x1004, 4},
      {Manufacturer::Panasonic, 0x0051, 3}, {Manufacturer::Nikon, 0x0E10, 3},
      {Manufacturer::Nikon, 0x0E01, 3},
  };
  for (const auto& c : dropped) {
    Bytes d;
    // Type 3 gets a two-byte SHORT value, any other a four-byte LONG; both stay inline.
    put_ifd(d, {{c.tag, c.type, 1, c.type == 3 ? u16s({1}, false) : u32s({1}, false)}}, false);
    EXPECT_TRUE(walk(d, 0, false, c.vendor).empty()) << std::hex << c.tag;
  }
  // The same tags kept under another type or vendor, such as Ricoh 0x1004 as SHORT rather than
  // LONG and 0x0011 under NikonOld rather than Nikon, so exclusions depend on vendor, tag and type
  // together.
  const Case kept[] = {
      {Manufacturer::Ricoh, 0x1004, 3},
      {Manufacturer::Pentax, 0x003F, 3},
      {Manufacturer::NikonOld, 0x0011, 4},
      {Manufacturer::Nikon, 0x0E0E, 3},  // shorter than 7 bytes: an ordinary entry
  };
  for (const auto& c : kept) {
    Bytes d;
    put_ifd(d, {{c.tag, c.type, 1, c.type == 3 ? u16s({1}, false) : u32s({1}, false)}}, false);
    EXPECT_EQ(walk(d, 0, false, c.vendor).size(), 1u) << std::hex << c.tag;
  }
}

TEST_F(MakerNotes, PentaxColorTemperatureAndPreview) {
  Bytes d;
  // Four 0x0050 entries, SHORT 5000, LONG 60000, SHORT 0 and a signed SHORT; the last two produce
  // no tag.
  put_ifd(d, {{0x0050, 3, 1, u16s({5000}, false)},
              {0x0050, 4, 1, u32s({60000}, false)},
              {0x0050, 3, 1, u16s({0}, false)},
              {0x0050, 8, 1, u16s({5000}, false)},
              {0x0003, 4, 1, u32s({1000}, false)},
              {0x0004, 4, 1, u32s({64}, false)}},
          false);
  const auto tags = walk(d, 0, false, Manufacturer::Pentax);
  ASSERT_EQ(names(tags), (std::vector<std::string>{"ColorTemperature", "ColorTemperature",
                                                   "PreviewImageLength", "PreviewImageStart",
                                                   "PreviewImage"}));
  // Both printed values equal 53190 minus the stored number: 53190 - 5000 = 48190 and 53190 -
  // 60000 = -6810, while raw_value keeps 5000.
  EXPECT_EQ(tags[0].print_value, "48190");
  EXPECT_EQ(tags[0].raw_value, Value::u16(5000));
  EXPECT_EQ(tags[1].print_value, "-6810");
  // PreviewImage is appended after the length (0x0003) and start (0x0004) entries; its print
  // reports the 1000-byte length while its raw value is empty binary.
  EXPECT_EQ(tags[4].print_value, "(Binary data 1000 bytes, use -b option to extract)");
  EXPECT_EQ(tags[4].group, (metaweft::TagGroup{"MakerNotes", "Pentax", "Image"}));
  EXPECT_EQ(tags[4].raw_value, Value::binary({}));

  Bytes z;
  // With a length of 0 no PreviewImage is added.
  put_ifd(z, {{0x0003, 4, 1, u32s({0}, false)}, {0x0004, 4, 1, u32s({64}, false)}}, false);
  EXPECT_EQ(find(walk(z, 0, false, Manufacturer::Pentax), "PreviewImage"), nullptr);
}

TEST_F(MakerNotes, GeneratedSelectorsReplaceTheirEntry) {
  Bytes d;
  // One eight-byte UNDEFINED 0x2010 entry; the model string decides what it turns into.
  put_ifd(d, {{0x2010, 7, 8, Bytes(8, 1)}}, false);
  const auto hit = walk(d, 0, false, Manufacturer::Sony, "NEX-5N");
  // For NEX-5N the entry is replaced by a single EncryptedVariant tag printing "Tag2010a".
  ASSERT_EQ(names(hit), (std::vector<std::string>{"EncryptedVariant"}));
  EXPECT_EQ(hit[0].print_value, "Tag2010a");
  const auto miss = walk(d, 0, false, Manufacturer::Sony, "Some Other");
  // Any other model keeps the table name, with the numeric id 0x2010.
  ASSERT_EQ(names(miss), (std::vector<std::string>{"VignettingCorrection"}));
  EXPECT_EQ(*miss[0].id.as_numeric(), 0x2010);
}

TEST_F(MakerNotes, CanonArraysThroughTheWalker) {
  // 23 SHORTs, index 1 holding 2 and index 22 holding 52, all others zero.
  std::vector<std::uint16_t> cs(23, 0);
  cs[1] = 2;
  cs[22] = 52;
  Bytes settings;
  for (auto v : cs) put16(settings, v, true);
  Bytes d;
  // Big-endian directory; both arrays are longer than four bytes and go out of line.
  put_ifd(d, {{0x0001, 3, 23, settings}, {0x0002, 3, 4, u16s({2, 50, 1000, 0}, true)}}, true);
  const auto tags = walk(d, 0, true, Manufacturer::Canon, "Canon EOS 300D DIGITAL");
  const Tag* lens = find(tags, "LensType");
  ASSERT_NE(lens, nullptr);
  EXPECT_EQ(lens->print_value, "Canon EF-S 18-55mm f/3.5-5.6 IS II");
  // Stored as SHORT but reported as a signed i16.
  EXPECT_EQ(lens->raw_value, Value::i16(52));
  EXPECT_EQ(find(tags, "MacroMode")->print_value, "Normal");
  EXPECT_EQ(find(tags, "FocalType")->print_value, "Zoom");
  // The third element, 1000, prints as "25.40 mm".
  EXPECT_EQ(find(tags, "FocalPlaneXSize")->print_value, "25.40 mm");
  // The settings array itself is not emitted, only the fields decoded from it.
  EXPECT_EQ(find(tags, "CanonCameraSettings"), nullptr);
}

TEST_F(MakerNotes, ManySharedHugeValuesStayWithinTheBudget) {
  // 500 entries of 100,000 SHORTs, all pointing at the same 200 KB.
  Bytes d;
  // Each entry claims 100000 SHORTs, 200000 bytes; forced offset 0 leaves each field for the loop
  // below to patch.
  std::vector<Entry> es(500, Entry{0x1234, 3, 100000, {}, 0});
  const std::size_t dir = put_ifd(d, es, false);
  const std::uint32_t at = static_cast<std::uint32_t>(d.size());
  // dir + 2 + 12 * i + 8 is entry i's offset field; all 500 point at the same filler right after
  // the directory.
  for (std::size_t i = 0; i < 500; ++i) set32(d, dir + 2 + 12 * i + 8, at, false);
  d.resize(d.size() + 200000, 0x11);
  // The budget equals the block's size, far below the 100 million bytes the 500 values span
  // together.
  metaweft::read_budget::start(d.size());
  UnknownLevel level(1);
  const auto tags = walk(d, dir, false, Manufacturer::Canon);
  ASSERT_FALSE(tags.empty());
  // Some but not all entries are decoded.
  EXPECT_LT(tags.size(), 500u);
  EXPECT_EQ(tags.front().name, "Tag0x1234");
  // The values past the budget are left out without blaming their offsets.
  EXPECT_EQ(tags.back().name, "Tag0x1234");
  EXPECT_LT(metaweft::read_budget::remaining(), sizeof(Value) * 100000);
  // shortfall reports a non-empty text once the budget has run out.
  EXPECT_NE(metaweft::read_budget::shortfall(), "");
}

// ---- value decoding ----

TEST(MakerNoteValues, DecodeTable) {
  using mn::decode_mn_value;
  const Bytes b0102{0x01, 0x02};
  // SHORT reads follow the flag: 01 02 is 0x0201 little-endian and 0x0102 big-endian.
  EXPECT_EQ(decode_mn_value(b0102, 3, 1, false), Value::u16(0x0201));
  EXPECT_EQ(decode_mn_value(b0102, 3, 1, true), Value::u16(0x0102));
  // Too few bytes for one SHORT yields 0 instead of failing.
  EXPECT_EQ(decode_mn_value(Bytes{0x01}, 3, 1, false), Value::u16(0));
  EXPECT_EQ(decode_mn_value(Bytes{0xFF, 0xFF}, 8, 1, false), Value::i16(-1));
  // Count 1 gives a scalar and more gives a list; elements past the bytes supplied are filled with
  // 0.
  EXPECT_EQ(decode_mn_value(Bytes{1, 0, 2, 0}, 3, 3, false),
            Value::list({Value::u16(1), Value::u16(2), Value::u16(0)}));
  // Count 0 gives an empty list, not a scalar.
  EXPECT_EQ(decode_mn_value(Bytes{}, 3, 0, false), Value::list({}));
  // UNDEFINED of count 1 becomes a u8, while longer UNDEFINED keeps its bytes.
  EXPECT_EQ(decode_mn_value(Bytes{0x2A}, 7, 1, false), Value::u8(42));
  EXPECT_EQ(decode_mn_value(Bytes{1, 2, 3, 4}, 7, 4, false), Value::undefined({1, 2, 3, 4}));
  // Type 1 keeps undefined bytes, even at count 1 with no data.
  EXPECT_EQ(decode_mn_value(Bytes(8, 7), 1, 8, false), Value::undefined(Bytes(8, 7)));
  EXPECT_EQ(decode_mn_value(Bytes{}, 1, 1, false), Value::undefined({}));
  EXPECT_EQ(decode_mn_value(Bytes{0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}, 4, 2, true),
            Value::list({Value::u32(1), Value::u32(0xFFFFFFFF)}));
  EXPECT_EQ(decode_mn_value(Bytes{0xFF, 0xFF, 0xFF, 0xFF}, 9, 1, true), Value::i32(-1));
  // Type 13 reads as an unsigned 32-bit value.
  EXPECT_EQ(decode_mn_value(Bytes{0, 0, 0, 9}, 13, 1, true), Value::u32(9));
  const Bytes rat{0, 0, 0, 1, 0, 0, 0, 3};
  EXPECT_EQ(decode_mn_value(rat, 5, 1, true), Value::urational(1, 3));
  EXPECT_EQ(decode_mn_value(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2}, 10, 1, true),
            Value::irational(-1, 2));
  Bytes two = rat;
  two.insert(two.end(), rat.begin(), rat.end());
  // One rational is decoded, but two give back the raw bytes.
  EXPECT_EQ(decode_mn_value(two, 5, 2, true), Value::undefined(two));
  // Types 11 and 6 keep their bytes as undefined.
  EXPECT_EQ(decode_mn_value(Bytes{0, 0, 0x80, 0x3F}, 11, 1, false),
            Value::undefined({0, 0, 0x80, 0x3F}));
  EXPECT_EQ(decode_mn_value(Bytes{0xFE}, 6, 1, false), Value::undefined({0xFE}));
  // Texts: trailing NULs go, embedded ones stay, non-UTF-8 is Latin-1.
  EXPECT_EQ(decode_mn_value(Bytes{0x41, 0x42, 0, 0}, 2, 4, false), Value::string("AB"));
  EXPECT_EQ(decode_mn_value(Bytes{0x41, 0, 0x42}, 2, 3, false), Value::string(std::string("A\0B", 3)));
  // 0xE9 alone is not valid UTF-8, so it is taken as a Latin-1 character and re-encoded as C3 A9.
  EXPECT_EQ(decode_mn_value(Bytes{0x41, 0xE9, 0}, 2, 3, false), Value::string("A\xC3\xA9"));
  EXPECT_EQ(decode_mn_value(Bytes{0, 0}, 2, 2, false), Value::string(""));
  // Spaces are not trimmed; only trailing NULs are removed.
  EXPECT_EQ(decode_mn_value(Bytes{0x20, 0x41, 0x20}, 2, 3, false), Value::string(" A "));
}

// ---- names ----

TEST(MakerNoteNames, Lookup) {
  using P = std::pair<std::string, std::string>;
  // The pair returned for any tag a vendor's table does not name.
  const P unknown{"Unknown", "Unknown MakerNote Tag"};
  EXPECT_EQ(tmn::lookup(Manufacturer::Canon, 0x0001), (P{"CanonCameraSettings", "Camera Settings"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Canon, 0x000B), unknown);
  EXPECT_EQ(tmn::lookup(Manufacturer::Canon, 0x0095), (P{"LensModel", "Lens Model"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Apple, 0x000A), (P{"HDRImageType", "HDRImageType"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Apple, 0x0002), unknown);
  // Two Ricoh tags share one name.
  EXPECT_EQ(tmn::lookup(Manufacturer::Ricoh, 0x1003), (P{"Sharpness", "Sharpness"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Ricoh, 0x1014), (P{"Sharpness", "Sharpness"}));
  // Other names 0x0F00 while Google does not.
  EXPECT_EQ(tmn::lookup(Manufacturer::Other, 0x0F00), (P{"DataDump", "DataDump"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Google, 0x0F00), unknown);
  EXPECT_EQ(tmn::lookup(Manufacturer::Dji, 0x0207), (P{"GEModel", "GEModel"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::OlympusNew, 0x2110), (P{"GNDFilterType", "GNDFilterType"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Olympus, 0x1001), (P{"ISOValue", "ISO"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Pentax, 0x0000), (P{"PentaxVersion", "Pentax Version"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Pentax, 0x01FD), (P{"AFHold", "AFHold"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::NikonOld, 0x0022), (P{"ActiveD-Lighting", "Active D-Lighting"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Nikon, 0x000C), (P{"WBRBLevels", "WB RB Levels"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Nikon, 0x0013), (P{"ISOSetting", "ISO Setting"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Canon, 0x003C), (P{"AFInfo3", "AF Info 3"}));
  // Casio and Casio2 share the name but differ in description.
  EXPECT_EQ(tmn::lookup(Manufacturer::Casio, 0x0E00), (P{"PrintIM", "Print IM"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Casio2, 0x0E00), (P{"PrintIM", "PrintIM"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Ge, 0x0300), (P{"GEMake", "GEMake"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Sigma, 0x0012), (P{"X3FillLight", "X3 Fill Light"}));
  EXPECT_EQ(tmn::lookup(Manufacturer::Samsung, 0xA01A),
            (P{"FocalLengthIn35mmFormat", "Focal Length 35mm"}));
  // The generated lists are still empty: nothing beyond the hand tables.
  EXPECT_TRUE(tmn::generated_names(Manufacturer::Nikon).empty());
}

TEST(MakerNoteNames, ConstructorsAndCheckedReads) {
  // Uses the name as description and text id, stores the string as raw value, and files it under
  // family1 Nikon, family2 Camera.
  const Tag s = tmn::mk_nikon_str("Lens", "18-55");
  EXPECT_EQ(s.group, (metaweft::TagGroup{"MakerNotes", "Nikon", "Camera"}));
  EXPECT_EQ(s.description, "Lens");
  EXPECT_EQ(*s.id.as_text(), "Lens");
  EXPECT_EQ(s.raw_value, Value::string("18-55"));
  EXPECT_EQ(tmn::mk_pentax("A", "b").group.family1, "Pentax");
  EXPECT_EQ(tmn::mk_canon_str("A", "b").print_value, "b");
  const Tag c = tmn::mk_canon("Level", Value::urational(3, 2));
  // Rationals print as numerator/denominator.
  EXPECT_EQ(c.print_value, "3/2");
  EXPECT_EQ(c.raw_value, Value::urational(3, 2));

  const Bytes b{1, 2, 3, 4, 5, 6, 7, 8};
  // read_u32 needs four bytes from the offset; at 5 only three remain, so it returns 0.
  EXPECT_EQ(tmn::read_u32(b, 5, true), 0u);
  EXPECT_EQ(tmn::read_u32(b, 4, true), 0x05060708u);
  EXPECT_EQ(tmn::read_u32(b, 4, false), 0x08070605u);
  EXPECT_EQ(tmn::read_u16(b, 7, false), 0u);
  EXPECT_EQ(tmn::read_u16(b, 6, false), 0x0807u);
  // An offset of UINT64_MAX returns 0 rather than wrapping.
  EXPECT_EQ(tmn::read_u16(b, UINT64_MAX, false), 0u);
}

// ---- print conversion ----

TEST(MakerNotePrint, CodedConversions) {
  using metaweft::tags::nikon_conv::shooting_mode;
  using metaweft::tags::sony_conv::creative_style;
  // The value is read as flags: 0x21 sets bits 0 and 5, the first and sixth names of the 0x1FF
  // list; 0x200 sets only a bit beyond those nine and reads as Single-Frame.
  EXPECT_EQ(shooting_mode(0), "Single-Frame");
  EXPECT_EQ(shooting_mode(0x21), "Continuous, Auto ISO");
  EXPECT_EQ(shooting_mode(0x200), "Single-Frame");
  EXPECT_EQ(shooting_mode(0x1FF),
            "Continuous, Delay, PC Control, Self-timer, Exposure Bracketing, Auto ISO, "
            "White-Balance Bracketing, IR Control, D-Lighting Bracketing");
  // Surrounding whitespace is trimmed before mapping; whitespace alone gives an empty string.
  EXPECT_EQ(creative_style(" AdobeRGB "), "Adobe RGB");
  EXPECT_EQ(creative_style("Standard"), "Standard");
  EXPECT_EQ(creative_style("BW"), "B&W");
  EXPECT_EQ(creative_style("\tAutumnleaves\n"), "Autumn Leaves");
  EXPECT_EQ(creative_style("  "), "");

  const auto conv = [](Manufacturer m, std::uint16_t tag, const Value& v) {
    return tmn::apply_mn_print_conv(m, tag, v);
  };
  // The same bits as i16(-1) give nullopt, so conversions match on value type as well as number.
  EXPECT_EQ(conv(Manufacturer::Nikon, 0x0022, Value::u16(0xFFFF)), "Auto");
  EXPECT_EQ(conv(Manufacturer::NikonOld, 0x0089, Value::u16(0x21)), "Continuous, Auto ISO");
  EXPECT_EQ(conv(Manufacturer::Nikon, 0x0022, Value::i16(-1)), std::nullopt);
  // 14 has an entry and 11 does not.
  EXPECT_EQ(conv(Manufacturer::Nikon, 0x0093, Value::u8(14)), "High Efficiency*");
  EXPECT_EQ(conv(Manufacturer::Nikon, 0x0093, Value::u8(11)), std::nullopt);
  EXPECT_EQ(conv(Manufacturer::Sony, 0xB029, Value::u32(4294967295u)), "n/a");
  EXPECT_EQ(conv(Manufacturer::Sony, 0xB029, Value::u32(100)), "Neutral");
  EXPECT_EQ(conv(Manufacturer::Sony, 0xB029, Value::u32(18)), std::nullopt);
  EXPECT_EQ(conv(Manufacturer::Sony, 0xB020, Value::string(" AdobeRGB ")), "Adobe RGB");
  // A creative-style tag given a number gets no conversion.
  EXPECT_EQ(conv(Manufacturer::Sony, 0xB020, Value::u16(1)), std::nullopt);
  EXPECT_EQ(conv(Manufacturer::Sony, 0xB041, Value::u16(49)), "Movie");
  // Nikon's 0x0022 conversion does not apply under Canon.
  EXPECT_EQ(conv(Manufacturer::Canon, 0x0022, Value::u16(0xFFFF)), std::nullopt);

  // The whole chain: rationals and lists always end in the plain display.
  EXPECT_EQ(tmn::mn_print_value(Manufacturer::Nikon, 0x0022, "ActiveD-Lighting", Value::i16(-1)),
            "-1");
  EXPECT_EQ(tmn::mn_print_value(Manufacturer::Canon, 0x0001, "X", Value::urational(1, 2)), "1/2");
  EXPECT_EQ(tmn::mn_print_value(Manufacturer::Canon, 0x0001, "X",
                                Value::list({Value::u16(1), Value::u16(2)})),
            "1, 2");
  // A coded text wins over the tables.
  EXPECT_EQ(tmn::mn_print_conv_fallback(std::string("mine"), Manufacturer::Canon, Value::u16(1),
                                        0x0001, "X"),
            "mine");
}

TEST(MakerNotePrint, GeneratedTablesByModuleThenName) {
  // Module rows of the vendor first.
  const auto fuji = tmn::mn_print_conv_fallback(std::nullopt, Manufacturer::Fujifilm,
                                                Value::u32(1000), 0x100F, "NoSuchName");
  EXPECT_EQ(fuji, "1");
  // By name when the module has nothing.
  const auto by_name = tmn::mn_print_conv_fallback(std::nullopt, Manufacturer::Other,
                                                   Value::u16(0), 0x7777, "Sharpness");
  EXPECT_EQ(by_name, metaweft::tags::print_conv_generated::print_conv_by_name("Sharpness", 0));
  // Not integers: nothing from the tables.
  EXPECT_EQ(tmn::mn_print_conv_fallback(std::nullopt, Manufacturer::Fujifilm, Value::i16(1000),
                                        0x100F, "X"),
            std::nullopt);
}

TEST(MakerNotePrint, CanonWhiteBalanceNames) {
  EXPECT_EQ(tmn::canon_wb_name(0), "Auto");
  EXPECT_EQ(tmn::canon_wb_name(9), "Kelvin");
  EXPECT_EQ(tmn::canon_wb_name(17), "Underwater");
  // Unnamed codes return an empty string: 7 and 13 fall inside the named range, 18 lies past 17,
  // and 0xFFFF is far beyond.
  EXPECT_EQ(tmn::canon_wb_name(7), "");
  EXPECT_EQ(tmn::canon_wb_name(13), "");
  EXPECT_EQ(tmn::canon_wb_name(18), "");
  EXPECT_EQ(tmn::canon_wb_name(0xFFFF), "");
}
