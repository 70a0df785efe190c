// Olympus sub-directories and records, the Minolta, Panasonic, Ricoh, Apple and PrintIM
// records, through the maker-note walker and through the whole engine.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "metadata/exif.hpp"
#include "metadata/makernotes.hpp"
#include "metadata/makernotes_records.hpp"
#include "metadata/makernotes_ricoh.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"

namespace fs = std::filesystem;
namespace mn = metaweft::metadata::makernotes;
using metaweft::Tag;
using metaweft::Value;
using mn::Manufacturer;
using mwtest::Bytes;
using mwtest::bytes;
using mwtest::cat;
using mwtest::Entry;
using mwtest::find;
using mwtest::names;
using mwtest::Pairs;
using mwtest::print_of;

namespace {

// Appends the low 16 bits of `v` in the requested byte order, so one helper serves both the
// little-endian and big-endian variants of each test.
void put16(Bytes& b, std::uint32_t v, bool be) {
  const Bytes x = be ? mwtest::be16(v) : mwtest::le16(v);
  b.insert(b.end(), x.begin(), x.end());
}
void put32(Bytes& b, std::uint32_t v, bool be) {
  const Bytes x = be ? mwtest::be32(v) : mwtest::le32(v);
  b.insert(b.end(), x.begin(), x.end());
}
// Overwrites four bytes already in `b` at `at`; `b` must already hold at least `at + 4` bytes.
// Used to fill in offset fields once the position of the data they point at is known.
void set32(Bytes& b, std::size_t at, std::uint32_t v, bool be) {
  Bytes x;
  put32(x, v, be);
  std::copy(x.begin(), x.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}
Bytes u16s(std::initializer_list<std::uint16_t> vs, bool be) { return mwtest::TiffBuilder(be).u16(vs); }
Bytes u32s(std::initializer_list<std::uint32_t> vs, bool be) { return mwtest::TiffBuilder(be).u32(vs); }

// `header`, a directory, then its out-of-line values; their offsets count from `origin`.
Bytes note_dir(const std::vector<Entry>& es, bool be, std::size_t origin = 0, Bytes header = {}) {
  // The header bytes come first, so every position measured in `b` includes them. The directory
  // count that follows is the number of entries.
  Bytes b = std::move(header);
  put16(b, static_cast<std::uint32_t>(es.size()), be);
  std::vector<std::size_t> fields;
  for (const Entry& e : es) {
    put16(b, e.tag, be);
    put16(b, e.type, be);
    put32(b, e.count, be);
    fields.push_back(b.size());
    // Values of up to four bytes sit in the entry itself, zero-padded. Longer values leave four
    // zero bytes here, and the second loop puts their offset there.
    Bytes v = e.data.size() <= 4 ? e.data : Bytes{};
    v.resize(4, 0);
    b.insert(b.end(), v.begin(), v.end());
  }
  // The next-directory offset is always zero, so a walker sees a single directory.
  put32(b, 0, be);
  for (std::size_t i = 0; i < es.size(); ++i) {
    if (es[i].data.size() <= 4) continue;
    // The offset is `origin` plus the value's position in `b`. For example, with origin 18 and a
    // one-entry directory (2 + 12 + 4 = 18 bytes), the first long value lies at offset 36.
    set32(b, fields[i], static_cast<std::uint32_t>(origin + b.size()), be);
    b.insert(b.end(), es[i].data.begin(), es[i].data.end());
  }
  return b;
}

// One Olympus sub-directory: `parent` is the tag of the main entry that points at it, and
// `entries` are the sub-directory's own entries.
struct Sub {
  std::uint16_t parent;
  std::vector<Entry> entries;
};

// An Olympus note: `main` entries (inline values only), then one pointer entry (type 13) per
// sub-directory, the sub-directories laid out after the main directory.
Bytes olympus_note(const std::vector<Sub>& subs, bool be, std::vector<Entry> main = {},
                   Bytes header = {}) {
  // Pointer entries go after the caller's main entries. Their index, counted from `first_pointer`,
  // locates each pointer's value field below.
  const std::size_t first_pointer = main.size();
  // Each pointer starts with a zero value and is patched once its sub-directory's position is
  // known.
  for (const Sub& s : subs) main.push_back({s.parent, 13, 1, u32s({0}, be)});
  Bytes b = note_dir(main, be, 0, header);
  for (std::size_t i = 0; i < subs.size(); ++i) {
    // The value field of entry k lies at header + 2 (count) + 12·k + 8 (tag, type and count). With
    // no header and no main entries, the first pointer's field is at byte 10. The stored offset
    // counts from the start of the note, header included.
    set32(b, header.size() + 2 + 12 * (first_pointer + i) + 8, static_cast<std::uint32_t>(b.size()),
          be);
    // Passing `b.size()` as the origin makes the sub-directory's own long values also count from
    // the start of the note.
    const Bytes sub = note_dir(subs[i].entries, be, b.size());
    b.insert(b.end(), sub.begin(), sub.end());
  }
  return b;
}

// Reads the directory that starts at offset `dir` of `data` as a maker note of `vendor` and
// returns every tag it yields.
std::vector<Tag> walk(const Bytes& data, Manufacturer vendor, bool be = false,
                      std::string_view model = "", std::uint64_t dir = 0) {
  std::vector<Tag> tags;
  mn::read_makernote_ifd_with_base(data, dir, be, vendor, tags, model, 0);
  return tags;
}

// Type 1 entries hold bytes, and the count equals the byte length.
Entry bytes1(std::uint16_t tag, Bytes v) { return {tag, 1, static_cast<std::uint32_t>(v.size()), v}; }
Entry undef(std::uint16_t tag, Bytes v) { return {tag, 7, static_cast<std::uint32_t>(v.size()), v}; }
// Type 2 ASCII values include the terminating NUL in both the data and the count.
Entry ascii(std::uint16_t tag, std::string_view s) {
  Bytes v = bytes(s);
  v.push_back(0);
  return {tag, 2, static_cast<std::uint32_t>(v.size()), v};
}
Entry long1(std::uint16_t tag, std::uint32_t v, bool be) { return {tag, 4, 1, u32s({v}, be)}; }

class VendorRecords : public ::testing::Test {
 protected:
  // The read budget and the unknown-tag switch are state shared across tests. Resetting both gives
  // each test the same starting limits and keeps unnamed tags out of the results.
  void SetUp() override {
    metaweft::read_budget::start(0);
    metaweft::metadata::exif::SHOW_UNKNOWN = 0;
  }
};

// ---- a tiny binary property list: one dictionary of integers ----

Bytes plist_of_integers(const std::vector<std::pair<std::string, std::int64_t>>& items) {
  // Builds a binary property list with one dictionary of n keys followed by n integers. The
  // references are one byte and the offsets two bytes, so n must stay below 15 and the whole list
  // below 64 KB.
  std::vector<Bytes> objs;
  const std::size_t n = items.size();
  // The dictionary marker carries n in its low nibble. It is followed by the key references 1..n
  // and then the value references n+1..2n, because object 0 is the dictionary itself.
  Bytes top{static_cast<std::uint8_t>(0xD0 | n)};
  for (std::size_t i = 0; i < n; ++i) top.push_back(static_cast<std::uint8_t>(1 + i));
  for (std::size_t i = 0; i < n; ++i) top.push_back(static_cast<std::uint8_t>(1 + n + i));
  objs.push_back(top);
  for (const auto& [k, v] : items)
    objs.push_back(cat({{static_cast<std::uint8_t>(0x50 | k.size())}, bytes(k)}));
  for (const auto& [k, v] : items) {
    Bytes o{0x13};
    // Each value is an 8-byte big-endian integer, most significant byte first. Negative numbers
    // keep their two's-complement bits.
    for (int s = 56; s >= 0; s -= 8) o.push_back(static_cast<std::uint8_t>(std::uint64_t(v) >> s));
    objs.push_back(o);
  }
  Bytes d = bytes("bplist00");
  std::vector<std::uint32_t> offsets;
  for (const Bytes& o : objs) {
    offsets.push_back(static_cast<std::uint32_t>(d.size()));
    d.insert(d.end(), o.begin(), o.end());
  }
  const std::uint32_t table = static_cast<std::uint32_t>(d.size());
  // The offset table holds one 2-byte big-endian offset per object, each measured from the start
  // of the list.
  for (auto off : offsets) put16(d, off, true);
  Bytes trailer(32, 0);
  // The trailer gives the offset size (2) and the reference size (1). It holds the object count in
  // the last byte of its 8-byte field, leaves the top object at 0, and places the offset table's
  // position in the low four bytes of the final 8-byte field.
  trailer[6] = 2;
  trailer[7] = 1;
  trailer[15] = static_cast<std::uint8_t>(objs.size());
  set32(trailer, 28, table, true);
  return cat({d, trailer});
}

}  // namespace

// ---- Olympus ----

TEST_F(VendorRecords, OlympusSubDirectoriesNameAndBoundTheirEntries) {
  for (bool be : {false, true}) {
    // Each expectation below is checked once for little-endian data and once for big-endian data.
    SCOPED_TRACE(be);
    std::vector<Entry> many;
    // The 120 entries all share tag 0, but only 100 of them surface below, so the sub-directory
    // walk stops at 100 entries.
    for (std::uint16_t i = 0; i < 120; ++i) many.push_back({0x0000, 3, 1, u16s({i}, be)});
    const Bytes note = olympus_note(
        {{0x2010, many},
         {0x2040, {long1(0x0635, 7, be), long1(0x0999, 1, be), long1(0x0611, 12, be)}},
         {0x2031, {ascii(0x0000, "0101")}}},
        be);
    const auto tags = walk(note, Manufacturer::Olympus, be);
    std::size_t versions = 0;
    // The comparison counts as 1 or 0 for each tag.
    for (const Tag& t : tags) versions += t.name == "EquipmentVersion";
    EXPECT_EQ(versions, 100u);
    const Tag* block = find(tags, "UnknownBlock1");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->raw_value, Value::u32(7));
    EXPECT_EQ(block->group, (metaweft::TagGroup{"MakerNotes", "Olympus", "Camera"}));
    EXPECT_EQ(*block->id.as_text(), "UnknownBlock1");
    EXPECT_EQ(print_of(tags, "ValidBits"), "12");
    EXPECT_EQ(print_of(tags, "RawDevVersion"), "0101");
    // 0x0999 has no row, and nothing of it shows.
    EXPECT_EQ(tags.size(), 100u + 2 + 1);
  }
}

