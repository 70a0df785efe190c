// Canon CRW files and CIFF heaps: header checks, the directory walk, the one-tag entries, the
// multi-field records, the XMP packet after the heap, and the bounds on hostile heaps.

#include "formats/canon_raw.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/jpeg.hpp"
#include "test_support.hpp"

namespace cr = metaweft::formats::canon_raw;
using metaweft::Tag;
using metaweft::Value;
using mwtest::Bytes;
using mwtest::Pairs;
using mwtest::pairs;
using mwtest::print_of;
using namespace std::string_view_literals;

namespace {

// Appends v as two bytes in the chosen order: be true gives big-endian, matching an "MM" header;
// false gives little-endian, matching "II".
void put16(Bytes& b, std::uint16_t v, bool be) {
  const Bytes w = be ? mwtest::be16(v) : mwtest::le16(v);
  b.insert(b.end(), w.begin(), w.end());
}
// The 32-bit form of put16, used for the header length, the directory offset and each entry's size
// and offset.
void put32(Bytes& b, std::uint32_t v, bool be) {
  const Bytes w = be ? mwtest::be32(v) : mwtest::le32(v);
  b.insert(b.end(), w.begin(), w.end());
}
// Each int is cast to uint16_t, so a negative wraps to its two's-complement word: -8 is written as
// 0xFFF8, and the signed records read it back as -8.
Bytes words(bool be, std::initializer_list<int> v) {
  Bytes b;
  for (int x : v) put16(b, static_cast<std::uint16_t>(x), be);
  return b;
}
// Takes int64 so both 4294967295 and negative numbers can be listed; the cast keeps the low 32
// bits, so -18000 is written as 2^32 - 18000.
Bytes longs(bool be, std::initializer_list<std::int64_t> v) {
  Bytes b;
  for (auto x : v) put32(b, static_cast<std::uint32_t>(x), be);
  return b;
}
Bytes floats(bool be, std::initializer_list<float> v) {
  Bytes b;
  for (float f : v) {
    std::uint32_t bits;
    // Copying through memcpy moves the float's IEEE single bit pattern into an integer, which
    // put32 then writes in the chosen byte order, so the reader sees the same bits in either
    // order.
    std::memcpy(&bits, &f, 4);
    put32(b, bits, be);
  }
  return b;
}

// One directory entry: its tag word and value. With bit 14 set the value (8 bytes) sits in
// the entry; otherwise `forced` may replace the (size, offset) pair written.
struct E {
  std::uint16_t tag;
  Bytes value;
  // Used only when bit 14 is clear; lets a test write a size or offset that runs past the input or
  // its block, or that points several entries at the same bytes.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> forced = std::nullopt;
};

// A block: the values, then the directory, then the directory's offset.
Bytes block(const std::vector<E>& es, bool be, const Bytes& lead = {}) {
  // The lead bytes come before every value, so each recorded offset counts from the block start
  // and includes the lead; 16 lead bytes move the first value to offset 16.
  Bytes b = lead;
  std::vector<std::uint32_t> at;
  for (const E& e : es) {
    // An offset is recorded for every entry to keep `at` aligned with `es`, but it is written only
    // for entries whose value lies outside the directory.
    at.push_back(static_cast<std::uint32_t>(b.size()));
    if (!(e.tag & 0x4000)) b.insert(b.end(), e.value.begin(), e.value.end());
  }
  // The directory follows the values; its offset from the block start becomes the block's last
  // four bytes, where the reader looks for it.
  const auto dir = static_cast<std::uint32_t>(b.size());
  put16(b, static_cast<std::uint16_t>(es.size()), be);
  for (std::size_t i = 0; i < es.size(); ++i) {
    put16(b, es[i].tag, be);
    if (es[i].tag & 0x4000) {
      Bytes v = es[i].value;
      // An in-entry value takes exactly eight bytes: shorter values are padded with zeros and
      // longer ones are cut, so each entry is 2 + 8 = 10 bytes in either branch.
      v.resize(8, 0);
      b.insert(b.end(), v.begin(), v.end());
    } else {
      put32(b, es[i].forced ? es[i].forced->first : static_cast<std::uint32_t>(es[i].value.size()), be);
      put32(b, es[i].forced ? es[i].forced->second : at[i], be);
    }
  }
  put32(b, dir, be);
  return b;
}

// Header length 14 covers the two order bytes, the 32-bit length and the eight-byte signature, so
// the root block starts at file offset 14.
Bytes crw(const std::vector<E>& root, bool be = false, const Bytes& lead = {}) {
  Bytes b = be ? mwtest::bytes("MM") : mwtest::bytes("II");
  put32(b, 14, be);
  b = mwtest::cat({b, mwtest::bytes("HEAPCCDR"), block(root, be, lead)});
  return b;
}

std::vector<Tag> read(const Bytes& b) {
  // Each parse starts with a fresh read budget sized from the input; RawDataNoticeAndCopyBudget
  // later reads tags_remaining() from it.
  metaweft::read_budget::start(b.size());
  auto r = cr::read_crw(b);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().text);
  // On failure the error text goes into the test log and an empty list comes back, so the caller's
  // comparisons fail instead of going on with a partial result.
  return r.ok() ? *r : std::vector<Tag>{};
}

