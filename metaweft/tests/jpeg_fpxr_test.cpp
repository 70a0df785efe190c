// FlashPix streams cut into APP2 "FPXR" segments and their property sets.
#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/jpeg.hpp"
#include "formats/jpeg_fpxr.hpp"
#include "test_support.hpp"

namespace jp = metaweft::formats::jpeg;
using mwtest::be16;
using mwtest::be32;
using mwtest::bytes;
using mwtest::Bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

// Widens each byte to a 16-bit little-endian unit with a zero high byte and appends a two-byte
// zero terminator, so "ab" becomes 61 00 62 00 00 00.
Bytes utf16le(std::string_view s) {
  Bytes b;
  for (char c : s) b.push_back(std::uint8_t(c)), b.push_back(0);
  return cat({b, {0, 0}});
}
// Builds a contents-list payload: the seven-byte prefix, a big-endian entry count, then for each
// name a big-endian 0x1000 field, one zero byte and the UTF-16LE name. A non-zero count replaces
// names.size(), so a count of zero cannot be declared this way.
Bytes contents(const std::vector<std::string>& names, unsigned count = 0) {
  Bytes p = cat({bytes(std::string("FPXR\0\0\1", 7)), be16(count ? count : unsigned(names.size()))});
  for (const auto& n : names) p = cat({p, be32(0x1000), {0}, utf16le(n)});
  return p;
}
// A stream piece: its own seven-byte prefix, the big-endian index of the list entry it feeds, four
// zero bytes, then the bytes to append to that entry.
Bytes piece(unsigned index, const Bytes& data) {
  return cat({bytes(std::string("FPXR\0\0\2", 7)), be16(index), be32(0), data});
}
// A little-endian property set (FE FF) with one section of (id, type, value bytes) properties.
Bytes props(const std::vector<std::tuple<std::uint32_t, std::uint32_t, Bytes>>& list, unsigned sections = 1) {
  // The 28-byte header is the FE FF order mark, 22 zero bytes and the section count. Every section
  // entry (16 zero bytes plus offset p) points at the same single body, which starts right after
  // the section table, so p is 48 for one section.
  Bytes head = cat({{0xFE, 0xFF}, Bytes(22, 0), le32(sections)});
  const std::uint32_t p = 28 + 20 * sections;
  for (unsigned i = 0; i < sections; ++i) head = cat({head, Bytes(16, 0), le32(p)});
  Bytes table, values;
  // Value offsets count from the section start: 8 bytes of size and count, then 8 per table row,
  // so two properties put the first value at 24.
  const std::uint32_t first = 8 + 8 * std::uint32_t(list.size());
  for (const auto& [id, type, v] : list) {
    // Each row's offset is first plus the value bytes already written; a second value after a
    // 4-byte type and an 8-byte counted name starts at 24 + 12 = 36.
    table = cat({table, le32(id), le32(first + std::uint32_t(values.size()))});
    values = cat({values, le32(type), v});
  }
  // The body is a zero size field, the property count, the id/offset table and the typed values,
  // in that order.
  return cat({head, le32(0), le32(std::uint32_t(list.size())), table, values});
}

TEST(Fpxr, ContentsListsAndPieces) {
  std::vector<jp::FpxrEntry> e;
  jp::accumulate_fpxr(piece(0, bytes("early")), e);  // before any list: ignored
  EXPECT_TRUE(e.empty());
  // A piece sent after the "Old" list but before the next list is lost: the new list replaces the
  // entries, so entry 0 starts empty again.
  jp::accumulate_fpxr(contents({"Old"}), e);
  jp::accumulate_fpxr(piece(0, bytes("lost")), e);
  jp::accumulate_fpxr(contents({"Data/Screen Nail", "x"}), e);  // replaces the list
  ASSERT_EQ(e.size(), 2u);
  // The stored name keeps only the part after "Data/".
  EXPECT_EQ(e[0].name, "Screen Nail");
  EXPECT_TRUE(e[0].data.empty());
  // 28 bytes and then 1 byte land in entry 0 in that order, 29 in all; index 5 has no entry and is
  // dropped.
  jp::accumulate_fpxr(piece(0, Bytes(28, 1)), e);
  jp::accumulate_fpxr(piece(0, {9}), e);  // joined in arrival order
  jp::accumulate_fpxr(piece(5, {9}), e);
  const auto tags = jp::decode_fpxr_entries(e);
  // Only entry 0 gives a tag, since "x" received no data. Its 29 gathered bytes are reported as 1
  // byte of binary, while after trimming to exactly 28 the whole 28 are reported.
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].print_value, "(Binary data 1 bytes, use -b option to extract)");
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"FlashPix", "FlashPix", "Other"}));
  e[0].data.resize(28);
  EXPECT_EQ(jp::decode_fpxr_entries(e)[0].print_value, "(Binary data 28 bytes, use -b option to extract)");

  std::vector<std::string> sixty(60, "n");
  // Sixty names give fifty entries: the list is capped at 50.
  jp::accumulate_fpxr(contents(sixty), e);
  EXPECT_EQ(e.size(), 50u);
  // A storage entry whose class id does not fit is not added.
  Bytes storage = cat({bytes(std::string("FPXR\0\0\1", 7)), be16(1), be32(0xFFFFFFFF), {0}, utf16le("S"), Bytes(15, 0)});
  // The rejected list still replaces the old one, so the 50 entries are cleared.
  jp::accumulate_fpxr(storage, e);
  EXPECT_TRUE(e.empty());
}