TEST_F(VendorRecords, OlympusPointersThatAreNotFollowed) {
  const bool be = false;
  // This sub-directory is appended after the main directory, but no pointer names its position, so
  // its entry must not show up.
  const Bytes sub = note_dir({long1(0x0101, 77, be)}, be, 0);
  // Count 2 of type 4 is not a pointer; offsets outside the data give the generic tag.
  Bytes note = note_dir({{0x2020, 4, 2, u32s({40, 0}, be)}, long1(0x2050, 5000, be),
                         long1(0x2040, 0, be)},
                        be);
  note.insert(note.end(), sub.begin(), sub.end());
  // None of the three pointers is followed: the first has count 2, the second points 5000 bytes
  // into a short note, and the third points at offset 0. Each therefore appears once, under its
  // plain parent name.
  const auto tags = walk(note, Manufacturer::Olympus, be);
  EXPECT_EQ(find(tags, "PreviewImageStart"), nullptr);
  EXPECT_EQ(names(tags), (std::vector<std::string>{"CameraSettings", "FocusInfo", "ImageProcessing"}));
  // The unfollowed pointer keeps a numeric id.
  EXPECT_EQ(*tags[0].id.as_numeric(), 0x2020);
}

TEST_F(VendorRecords, OlympusEmbeddedSubDirectory) {
  // A type-7 value over 12 bytes: its offset field is where the directory lies.
  const bool be = true;
  // The main directory here is 2 + 12 + 4 = 18 bytes and its only value follows it, so the
  // embedded directory's own long string counts from 18.
  const Bytes sub = note_dir({ascii(0x0000, "0100")}, be, 18);  // lands after the main directory
  // The zero padding lengthens the undefined value beyond the sub-directory itself.
  const Bytes note = note_dir({undef(0x2050, cat({sub, Bytes(6, 0)}))}, be);
  const auto tags = walk(note, Manufacturer::OlympusNew, be);
  EXPECT_EQ(mwtest::pairs(tags), (Pairs{{"FocusInfoVersion", "0100"}}));
}