// The sv literals keep their embedded NULs, so "abc\0\0"sv gives five bytes, not three.
Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

}  // namespace

TEST(CanonRaw, HeaderChecks) {
  struct Case {
    Bytes bytes;
    const char* error;
  };
  Bytes heap = mwtest::cat({mwtest::bytes("II"), mwtest::le32(14), mwtest::bytes("HEAPCCDR")});
  Bytes small_header = heap;
  // Byte 2 is the low byte of the little-endian header length, so these copies claim 13 and 15
  // instead of 14; both are expected to fail with the signature message.
  small_header[2] = 13;
  Bytes big_header = heap;
  big_header[2] = 15;
  Bytes no_heap = heap;
  // Byte 6 is the first letter of the signature, so a lowercase h must fail the check.
  no_heap[6] = 'h';
  const Case cases[] = {
      {Bytes(heap.begin(), heap.begin() + 13), "file too small for CRW"},
      {mwtest::cat({mwtest::bytes("MI"), Bytes(heap.begin() + 2, heap.end())}), "invalid CRW byte order"},
      {small_header, "invalid CRW HEAP signature"},
      {big_header, "invalid CRW HEAP signature"},
      {no_heap, "invalid CRW HEAP signature"},
  };
  // Every malformed header must fail with the kind InvalidData and exactly the listed text.
  for (const auto& c : cases) {
    auto r = cr::read_crw(c.bytes);
    ASSERT_FALSE(r.ok()) << c.error;
    EXPECT_EQ(r.error().kind, metaweft::Error::Kind::InvalidData);
    EXPECT_EQ(r.error().text, c.error);
  }
  // The 14-byte header with no block after it parses with no error and yields no tags.
  auto empty = cr::read_crw(heap);
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->empty());
}

TEST(CanonRaw, DirectoryWalk) {
  for (bool be : {false, true}) {
    SCOPED_TRACE(be ? "big-endian" : "little-endian");
    // The nested block's value offsets count from the start of that block, not from the file,
    // which only works if the reader treats each sub-directory value as its own block.
    const Bytes file_block = block({{0x0805, text("inside\0"sv)}, {0x0810, text("Me"sv)}}, be);
    // 0x8810 and the unknown 0x7777 give no tags. The in-entry FileNumber 10000 prints as
    // "1-0000": values above 9999 are split into value / 10000 and value % 10000, the remainder
    // padded to four digits.
    const auto tags = read(crw({{0x0805, text("a comment\0\0"sv)},
                                {0x8810, text("ignored"sv)},
                                {0x4000 | 0x1817, longs(be, {10000, 77})},
                                {0x2804, file_block},
                                {0x100A, words(be, {1})},
                                {0x7777, text("no such id"sv)}},
                               be));
    // Tags come out in directory order, and the sub-block's tags appear at the position of the
    // entry that holds it.
    EXPECT_EQ(pairs(tags), (Pairs{{"UserComment", "a comment"},
                                  {"FileNumber", "1-0000"},
                                  {"CanonFileDescription", "inside"},
                                  {"OwnerName", "Me"},
                                  {"TargetImageType", "Written Document"}}));
    EXPECT_EQ(tags[0].description, "User Comment");
    EXPECT_EQ(tags[2].description, "File Description");
    // The id is 0x1817 without the 0x4000 location bit, and the raw value keeps only the first of
    // the two longs.
    EXPECT_EQ(*tags[1].id.as_numeric(), 0x1817);
    EXPECT_EQ(tags[1].raw_value, Value::u32(10000));
    EXPECT_EQ(tags[1].group, (metaweft::TagGroup{"MakerNotes", "MakerNotes", "Camera"}));
  }
  // A value past the input is skipped, a sub-block past its parent too; later entries stay.
  const auto tags = read(crw({{0x0810, text("x"sv), std::pair<std::uint32_t, std::uint32_t>{4, 1000}},
                              {0x300A, {}, std::pair<std::uint32_t, std::uint32_t>{100, 0}},
                              {0x0815, text("kept"sv)}}));
  EXPECT_EQ(pairs(tags), (Pairs{{"CanonImageType", "kept"}}));
}