TEST(Fpxr, PropertySets) {
  struct Case {
    const char* what;
    Bytes stream;
    Pairs want;
  };
  // A counted string: a length of 4 that includes the terminating NUL, then "abc\0".
  const Bytes name = cat({le32(4), bytes("abc"), {0}});
  Bytes ff_fe = props({{0x10001, 30, name}});
  // Swapping the order mark to FF FE makes the parser read this little-endian body as big-endian,
  // so no tag is produced.
  ff_fe[0] = 0xFF, ff_fe[1] = 0xFE;
  const std::vector<Case> cases = {
      {"names by the low 16 bits", props({{0x20001, 30, name}, {0x10000000, 3, le32(7)}, {9, 3, le32(1)}}),
       {{"ExtensionName", "abc"}, {"UsedExtensionNumbers", "7"}}},
      {"code pages, read unsigned", props({{1, 2, le16(1252)}, {1, 2, le16(65001)}, {1, 2, le16(1200)}}),
       {{"CodePage", "Windows Latin 1"}, {"CodePage", "65001"}, {"CodePage", "Unicode UTF-16, little endian"}}},
      {"persistence and signed values", props({{3, 2, le16(1)}, {0x20003, 18, le16(0xFFFF)}}),
       {{"ExtensionPersistence", "Invalidated By Modification"}, {"ExtensionPersistence", "-1"}}},
      {"dates", props({{4, 64, cat({le32(0), le32(0)})}, {5, 64, cat({le32(0xD4A5E980u), le32(0x019DB1DE)})}}),
       {{"ExtensionCreateDate", "0000:00:00 00:00:00"}, {"ExtensionModifyDate", "1969:12:31 23:59:59"}}},
      {"class id and vector flag", props({{2, 72, cat({le32(0x01020304), le16(0x0506), le16(0x0708), {9, 10, 11, 12, 13, 14, 15, 16}})},
                                          {7, 0x101E, name}, {6, 31, cat({le32(2), le16('h'), le16(0)})}}),
       {{"ExtensionClassID", "01020304-0506-0708-090A-0B0C0D0E0F10"}, {"ExtensionDescription", "abc"},
        {"CreatingApplication", "h"}}},
      {"FF FE is big-endian", ff_fe, {}},
      {"string past the end", props({{1, 30, cat({le32(99), bytes("ab")})}}), {}},
  };
  // Each failure names its case through c.what.
  for (const auto& c : cases) EXPECT_EQ(pairs(jp::parse_fpxr_extension_list(c.stream)), c.want) << c.what;
  // Property id 2 of type 3 gives no audio tag, while the code page (id 1) is decoded as it is in
  // the extension list.
  EXPECT_TRUE(jp::parse_fpxr_audio_info(props({{2, 3, le32(1)}})).empty());
  EXPECT_EQ(pairs(jp::parse_fpxr_audio_info(props({{1, 2, le16(1252)}}))), (Pairs{{"CodePage", "Windows Latin 1"}}));
  // Five sections: four read. 501 properties: none.
  EXPECT_EQ(jp::parse_fpxr_extension_list(props({{1, 3, le32(1)}}, 5)).size(), 4u);
  std::vector<std::tuple<std::uint32_t, std::uint32_t, Bytes>> many(501, {1, 3, le32(1)});
  // With 501 properties the section exceeds the limit and yields nothing at all.
  EXPECT_TRUE(jp::parse_fpxr_extension_list(props(many)).empty());
}

TEST(Fpxr, ThroughTheJpegWalk) {
  // Wraps a payload as an APP2 segment whose big-endian length counts its own two length bytes.
  auto seg = [](const Bytes& p) { return cat({{0xFF, 0xE2}, be16(unsigned(p.size() + 2)), p}); };
  const Bytes ext = props({{1, 2, le16(1252)}, {0x10001, 30, cat({le32(2), bytes("e"), {0}})}});
  // Entry 0 gets 30 bytes and then 2 (32 in all), and entry 1 gets the property set; the
  // ScreenNail tag reports 32 − 28 = 4 bytes.
  const Bytes jpeg = cat({{0xFF, 0xD8}, seg(contents({"Screen Nail", "Extension List"})),
                          seg(piece(0, Bytes(30, 7))), seg(piece(0, {8, 9})), seg(piece(1, ext)),
                          {0xFF, 0xD9}});
  const auto tags = jp::read_jpeg(jpeg);
  ASSERT_TRUE(tags.ok());
  const auto& t = *tags;
  // The ScreenNail tag is searched for wherever the frame tags leave it; the two tags right after
  // it must be the extension list's.
  std::size_t at = 0;
  while (at < t.size() && t[at].name != "ScreenNail") ++at;
  ASSERT_LT(at + 2, t.size());
  EXPECT_EQ(pairs(t, at), (Pairs{{"ScreenNail", "(Binary data 4 bytes, use -b option to extract)"},
                                 {"CodePage", "Windows Latin 1"}, {"ExtensionName", "e"}}));
}

TEST(Fpxr, ManySegmentsFeedingOneEntryStayWithinTheBudget) {
  metaweft::read_budget::start(0);
  std::vector<jp::FpxrEntry> e;
  jp::accumulate_fpxr(contents({"Screen Nail"}), e);
  const Bytes big = piece(0, Bytes(65000, 1));
  // 1000 pieces of 65000 bytes total 65,000,000 bytes. That lies between 60 MiB (62,914,560) and
  // 64 MiB (67,108,864), so both bounds hold only if nearly every piece is appended.
  for (int i = 0; i < 1000; ++i) jp::accumulate_fpxr(big, e);
  EXPECT_LE(e[0].data.size(), std::size_t(64) << 20);
  EXPECT_GT(e[0].data.size(), std::size_t(60) << 20);
  // The budget is started again at zero once the appends are done, matching the call before them.
  metaweft::read_budget::start(0);
}

}  // namespace