TEST_F(VendorRecords, OlympusLensAndExtenderNames) {
  struct Case {
    Bytes lens, extender;
    const char* lens_name;
    const char* extender_name;
    const char* status;
  };
  const Case cases[] = {
      {{0, 1, 0, 0x10}, {0, 0, 4, 0}, "0 00 10", "Olympus Zuiko Digital EC-14 1.4x Teleconverter", "Attached"},
      {{0, 0, 1, 0, 0, 0}, {0, 0, 0, 0}, "Olympus Zuiko Digital ED 50mm F2.0 Macro", "None", "Not attached"},
      {{0xF7, 0, 0x10, 0x10}, {0x12, 0, 0x34, 0}, "LAOWA C&D-Dreamer MFT 6.0mm F2.0", "12 34", "Attached"},
      {{2, 0, 0x41, 0x10}, {0, 9, 0x10, 0}, "Leica DG Summilux 9mm F1.7 Asph.", "Olympus Zuiko Digital EC-20 2.0x Teleconverter", "Attached"},
      // Three lens bytes and two extender bytes are too few for a name.
      {{0, 0, 1}, {0, 0}, "(Undefined 3 bytes)", "(Undefined 2 bytes)", "Attached"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lens_name);
    // Both entries are byte arrays inside the 0x2010 sub-directory. The extender bytes also
    // produce ExtenderStatus.
    const Bytes note =
        olympus_note({{0x2010, {bytes1(0x0201, c.lens), bytes1(0x0301, c.extender)}}}, false);
    const auto tags = walk(note, Manufacturer::OlympusNew);
    EXPECT_EQ(print_of(tags, "LensType"), c.lens_name);
    EXPECT_EQ(print_of(tags, "Extender"), c.extender_name);
    EXPECT_EQ(print_of(tags, "ExtenderStatus"), c.status);
    // ExtenderStatus is added after every entry of the sub-directory, so it is always the last
    // tag.
    EXPECT_EQ(tags.back().name, "ExtenderStatus");
  }
}

TEST_F(VendorRecords, OlympusTextInfo) {
  // The bracketed heading, the tab, the surrounding spaces, the non-breaking space, "x=" with no
  // value and "=y" with no name do not survive as names or values of their own. Type is reported
  // as CameraType.
  const Bytes text = bytes("[Camera Info]\t Type=SR83\nVersion=1.00 x= =y plain\xC2\xA0Mode=A");
  const auto tags = walk(note_dir({undef(0x0208, text)}, false), Manufacturer::Olympus);
  EXPECT_EQ(mwtest::pairs(tags),
            (Pairs{{"CameraType", "SR83"}, {"Version", "1.00"}, {"Mode", "A"}}));
  // Nothing usable: the entry stays an ordinary one.
  const auto plain = walk(note_dir({undef(0x0208, bytes("[x] a= =b"))}, false), Manufacturer::Olympus);
  EXPECT_EQ(names(plain), (std::vector<std::string>{"TextInfo"}));
}

TEST_F(VendorRecords, OlympusPreviewImage) {
  const bool be = false;
  const auto note_with = [&](std::uint32_t start, std::uint32_t length) {
    Bytes n = olympus_note({{0x2020, {long1(0x0101, start, be), long1(0x0102, length, be)}}}, be);
    // The note is padded to 200 bytes of 0xAB, so a preview at 100 with length 60 ends at 160,
    // inside the data.
    n.resize(200, 0xAB);
    return n;
  };
  auto tags = walk(note_with(100, 60), Manufacturer::OlympusNew, be);
  const Tag* preview = find(tags, "PreviewImage");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->raw_value, Value::binary(Bytes(60, 0xAB)));
  EXPECT_EQ(preview->print_value, "(Binary data 60 bytes, use -b option to extract)");
  EXPECT_EQ(preview->group.family2, "Image");
  EXPECT_EQ(preview->description, "Preview Image");

  // Rejected cases: start 0; 100 + 101 = 201, one byte past the end; a zero length; and 0xFFFFFFF0
  // + 0x20, which wraps to 0x10 in 32 bits.
  for (auto [start, length] : {std::pair{0u, 60u}, {100u, 101u}, {100u, 0u}, {0xFFFFFFF0u, 0x20u}})
    EXPECT_EQ(find(walk(note_with(start, length), Manufacturer::OlympusNew, be), "PreviewImage"),
              nullptr)
        << start << "+" << length;

  // Past the copy budget the tag keeps its text but holds no bytes.
  metaweft::read_budget::start(0);
  // Charges are repeated until no more than 1000 bytes remain.
  while (metaweft::read_budget::remaining() > 1000)
    metaweft::read_budget::charge(metaweft::read_budget::remaining() - 1000);
  const Bytes n = note_with(100, 60);
  // The note is built before this final charge, so only the walk sees a budget of 50, which is
  // less than the 60 preview bytes.
  metaweft::read_budget::charge(metaweft::read_budget::remaining() - 50);
  tags.clear();
  mn::read_makernote_ifd_with_base(n, 0, be, Manufacturer::OlympusNew, tags, "", 0);
  preview = find(tags, "PreviewImage");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->raw_value, Value::binary({}));
  EXPECT_EQ(preview->print_value, "(Binary data 60 bytes, use -b option to extract)");
}