TEST(CanonRaw, NestingStopsBelowDepthTen) {
  // Twelve levels: each block holds its depth as OwnerName and the next block.
  Bytes inner = block({{0x0810, text("11"sv)}}, false);
  // Built from the inside out, so the outermost block holds depth 0. The expected list ends at
  // "10", so the block that holds "11" is never read.
  for (int depth = 10; depth >= 0; --depth)
    inner = block({{0x0810, text(std::to_string(depth))}, {0x300A, inner}}, false);
  // The same header that crw() writes, put in front of a root block that was built beforehand.
  Bytes file = mwtest::cat({mwtest::bytes("II"), mwtest::le32(14), mwtest::bytes("HEAPCCDR"), inner});
  std::vector<std::string> seen;
  for (const Tag& t : read(file)) seen.push_back(t.print_value);
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

TEST(CanonRaw, EntryValuesAndPrints) {
  struct Case {
    std::uint16_t tag;
    Bytes value;
    const char* name;
    const char* print;
  };
  // The cases show how the printing is chosen: text with trailing NULs prints trimmed, text
  // holding a control byte prints as binary, a value too short to be a serial number prints ten
  // zeros, unknown model ids print as uppercase hex, and unknown serial formats print as lowercase
  // hex.
  const Case cases[] = {
      {0x0000, text("abc\0\0"sv), "NullRecord", "abc"},
      {0x0000, Bytes{'a', 1, 0}, "NullRecord", "(Binary data 3 bytes)"},
      {0x0032, Bytes(4, 0), "CanonColorInfo1", "(Binary data 4 bytes)"},
      {0x0816, text("\0\0"sv), "OriginalFileName", ""},
      {0x101C, Bytes{7}, "BaseISO", "(Binary data 1 bytes)"},
      {0x180B, longs(false, {0}), "SerialNumber", "0000000000"},
      {0x180B, longs(false, {1234567}), "SerialNumber", "0001234567"},
      {0x180B, Bytes{1, 2}, "SerialNumber", "0000000000"},
      {0x1817, longs(false, {9999}), "FileNumber", "9999"},
      {0x1817, longs(false, {1001234}), "FileNumber", "100-1234"},
      {0x1834, longs(false, {0x800001AB}), "CanonModelID", "0x800001AB"},
      {0x1834, longs(false, {0x80000170}), "CanonModelID", "EOS Digital Rebel / 300D / Kiss Digital"},
      {0x1834, longs(false, {0x80000286}), "CanonModelID", "EOS-1D Mark III"},
      {0x183B, longs(false, {0x12AB}), "SerialNumberFormat", "0x000012ab"},
      {0x183B, longs(false, {0xA0000000}), "SerialNumberFormat", "Format 2"},
      {0x10B4, words(false, {65535}), "ColorSpace", "Uncalibrated"},
      {0x10B4, words(false, {3}), "ColorSpace", "3"},
      {0x100A, words(false, {2}), "TargetImageType", "2"},
      {0x2008, Bytes(5, 0xFF), "ThumbnailImage", "(Binary data 5 bytes, use -b option to extract)"},
  };
  for (const auto& c : cases) {
    const auto tags = read(crw({{c.tag, c.value}}));
    // std::hex makes a failure message show the tag in hex.
    EXPECT_EQ(pairs(tags), (Pairs{{c.name, c.print}})) << std::hex << c.tag;
  }
  // Two NULs give a binary raw value of those two bytes, unlike "abc\0\0", whose trailing NULs
  // were trimmed away.
  const auto binary = read(crw({{0x0000, Bytes{0, 0}}}));
  ASSERT_EQ(binary.size(), 1u);
  EXPECT_EQ(binary[0].raw_value, Value::binary({0, 0}));

  // An in-entry value is the eight bytes after the tag word, whatever the offset says; the
  // sub-directory ids reach the table that way.
  const auto in_entry = read(crw({{0x4000 | 0x3002, Bytes{1, 2, 3, 4, 5, 6, 7, 8}},
                                  {0x4000 | 0x0810, text("in entry"sv)}}));
  EXPECT_EQ(pairs(in_entry), (Pairs{{"ShootingRecord", "(Binary data 8 bytes)"}, {"OwnerName", "in entry"}}));
}

TEST(CanonRaw, RawDataNoticeAndCopyBudget) {
  // A 4,000,000-byte value is within the budget, so all of its bytes are copied.
  const Bytes raw(4000000, 0x5A);
  const auto tags = read(crw({{0x2005, raw}}));
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].print_value, "(Binary data 4000000 bytes, use -b option to extract)");
  EXPECT_EQ(tags[0].raw_value.get_if<Value::Binary>()->bytes.size(), 4000000u);

  // 65,535 entries all pointing at one 1 MB value: the copies stop at the byte bound; every
  // entry past it keeps its tag and notice without bytes, within the tag bound.
  const Bytes big(1 << 20, 7);
  Bytes b = big;
  const auto dir = static_cast<std::uint32_t>(b.size());
  // 65535 is the largest count the 16-bit word can hold. Each 10-byte entry claims the whole 1 MiB
  // value at block offset 0.
  put16(b, 65535, false);
  for (int i = 0; i < 65535; ++i) {
    put16(b, 0x2007, false);
    put32(b, 1 << 20, false);
    put32(b, 0, false);
  }
  put32(b, dir, false);
  const Bytes file = mwtest::cat({mwtest::bytes("II"), mwtest::le32(14), mwtest::bytes("HEAPCCDR"), b});
  const auto many = read(file);
  std::uint64_t copied = 0;
  std::size_t empty = 0;
  for (const Tag& t : many) {
    const auto& bytes = t.raw_value.get_if<Value::Binary>()->bytes;
    copied += bytes.size();
    empty += bytes.empty();
    ASSERT_EQ(t.print_value, "(Binary data 1048576 bytes, use -b option to extract)");
  }
  EXPECT_LE(copied, std::uint64_t{64} << 20);
  // At most 64 MiB is copied but more than 63 MiB, so roughly 64 of the 65,535 entries carry bytes
  // and the rest carry only the notice.
  EXPECT_GT(copied, std::uint64_t{63} << 20);
  EXPECT_GT(empty, 65000u);
  EXPECT_EQ(many.size(), 65535u);
  // The memory taken by the returned tags must fit within the part of the 64 MiB tag budget that
  // has been used.
  EXPECT_LE(many.size() * sizeof(Tag), (std::uint64_t{64} << 20) - metaweft::read_budget::tags_remaining());
}

TEST(CanonRaw, FanOutHeapFinishesAndKeepsLaterEntries) {
  // Twenty entries that each span their whole block, then an owner name: the same block is
  // never walked again below itself.
  Bytes b;
  const auto dir = static_cast<std::uint32_t>(b.size());
  // The directory sits at block offset 0, so every sub-directory below that spans offset 0 and the
  // full length holds this same directory again.
  put16(b, 21, false);
  for (int i = 0; i < 20; ++i) {
    put16(b, 0x300A, false);
    put32(b, 0, false);  // size filled below
    put32(b, 0, false);
  }
  put16(b, 0x4000 | 0x0810, false);
  b.insert(b.end(), {'O', 'w', 'n', 'e', 'r', 0, 0, 0});
  put32(b, dir, false);
  // Each size can only be written once the block is complete: 2 + 21 * 10 + 4 = 216 bytes. The
  // size field of entry i lies after the count word, i earlier 10-byte entries and its own tag
  // word, hence 2 + 10 * i + 2.
  for (int i = 0; i < 20; ++i) {
    const std::uint32_t size = static_cast<std::uint32_t>(b.size());
    std::memcpy(&b[2 + 10 * i + 2], &size, 4);
  }
  const Bytes file = mwtest::cat({mwtest::bytes("II"), mwtest::le32(14), mwtest::bytes("HEAPCCDR"), b});
  // The owner name appears once, so the walk does not loop on a block that holds itself.
  EXPECT_EQ(pairs(read(file)), (Pairs{{"OwnerName", "Owner"}}));

  // Eleven nested levels of twenty entries that all point at the next level's block: the
  // ranges differ from level to level, so the bound on visited entries ends the walk.
  Bytes level = block({{0x0810, text("deep"sv)}}, false);
  for (int depth = 0; depth < 10; ++depth) {
    // The first entry copies the previous level to offset 0, and the other nineteen are forced to
    // that same size and offset, so twenty entries reach one block and the paths grow twenty-fold
    // per level.
    std::vector<E> es{{0x300A, level}};
    for (int i = 1; i < 20; ++i)
      es.push_back({0x300A, {}, std::pair<std::uint32_t, std::uint32_t>{std::uint32_t(level.size()), 0}});
    level = block(es, false);
  }
  const Bytes deep = mwtest::cat({mwtest::bytes("II"), mwtest::le32(14), mwtest::bytes("HEAPCCDR"), level});
  const auto tags = read(deep);
  EXPECT_GT(tags.size(), 0u);
  EXPECT_LE(tags.size(), std::size_t{1} << 20);
  // The tags that are read still start with the innermost "deep" from the first path.
  EXPECT_EQ(tags.front().print_value, "deep");
}