TEST_F(VendorRecords, OlympusSharedSubDirectoryStaysWithinTheBudget) {
  // A 64 KB note: 500 main entries all point at one sub-directory whose 100 entries all name
  // the same 58,000 bytes of text. Decoded in full that is 2.9 GB.
  const bool be = false;
  constexpr std::uint32_t kText = 58000;
  // Worked layout: the sub-directory starts at 2 + 500·12 + 4 = 6006, the text at 6006 + 2 +
  // 100·12 + 4 = 7212, and the note ends at 7212 + 58000 = 65212 bytes.
  const std::uint32_t sub_at = 2 + 12 * 500 + 4;
  const std::uint32_t text_at = sub_at + 2 + 12 * 100 + 4;
  Bytes note = u16s({500}, be);
  // Each main entry is type 4 with count 1, holding the offset of the shared sub-directory inline.
  for (int i = 0; i < 500; ++i) note = cat({note, u16s({0x2010, 4}, be), u32s({1, sub_at}, be)});
  note = cat({note, u32s({0}, be), u16s({100}, be)});
  // Each sub-directory entry is an ASCII value of 58000 bytes, and all of them point at the same
  // text.
  for (int i = 0; i < 100; ++i) note = cat({note, u16s({0x0101, 2}, be), u32s({kText, text_at}, be)});
  note = cat({note, u32s({0}, be), Bytes(kText, 'x')});
  ASSERT_LE(note.size(), 65536u);

  // The budget is tied to the note's size here, unlike the zero used in SetUp.
  metaweft::read_budget::start(note.size());
  const std::uint64_t budget = metaweft::read_budget::remaining();
  const auto tags = walk(note, Manufacturer::Olympus, be);
  std::uint64_t copied = 0;
  // Only the printed text is summed. It must fit in the budget captured before the walk, even
  // though 500 × 100 × 58000 would exceed it.
  for (const Tag& t : tags) copied += t.print_value.size();
  EXPECT_LE(copied, budget);
  // Some of the tag budget was spent on the text, yet more than 100 tags still came out, so the
  // walk was limited rather than abandoned.
  EXPECT_LT(metaweft::read_budget::tags_remaining(), kText);
  EXPECT_GT(tags.size(), 100u);
}

// ---- PrintIM, Minolta, Panasonic, Ricoh, Apple ----

TEST_F(VendorRecords, PrintImVersionIsTheFourBytesAfterTheSignature) {
  using namespace std::string_literals;
  // The maker note is Casio's, but the PrintIM entry is decoded the same way whatever the vendor.
  const auto tags = walk(note_dir({undef(0x0E00, bytes("PrintIM\0"s "0300\0\0"s))}, true),
                         Manufacturer::Casio, true);
  ASSERT_EQ(tags.size(), 1u);
  // The signature is the seven letters, so the version begins at the NUL in byte 7 and takes bytes
  // 7 to 10.
  EXPECT_EQ(tags[0].print_value, "\0"s "030");
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"PrintIM", "PrintIM", "Printing"}));
  EXPECT_EQ(tags[0].description, "PrintIM Version");
  // 11 bytes are too few: the ordinary entry remains.
  EXPECT_TRUE(mn::decode_printim(bytes("PrintIM\0"s "030"s)).empty());
  EXPECT_EQ(find(walk(note_dir({undef(0x0E00, bytes("PrintIM\0"s "030"s))}, true),
                      Manufacturer::Casio, true),
                 "PrintIMVersion"),
            nullptr);
}

TEST_F(VendorRecords, MinoltaRecords) {
  for (bool be : {false, true}) {
    // The first word (9) yields no tag. The next four words become the four names in order, as
    // text.
    auto tags = mn::decode_minolta_record(0x0003, u32s({9, 1, 2, 3, 4}, be), be, "");
    EXPECT_EQ(mwtest::pairs(tags), (Pairs{{"ExposureMode", "1"}, {"FlashMode", "2"},
                                          {"WhiteBalance", "3"}, {"MinoltaImageSize", "4"}}));
    EXPECT_EQ(tags[0].raw_value, Value::string("1"));
  }
  // Only the last of 64 zero words is set. This record yields 48 tags, the last coming from that
  // final word.
  Bytes big(64 * 4, 0);
  big[63 * 4] = 5;
  auto tags = mn::decode_minolta_record(0x0001, big, false, "");
  EXPECT_EQ(tags.size(), 48u);
  EXPECT_EQ(tags.back().name, "FlashMetering");
  EXPECT_EQ(tags.back().print_value, "5");

  // The same one-byte value gives a tag for one model name and none for the other two, so this
  // record depends on the model string.
  EXPECT_EQ(mwtest::pairs(mn::decode_minolta_record(0x0018, Bytes{0}, false, "DiMAGE A200")),
            (Pairs{{"ImageStabilization", "On"}}));
  EXPECT_TRUE(mn::decode_minolta_record(0x0018, Bytes{1}, false, "DiMAGE 7").empty());
  EXPECT_TRUE(mn::decode_minolta_record(0x0018, Bytes{1}, false, "DiMAGE A").empty());

  // A zero length and an 8-byte value both print a length of 0, and neither adds a PreviewImage.
  EXPECT_EQ(mwtest::pairs(mn::decode_minolta_record(0x0089, u32s({0}, true), true, "")),
            (Pairs{{"PreviewImageLength", "0"}}));
  EXPECT_EQ(mwtest::pairs(mn::decode_minolta_record(0x0089, Bytes(8, 1), true, "")),
            (Pairs{{"PreviewImageLength", "0"}}));
  // A nonzero 4-byte length adds a PreviewImage placeholder that reports the length but holds no
  // copied bytes.
  tags = mn::decode_minolta_record(0x0089, u32s({47355}, false), false, "");
  EXPECT_EQ(mwtest::pairs(tags), (Pairs{{"PreviewImageLength", "47355"},
                                        {"PreviewImage", "(Binary data 47355 bytes)"}}));
  EXPECT_EQ(tags[0].raw_value, Value::u32(47355));
  EXPECT_EQ(tags[1].group.family2, "Image");
}