TEST(CanonRaw, RecordsFocalAfFileAndBalance) {
  // Builds a file with one entry and returns its name and print pairs, in little-endian order
  // unless be is set.
  const auto rec = [](std::uint16_t id, const Bytes& v, bool be = false) {
    return pairs(read(crw({{id, v}}, be)));
  };
  // The same focal word 50 prints as 25 mm after a first word of 2, 50 mm after 1, and 16 mm after
  // 3. A first word of 0 gives no FocalType.
  EXPECT_EQ(rec(0x1029, words(false, {2, 50, 0, 0})), (Pairs{{"FocalType", "Zoom"}, {"FocalLength", "25 mm"}}));
  EXPECT_EQ(rec(0x1029, words(true, {1, 50}), true), (Pairs{{"FocalType", "Fixed"}, {"FocalLength", "50 mm"}}));
  EXPECT_EQ(rec(0x1029, words(false, {0, 35})), (Pairs{{"FocalLength", "35 mm"}}));
  EXPECT_EQ(rec(0x1029, words(false, {3, 50, 39, 1000})),
            (Pairs{{"FocalType", "3"}, {"FocalLength", "16 mm"}, {"FocalPlaneYSize", "25.40 mm"}}));
  // Three bytes hold one whole word, so only the type is decoded.
  EXPECT_EQ(rec(0x1029, Bytes{1, 0, 9}), (Pairs{{"FocalType", "Fixed"}}));
  // One byte holds no whole word: nothing comes out, not even the plain table entry for the id.
  EXPECT_TRUE(rec(0x1029, Bytes{1}).empty());  // claimed: no table tag either
  const auto focal = read(crw({{0x1029, words(false, {2, 50})}}));
  // The raw value is the computed 25 as a double, not the stored word 50.
  EXPECT_EQ(focal[1].raw_value, Value::f64(25));
  EXPECT_EQ(focal[1].description, "Focal Length");

  // AF: N = 9, 54 bytes.
  EXPECT_EQ(rec(0x1038, words(false, {9, 7, 3000, 2000, 300, 200, 10, 20,
                                      -1, 0, 0, 0, 0, 0, 0, 0, 5,
                                      1, 0, 0, 0, 0, 0, 0, 0, 65535, 0x0005})),
            (Pairs{{"NumAFPoints", "9"}, {"ValidAFPoints", "7"}, {"CanonImageWidth", "3000"},
                   {"CanonImageHeight", "2000"}, {"AFImageWidth", "300"}, {"AFImageHeight", "200"},
                   {"AFAreaWidth", "10"}, {"AFAreaHeight", "20"},
                   {"AFAreaXPositions", "-1 0 0 0 0 0 0 0 5"},
                   {"AFAreaYPositions", "1 0 0 0 0 0 0 0 -1"}, {"AFPointsInFocus", "0,2"}}));
  Bytes af = words(false, {9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1000});
  // 0x1000 sets only bit 12, above the nine points, and the expected print is the plain number
  // 4096.
  EXPECT_EQ(rec(0x1038, af).back(), (std::pair<std::string, std::string>{"AFPointsInFocus", "4096"}));
  // Only the point lists: too short for the fixed words past the first two.
  EXPECT_EQ(rec(0x1038, Bytes{1, 0}), (Pairs{{"NumAFPoints", "1"}, {"ValidAFPoints", "0"}}));

  EXPECT_EQ(rec(0x1093, words(false, {0, 0, 3, -2})), (Pairs{{"BracketMode", "ISO"}, {"BracketValue", "-2"}}));
  const auto file_info = read(crw({{0x1093, words(true, {0, 0, -1, 0, 4})}}, true));
  EXPECT_EQ(pairs(file_info), (Pairs{{"BracketMode", "-1"}, {"BracketValue", "0"}, {"BracketShotNumber", "4"}}));
  // The bracket words are signed: 0xFFFF gives the raw value -1 and prints as a number because it
  // has no name.
  EXPECT_EQ(file_info[0].raw_value, Value::i16(-1));

  Bytes wb = words(false, {1, 2, 3, 4, 5, 6, 7, -8, 9, 9});
  // The ten words make two full sets of four levels; the last two words are not enough for a third
  // set.
  EXPECT_EQ(rec(0x10A9, Bytes(wb.begin(), wb.begin() + 20)),
            (Pairs{{"WB_RGGBLevelsAuto", "1 2 3 4"}, {"WB_RGGBLevelsDaylight", "5 6 7 -8"}}));

  EXPECT_EQ(rec(0x10B5, words(false, {5, 2, 640, 480})),
            (Pairs{{"RawJpgQuality", "Superfine"}, {"RawJpgSize", "Small"}, {"RawJpgWidth", "640"}}));
  EXPECT_EQ(rec(0x10B5, Bytes{3, 0, 1, 0, 9}), (Pairs{{"RawJpgQuality", "Fine"}}));

  Bytes sensor = words(false, {0, 3000, 2000, 0, 0, 1, 2, 3, 4, 5, 6, 7, -8});
  const auto s = rec(0x1031, sensor);
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s.back(), (std::pair<std::string, std::string>{"BlackMaskBottomBorder", "-8"}));
  // Eleven bytes hold five whole words, so only the width and height come out, while all 13 words
  // give ten tags ending in the signed border -8.
  EXPECT_EQ(rec(0x1031, Bytes(sensor.begin(), sensor.begin() + 11)),
            (Pairs{{"SensorWidth", "3000"}, {"SensorHeight", "2000"}}));
}

TEST(CanonRaw, RecordsTimeFormatExposureAndText) {
  const auto rec = [](std::uint16_t id, const Bytes& v, bool be = false) {
    return pairs(read(crw({{id, v}}, be)));
  };
  // The times print in UTC with the zone not applied: 0 seconds prints the epoch with zone -18000
  // s = -5 h. 19800 s prints as 5.5.
  EXPECT_EQ(rec(0x180E, longs(false, {0, -18000, 7})),
            (Pairs{{"DateTimeOriginal", "1970:01:01 00:00:00"}, {"TimeZoneCode", "-5"}, {"TimeZoneInfo", "7"}}));
  EXPECT_EQ(rec(0x180E, longs(true, {951782400, 19800}), true),
            (Pairs{{"DateTimeOriginal", "2000:02:29 00:00:00"}, {"TimeZoneCode", "5.5"}}));
  // The seconds are read unsigned: 2^32 - 1 prints a date in 2106, not one before 1970.
  EXPECT_EQ(read(crw({{0x180E, longs(false, {4294967295})}}))[0].print_value, "2106:02:07 06:28:15");

  // The ratio prints without an exponent even for 2000000, and the negative -2.0 prints as 0.
  for (auto [ratio, print] : {std::pair<float, const char*>{3.0f, "3"}, {2.5f, "2.5"},
                              {2000000.0f, "2000000"}, {-2.0f, "0"}, {0.1f, "0.1"}}) {
    const auto tags = rec(0x1803, mwtest::cat({longs(false, {0x10003}), floats(false, {ratio})}));
    EXPECT_EQ(tags, (Pairs{{"FileFormat", "JPEG (lossy/non-quantization toggled)"},
                           {"TargetCompressionRatio", print}}));
  }
  EXPECT_EQ(rec(0x1803, longs(false, {7})), (Pairs{{"FileFormat", "7"}}));

  // The shutter value 7 gives 2^-7 = 1/128 s, and the aperture value 5 gives sqrt(2)^5 ≈ 5.66,
  // printed 5.7 both as ApertureValue and as FNumber.
  EXPECT_EQ(rec(0x1818, floats(false, {-0.5f, 7.0f, 5.0f})),
            (Pairs{{"ExposureCompensation", "-0.5"}, {"ShutterSpeedValue", "7"}, {"ExposureTime", "1/128"},
                   {"ApertureValue", "5.7"}, {"FNumber", "5.7"}}));
  // The shutter value 150 gives 2^-150 s, which prints as 0; with only two floats there are no
  // aperture tags.
  EXPECT_EQ(rec(0x1818, floats(true, {0.0f, 150.0f}), true),
            (Pairs{{"ExposureCompensation", "0"}, {"ShutterSpeedValue", "150"}, {"ExposureTime", "0"}}));
  EXPECT_EQ(rec(0x1818, floats(false, {0.0f, std::nanf("")})).back().second, "0");
  // The stored 9.375 prints as 14.38, five higher, rounded to two places.
  EXPECT_EQ(rec(0x1814, floats(false, {9.375f})), (Pairs{{"MeasuredEV", "14.38"}}));
  EXPECT_EQ(rec(0x1813, floats(false, {2.25f, 0.1f})),
            (Pairs{{"FlashGuideNumber", "2.25"}, {"FlashThreshold", "0.1"}}));
  // The second long, 99, gives no tag.
  EXPECT_EQ(rec(0x1835, longs(false, {1, 99, 2048, 512})),
            (Pairs{{"DecoderTableNumber", "1"}, {"CompressedDataOffset", "2048"}, {"CompressedDataLength", "512"}}));
  EXPECT_EQ(rec(0x1810, mwtest::cat({longs(false, {640, 480}), floats(false, {1.5f}), longs(false, {-90, 8, 24, 1})})),
            (Pairs{{"ImageWidth", "640"}, {"ImageHeight", "480"}, {"PixelAspectRatio", "1.5"},
                   {"Rotation", "-90"}, {"ComponentBitDepth", "8"}, {"ColorBitDepth", "24"}, {"ColorBW", "1"}}));

  // Make and model are the first two non-empty NUL-terminated strings; leading and repeated NULs
  // are skipped, a missing second string gives only Make, and all NULs give nothing.
  EXPECT_EQ(rec(0x080A, text("Canon\0Canon EOS D30\0\0"sv)), (Pairs{{"Make", "Canon"}, {"Model", "Canon EOS D30"}}));
  EXPECT_EQ(rec(0x080A, text("\0Canon\0\0Model\0"sv)), (Pairs{{"Make", "Canon"}, {"Model", "Model"}}));
  EXPECT_EQ(rec(0x080A, text("Canon"sv)), (Pairs{{"Make", "Canon"}}));
  EXPECT_TRUE(rec(0x080A, text("\0\0"sv)).empty());

  // The Canon arrays go to the maker-note decoders and come back regrouped.
  std::vector<int> settings(23, 0);
  settings[1] = 2;
  Bytes cs;
  for (int v : settings) put16(cs, static_cast<std::uint16_t>(v), false);
  const auto tags = read(crw({{0x102D, cs}}));
  ASSERT_FALSE(tags.empty());
  EXPECT_EQ(print_of(tags, "MacroMode"), "Normal");
  for (const Tag& t : tags) EXPECT_EQ(t.group, (metaweft::TagGroup{"MakerNotes", "MakerNotes", "Camera"}));
  EXPECT_FALSE(read(crw({{0x102A, words(false, {0, 0, 160, 0, 0})}})).empty());
}