TEST_F(VendorRecords, PanasonicFacePositions) {
  // The record is a face count of 7 followed by 19 words numbered from 0, for 40 bytes in all.
  Bytes rec = u16s({7}, true);
  for (std::uint32_t i = 0; i < 19; ++i) put16(rec, i, true);
  ASSERT_EQ(rec.size(), 40u);
  // Only four whole groups of four words fit after the count, so four positions are reported even
  // though the count says 7. The three leftover words are dropped.
  auto tags = mn::decode_panasonic_record(rec, true);
  EXPECT_EQ(mwtest::pairs(tags),
            (Pairs{{"NumFacePositions", "7"}, {"Face1Position", "0 1 2 3"},
                   {"Face2Position", "4 5 6 7"}, {"Face3Position", "8 9 10 11"},
                   {"Face4Position", "12 13 14 15"}}));
  EXPECT_EQ(tags[1].description, "Face 1 Position");
  EXPECT_EQ(tags[1].raw_value,
            Value::list({Value::u16(0), Value::u16(1), Value::u16(2), Value::u16(3)}));
  // Two more bytes complete a fifth group of four words.
  rec.resize(42);
  EXPECT_EQ(mn::decode_panasonic_record(rec, true).back().name, "Face5Position");
  EXPECT_EQ(mwtest::pairs(mn::decode_panasonic_record(cat({u16s({1, 9, 9, 9, 9}, false)}), false)),
            (Pairs{{"NumFacePositions", "1"}, {"Face1Position", "9 9 9 9"}}));
  // A single byte cannot hold the count, so nothing is reported.
  EXPECT_TRUE(mn::decode_panasonic_record(Bytes{7}, true).empty());
}

TEST_F(VendorRecords, RicohImageInfo) {
  const Bytes rec = {0x0A, 0x20, 0x07, 0x98, 0, 0, 0x20, 0x23, 0x05, 0x17, 0x12, 0x34, 0x56};
  // Width and height are big-endian whatever the note says.
  EXPECT_EQ(mwtest::pairs(mn::decode_ricoh_image_info(rec, false)),
            (Pairs{{"RicohImageWidth", "2592"}, {"RicohImageHeight", "1944"},
                   {"RicohDate", "2023:05:17 12:34:56"}}));
  // Without its last byte the record keeps width and height but loses the date.
  EXPECT_EQ(mn::decode_ricoh_image_info(Bytes(rec.begin(), rec.begin() + 12), true).size(), 2u);
  EXPECT_TRUE(mn::decode_ricoh_image_info(Bytes{1, 2, 3}, true).empty());
}

TEST_F(VendorRecords, RicohCameraInfoDates) {
  // Builds a big-endian directory with the count written separately from the entries, so a test
  // can claim more entries than it holds. Each value field is the first four bytes of the value,
  // zero-padded, and the count is the value's real length. No next-directory offset is written.
  const auto dir = [](std::vector<std::tuple<std::uint16_t, std::uint16_t, Bytes>> es,
                      std::uint16_t count) {
    Bytes b = u16s({count}, true);
    for (auto& [tag, type, v] : es) {
      put16(b, tag, true);
      put16(b, type, true);
      put32(b, static_cast<std::uint32_t>(v.size()), true);
      v.resize(std::max<std::size_t>(v.size(), 4), 0);
      b.insert(b.end(), v.begin(), v.begin() + 4);
    }
    return b;
  };
  using Ts = std::vector<std::tuple<std::uint16_t, std::uint16_t, Bytes>>;
  // A three-byte value of zeros reads as an empty string, and "ab" with count 2 reads as "ab".
  const Bytes inline_dates = dir(Ts{{4, 2, bytes("ab")}, {5, 2, Bytes(3, 0)}}, 2);
  auto tags = mn::decode_ricoh_subdir(inline_dates, {});
  EXPECT_EQ(mwtest::pairs(tags), (Pairs{{"ManufactureDate1", "ab"}, {"ManufactureDate2", ""}}));
  EXPECT_EQ(*tags[0].id.as_numeric(), 4);
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"MakerNotes", "Ricoh", "Time"}));

  const Bytes header = bytes("[Ricoh Camera Info]");
  // Header skipped (with one more byte) only when the value is longer than 20 bytes.
  EXPECT_EQ(mn::decode_ricoh_subdir(cat({header, {0}, inline_dates}), {}).size(), 2u);
  // Exactly 20 bytes are not skipped and do not form a usable directory.
  EXPECT_TRUE(mn::decode_ricoh_subdir(cat({header, {0}}), {}).empty());

  // A count of 0 yields nothing.
  EXPECT_TRUE(mn::decode_ricoh_subdir(dir(Ts{{4, 2, bytes("ab")}}, 0), {}).empty());
  // A count of 101 yields nothing even with 1300 spare bytes to read.
  EXPECT_TRUE(mn::decode_ricoh_subdir(cat({dir(Ts{{4, 2, bytes("ab")}}, 101), Bytes(1300, 0)}), {}).empty());
  // A type-7 value is not read as a date.
  EXPECT_TRUE(mn::decode_ricoh_subdir(dir(Ts{{4, 7, bytes("ab")}}, 1), {}).empty());
  // The third entry would end past the directory: the first two still count.
  EXPECT_EQ(mn::decode_ricoh_subdir(dir(Ts{{4, 2, bytes("a")}, {5, 2, bytes("b")}}, 3), {}).size(), 2u);

  // An 11-byte date whose offset lies past the directory: found from the value's start, then
  // from the walker's buffer.
  Bytes far = cat({header, {0}, u16s({1, 4, 2}, true), u32s({11, 40}, true)});
  far.resize(60, ' ');
  const Bytes date = bytes("2011:02:03");
  std::copy(date.begin(), date.end(), far.begin() + 40);
  // The NUL at byte 50 ends the 11-byte date, so the printed text is the ten characters before it.
  far[50] = 0;
  EXPECT_EQ(mwtest::pairs(mn::decode_ricoh_subdir(far, {})), (Pairs{{"ManufactureDate1", "2011:02:03"}}));
  Bytes buffer(4000, 'z');
  // An offset of 3000 lies far past this 14-byte value, so the five bytes are taken from the
  // 4000-byte buffer instead.
  const Bytes outside = cat({u16s({1, 5, 2}, true), u32s({5, 3000}, true)});
  EXPECT_EQ(mwtest::pairs(mn::decode_ricoh_subdir(outside, buffer)), (Pairs{{"ManufactureDate2", "zzzzz"}}));
  // An offset near 2^32 fits in neither the value nor the buffer, so the entry is dropped.
  EXPECT_TRUE(mn::decode_ricoh_subdir(cat({u16s({1, 5, 2}, true), u32s({5, 0xFFFFFFFE}, true)}), buffer).empty());
}

TEST_F(VendorRecords, AppleRunTime) {
  auto tags = mn::decode_apple_run_time(
      plist_of_integers({{"flags", 1}, {"value", 3600000}, {"epoch", 0}, {"timescale", 1000}}));
  EXPECT_EQ(mwtest::pairs(tags),
            (Pairs{{"RunTimeFlags", "Valid"}, {"RunTimeValue", "3600000"}, {"RunTimeEpoch", "0"},
                   {"RunTimeScale", "1000"}, {"RunTimeSincePowerUp", "1:00:00"}}));
  EXPECT_EQ(tags[0].raw_value, Value::i32(1));
  EXPECT_EQ(tags[4].raw_value, Value::string("3600"));
  EXPECT_EQ(tags[4].group, (metaweft::TagGroup{"Composite", "Composite", "Image"}));
  EXPECT_EQ(tags[1].group, (metaweft::TagGroup{"MakerNotes", "Apple", "Image"}));

  struct Case {
    std::int64_t flags, value, epoch, scale;
    const char* flags_text;
    std::int32_t flags_raw, epoch_raw;
    const char* raw;
    const char* since;
  };
  // In the first case, 5 / 2 = 2.5 rounds to raw "2", and 7 / 2 = 3.5 rounds to "4", yet the
  // printed seconds are truncated (2 and 3). Raw flags and epoch keep only the low 32 bits:
  // 0x100000001 gives 1 and 0x1FFFFFFFF gives -1. Flags other than 1 and 3 print as the number. A
  // negative value makes every field negative. INT64_MAX prints as 2^63.
  const Case cases[] = {
      {3, 5, 1, 2, "Valid, Has been rounded", 3, 1, "2", "0:00:02"},   // 2.5: half to even
      {7, 7, 0, 2, "7", 7, 0, "4", "0:00:03"},                         // 3.5
      {0x100000001, -3661, 0x1FFFFFFFF, 1, "4294967297", 1, -1, "-3661", "-1:-1:-1"},
      {1, INT64_MAX, INT64_MIN, 1, "Valid", 1, 0, "9223372036854775808", "2562047788015215:30:08"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    tags = mn::decode_apple_run_time(plist_of_integers(
        {{"flags", c.flags}, {"value", c.value}, {"epoch", c.epoch}, {"timescale", c.scale}}));
    ASSERT_EQ(tags.size(), 5u);
    EXPECT_EQ(tags[0].print_value, c.flags_text);
    EXPECT_EQ(tags[0].raw_value, Value::i32(c.flags_raw));
    EXPECT_EQ(tags[2].print_value, std::to_string(c.epoch));
    EXPECT_EQ(tags[2].raw_value, Value::i32(c.epoch_raw));
    EXPECT_EQ(tags[4].raw_value, Value::string(c.raw));
    EXPECT_EQ(tags[4].print_value, c.since);
  }
  // Missing keys produce no tags, and a timescale of 0 produces no RunTimeSincePowerUp.
  EXPECT_EQ(names(mn::decode_apple_run_time(plist_of_integers({{"value", 10}, {"timescale", 0}}))),
            (std::vector<std::string>{"RunTimeValue", "RunTimeScale"}));
  EXPECT_EQ(names(mn::decode_apple_run_time(plist_of_integers({{"timescale", 5}}))),
            (std::vector<std::string>{"RunTimeScale"}));
  // Not a property list: nothing, and the walker drops the entry.
  EXPECT_TRUE(mn::decode_apple_run_time(Bytes(60, 1)).empty());
  // Unlike the ordinary entries above, an unreadable run-time entry leaves no raw tag behind.
  EXPECT_TRUE(walk(note_dir({undef(0x0003, Bytes(60, 1))}, true), Manufacturer::Apple, true).empty());
}

// ---- through the whole engine ----

namespace {

fs::path jpeg_with_note(const std::string& name, const std::string& make, const std::string& model,
                        const Bytes& note, bool be) {
  // The maker note is embedded in a JPEG's EXIF block with this make and model and is written to a
  // temporary file that the engine can open by path.
  const Bytes jpeg = mwtest::jpeg_with_maker_note(make, model, note, be);
  const fs::path p = mwtest::temp_dir("vendor_records") / name;
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                            static_cast<std::streamsize>(jpeg.size()));
  return p;
}

// The dump's lines of one family-1 group, as "name=value".
std::vector<std::string> group_lines(const mwtest::Dump& d, std::string_view family0,
                                     std::string_view family1) {
  // Each dump line is family0, family1, name and value separated by tabs. After the prefix, the
  // first tab is replaced with '=' to give "name=value", in the order the dump lists them.
  std::vector<std::string> out;
  std::size_t at = 0;
  const std::string prefix = std::string(family0) + "\t" + std::string(family1) + "\t";
  while (at < d.out.size()) {
    // A last line with no newline runs to the end of the output.
    const std::size_t end = std::min(d.out.find('\n', at), d.out.size());
    const std::string line = d.out.substr(at, end - at);
    if (line.rfind(prefix, 0) == 0) {
      std::string rest = line.substr(prefix.size());
      rest[rest.find('\t')] = '=';
      out.push_back(rest);
    }
    at = end + 1;
  }
  return out;
}

}  // namespace