TEST(CanonRaw, XmpPacketAfterTheHeap) {
  const std::string packet =
      "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'>"
      "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description "
      "xmlns:dc='http://purl.org/dc/elements/1.1/' dc:format='image/x-canon-crw'/></rdf:RDF>"
      "</x:xmpmeta><?xpacket end='w'?>";
  const auto with = [&](const std::string& p) {
    // An ignored entry holds it, past offset 26.
    return read(crw({{0x8000, text(p)}, {0x0810, text("Me"sv)}}, false, Bytes(16, 0)));
  };
  auto tags = with(packet);
  ASSERT_EQ(tags.size(), 2u);
  // The heap's tag comes first and the XMP tag after it.
  EXPECT_EQ(tags[0].name, "OwnerName");
  EXPECT_EQ(tags[1].group.family0, "XMP");
  EXPECT_EQ(tags[1].print_value, "image/x-canon-crw");
  // No "?>" after the end marker: the packet ends right after "end", which the XMP reader
  // still reads; no end marker at all: no XMP.
  EXPECT_EQ(with(packet.substr(0, packet.size() - 6)).size(), 2u);
  EXPECT_EQ(with(packet.substr(0, packet.find("<?xpacket end"))).size(), 1u);

  // A whole packet starting at offset 14, before 26, is not looked for.
  EXPECT_EQ(read(crw({{0x0810, text("Me"sv)}}, false, text(packet))).size(), 1u);
}