TEST(VendorRecordsDump, NotesInJpegExifBlocks) {
  using V = std::vector<std::string>;
  using namespace std::string_literals;
  {
    const bool be = false;
    // The header comes before the directory, so its length shifts every offset that olympus_note
    // patches.
    const Bytes header = bytes("OLYMPUS\0II\x03\0"s);
    const Bytes body = olympus_note(
        {{0x2010, {bytes1(0x0201, {0, 0, 0x13, 0x10}), bytes1(0x0301, {0, 0, 0, 0})}},
         {0x2020, {{0x0200, 3, 1, u16s({2}, be)}}}},
        be, {undef(0x0208, bytes("[P] Type=SR83"))}, header);
    const auto d = mwtest::dump(jpeg_with_note("olympus.jpg", "OLYMPUS IMAGING CORP.", "E-P3", body, be));
    // CameraType comes from the main directory's text entry and is listed first. The lens,
    // extender and exposure tags come from the two sub-directories, and ExtenderStatus closes the
    // group.
    EXPECT_EQ(group_lines(d, "MakerNotes", "Olympus"),
              (V{"CameraType=SR83", "LensType=Olympus M.Zuiko Digital 14-42mm F3.5-5.6 II R",
                 "Extender=None", "ExposureMode=2", "ExtenderStatus=Not attached"}));
  }
  {
    const bool be = true;
    // Offsets in these notes count from kMakerNoteAt, the origin passed to note_dir, rather than
    // from the start of the note. The three-word camera record gives only the first two names.
    const Bytes note = note_dir({undef(0x0003, u32s({0, 1, 2}, be)), long1(0x0089, 99, be),
                                 undef(0x0E00, bytes("PrintIM\0"s "0250\0\0\0"s))},
                                be, mwtest::kMakerNoteAt);
    const auto d = mwtest::dump(jpeg_with_note("minolta.jpg", "KONICA MINOLTA", "DiMAGE Z3", note, be));
    EXPECT_EQ(group_lines(d, "MakerNotes", "Minolta"),
              (V{"ExposureMode=1", "FlashMode=2", "PreviewImageLength=99",
                 "PreviewImage=(Binary data 99 bytes)"}));
    // The seven-letter signature puts the NUL first, so the version prints as \0 followed by
    // "025".
    EXPECT_EQ(group_lines(d, "PrintIM", "PrintIM"), (V{R"(PrintIMVersion=\0025)"}));  // NUL written as \0
  }
  {
    const bool be = false;
    // The 0x004E record is a face count of 1 and one group of four words, placed after the
    // twelve-byte header.
    const Bytes note = note_dir({undef(0x004E, u16s({1, 10, 20, 30, 40}, be))}, be, mwtest::kMakerNoteAt,
                                bytes("Panasonic\0\0\0"s));
    const auto d = mwtest::dump(jpeg_with_note("panasonic.jpg", "Panasonic", "DMC-FH25", note, be));
    EXPECT_EQ(group_lines(d, "MakerNotes", "Panasonic"),
              (V{"NumFacePositions=1", "Face1Position=10 20 30 40"}));
  }
  {
    const bool be = true;
    const Bytes info = {0x0A, 0x20, 0x07, 0x98, 0, 0, 0x20, 0x23, 0x05, 0x17, 0x12, 0x34, 0x56};
    // A one-entry Ricoh sub-directory whose three-byte date "ab" plus NUL sits inline, padded to
    // four bytes.
    Bytes sub = cat({u16s({1, 4, 2}, true), u32s({3}, true), bytes("ab"), {0, 0}});
    const Bytes note = note_dir({undef(0x1001, info), undef(0x2001, sub)}, be, mwtest::kMakerNoteAt,
                                bytes("Ricoh\0\0\0"s));
    const auto d = mwtest::dump(jpeg_with_note("ricoh.jpg", "RICOH", "Caplio", note, be));
    EXPECT_EQ(group_lines(d, "MakerNotes", "Ricoh"),
              (V{"RicohImageWidth=2592", "RicohImageHeight=1944", "RicohDate=2023:05:17 12:34:56",
                 "ManufactureDate1=ab"}));
  }
  {
    const bool be = true;
    // 7322000 / 1000 = 7322 seconds = 2·3600 + 2·60 + 2, which gives "2:02:02" below.
    const Bytes plist =
        plist_of_integers({{"flags", 1}, {"value", 7322000}, {"epoch", 0}, {"timescale", 1000}});
    // Apple notes count offsets from the note's start.
    const Bytes note = note_dir({undef(0x0003, plist)}, be, 0, bytes("Apple iOS\0\0\x01MM"s));
    const auto d = mwtest::dump(jpeg_with_note("apple.jpg", "Apple", "iPhone 6", note, be));
    EXPECT_EQ(group_lines(d, "MakerNotes", "Apple"),
              (V{"RunTimeFlags=Valid", "RunTimeValue=7322000", "RunTimeEpoch=0",
                 "RunTimeScale=1000"}));
    // RunTimeSincePowerUp is listed in the Composite group rather than under the maker note.
    EXPECT_EQ(d.value("Composite\tComposite\tRunTimeSincePowerUp"), "2:02:02");
  }
}

// ---- real files ----

namespace {

// A failed read is recorded as a test failure and gives an empty list, so the following lookups
// fail rather than crash.
std::vector<Tag> read_tags(const fs::path& p) {
  const Bytes b = mwtest::read_file(p);
  metaweft::Metaweft mw;
  auto r = mw.extract_info_from_bytes(b, p.string());
  EXPECT_TRUE(r.ok()) << p;
  return r.ok() ? *r : std::vector<Tag>{};
}

// The corpus location comes from the build. Tests below skip when their sample file is absent.
const fs::path kCorpus = MW_CORPUS_DIR;

}  // namespace

TEST(VendorRecordsRealFiles, OlympusEP3SubDirectories) {
  const fs::path f = kCorpus / "camera-samples/jpg/tests/42_IndexError.jpg";
  if (!fs::exists(f)) GTEST_SKIP() << "corpus missing";
  const auto tags = read_tags(f);
  // Each of these tags comes from a different Olympus sub-directory of the real file and must
  // carry the Olympus family-1 group.
  for (const char* name : {"EquipmentVersion", "CameraSettingsVersion", "RawDevVersion",
                           "ImageProcessingVersion", "FocusInfoVersion", "WB_RBLevels",
                           "FocusMode", "BodyFirmwareVersion"}) {
    const Tag* t = find(tags, name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->group.family1, "Olympus") << name;
  }
  EXPECT_EQ(print_of(tags, "LensType"), "Olympus M.Zuiko Digital 14-42mm F3.5-5.6 II R");
  EXPECT_EQ(print_of(tags, "LensModel"), "OLYMPUS M.14-42mm F3.5-5.6 II R");
  EXPECT_EQ(print_of(tags, "Extender"), "None");
  EXPECT_EQ(print_of(tags, "ExtenderStatus"), "Not attached");
}

TEST(VendorRecordsRealFiles, KonicaMinoltaPreview) {
  const fs::path f = kCorpus / "camera-samples/jpg/Konica_Minolta_DiMAGE_Z3.jpg";
  if (!fs::exists(f)) GTEST_SKIP() << "corpus missing";
  const auto tags = read_tags(f);
  EXPECT_EQ(print_of(tags, "PreviewImageLength"), "47355");
  EXPECT_EQ(print_of(tags, "PreviewImage"), "(Binary data 47355 bytes)");
}

TEST(VendorRecordsRealFiles, PanasonicFaceCount) {
  // The sample is read from a system-wide install location and the test is skipped where it is
  // absent.
  const fs::path f = "/usr/share/gocode/src/github.com/rwcarlsen/goexif/exif/samples/"
                     "2012-06-02-10-12-28-sep-2012-06-02-10-12-28.jpg";
  if (!fs::exists(f)) GTEST_SKIP() << "goexif samples not installed";
  EXPECT_EQ(print_of(read_tags(f), "NumFacePositions"), "0");
}

TEST(VendorRecordsRealFiles, AppleRunTimeMatchesThePropertyList) {
  // Python's plistlib reads the note's property list; the engine must agree with it.
  const fs::path files[] = {kCorpus / "camera-samples/jpg/hdr/iphone_hdr_YES.jpg",
                            kCorpus / "phone-camera-samples/jpeg-exif-1.1.4-IMG_0001.JPG"};
  // Only the first file is checked before running. The second file's read is left to report its
  // own failure.
  if (!fs::exists(files[0])) GTEST_SKIP() << "corpus missing";
  // The script finds the Apple note by its signature, takes the byte order from bytes 12 to 13 and
  // the entry count from bytes 14 to 15, and reads the entry with tag 3 as a property list, with
  // offsets counted from the signature. It prints the same lines the engine should produce, ending
  // with the rounded seconds.
  const std::string script = R"PY(
import plistlib, struct, sys
data = open(sys.argv[1], 'rb').read()
p = data.index(b'Apple iOS\0')
e = '>' if data[p + 12:p + 14] == b'MM' else '<'
n = struct.unpack_from(e + 'H', data, p + 14)[0]
for i in range(n):
    tag, typ, count, off = struct.unpack_from(e + 'HHII', data, p + 16 + 12 * i)
    if tag == 3:
        d = plistlib.loads(data[p + off:p + off + count])
flags = {1: 'Valid', 3: 'Valid, Has been rounded'}.get(d['flags'], str(d['flags']))
s = d['value'] / d['timescale']
print('RunTimeFlags', flags, sep='\t')
print('RunTimeValue', d['value'], sep='\t')
print('RunTimeEpoch', d['epoch'], sep='\t')
print('RunTimeScale', d['timescale'], sep='\t')
print('RunTimeSincePowerUp', '%d:%02d:%02d' % (int(s / 3600), int(s % 3600 / 60), int(s % 60)), sep='\t')
print('raw', '%.0f' % s, sep='\t')
)PY";
  const fs::path py = mwtest::temp_dir("vendor_records") / "runtime.py";
  std::ofstream(py) << script;
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.string());
    // Both paths are wrapped in single quotes for the shell, and a python3 at /usr/bin is
    // required.
    FILE* p = ::popen(("/usr/bin/python3 '" + py.string() + "' '" + f.string() + "'").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    // A nonzero exit means the script failed, and its output is shown with the failure.
    ASSERT_EQ(::pclose(p), 0) << out;
    const auto tags = read_tags(f);
    Pairs got;
    // Only tags whose names begin with "RunTime" are kept, in the engine's order, which must match
    // the order the script prints them in.
    for (const Tag& t : tags)
      if (t.name.rfind("RunTime", 0) == 0) got.emplace_back(t.name, t.print_value);
    got.emplace_back("raw", find(tags, "RunTimeSincePowerUp")
                                ? find(tags, "RunTimeSincePowerUp")->raw_value.to_display_string()
                                : "<none>");
    std::string expected_text;
    // The engine's pairs are joined in the script's tab-and-newline format so the two outputs can
    // be compared as single strings.
    for (const auto& [k, v] : got) expected_text += k + "\t" + v + "\n";
    EXPECT_EQ(expected_text, out);
  }
}