namespace {

Bytes jpeg_with_app0(const Bytes& payload) {
  // SOI, then an APP0 segment whose big-endian length counts its own two bytes plus the payload,
  // then a 1x1 single-component SOF0 and EOI; the payload must stay under 65534 bytes to fit the
  // length word.
  return mwtest::cat({Bytes{0xFF, 0xD8, 0xFF, 0xE0}, mwtest::be16(payload.size() + 2), payload,
                      Bytes{0xFF, 0xC0, 0, 11, 8, 0, 1, 0, 1, 1, 1, 0x11, 0, 0xFF, 0xD9}});
}

}  // namespace

TEST(CanonRaw, SameHeapInsideJpegApp0) {
  // FileNumber 20001 prints as "2-0001". Entry 0x0001 gives no tag when read as a CRW file.
  const Bytes heap = crw({{0x0810, text("Me"sv)}, {0x0001, Bytes(4, 0)}, {0x1817, longs(true, {20001})}}, true);
  const auto alone = read(heap);
  auto jpeg = metaweft::formats::jpeg::read_jpeg(jpeg_with_app0(heap));
  ASSERT_TRUE(jpeg.ok());
  Pairs from_jpeg;
  for (const Tag& t : *jpeg)
    if (t.group.family0 == "MakerNotes" || t.name == "FreeBytes") from_jpeg.emplace_back(t.name, t.print_value);
  Pairs want = pairs(alone);
  // Inside the JPEG the same heap also reports the four bytes of entry 0x0001 as FreeBytes, after
  // the heap's two other tags.
  want.emplace_back("FreeBytes", "(Binary data 4 bytes, use -b option to extract)");
  EXPECT_EQ(from_jpeg, want);
  EXPECT_EQ(want.size(), 3u);
}

TEST(CanonRaw, RealHeapInsideAJpeg) {
  MW_REQUIRE_CORPUS();
  // Needs the sample corpus; dump reads the file and exposes values keyed by group names and tag
  // name joined with tabs.
  const mwtest::Dump d = mwtest::dump(mwtest::corpus_path("camera-samples/jpg/exif-org/sony-powershota5.jpg"));
  ASSERT_EQ(d.status, 0);
  const Pairs want = {{"Make", "Canon"},
                      {"Model", "Canon PowerShot A5"},
                      {"OwnerName", "Chris Smith"},
                      {"CanonFirmwareVersion", "Firmware Version 01.00"},
                      {"CanonImageType", "AUT:Full automatic mode"},
                      {"FileFormat", "JPEG (lossy)"},
                      {"TargetCompressionRatio", "2"},
                      {"ImageWidth", "1024"},
                      {"ImageHeight", "768"},
                      {"FileNumber", "7808"},
                      {"TargetImageType", "Real-world Subject"},
                      {"SerialNumber", "0000000000"},
                      {"FocalType", "Fixed"},
                      {"FocalLength", "5 mm"},
                      {"FocalPlaneXSize", "5.05 mm"},
                      {"FlashGuideNumber", "2.25"},
                      {"ExposureTime", "1/29"},
                      {"FNumber", "4.8"},
                      {"MeasuredEV", "14.38"}};
  // Each expected maker-note value is looked up under its MakerNotes group key, and the tag name
  // is printed with any mismatch.
  for (const auto& [name, value] : want) EXPECT_EQ(d.value("MakerNotes\tMakerNotes\t" + name), value) << name;
}
