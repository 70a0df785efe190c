// Palm databases and Mobipocket books: header, record 0, EXTH records and the TZ-offset dates.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/local_date.hpp"
#include "base/read_budget.hpp"
#include "formats/palm.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace palm = metaweft::formats::palm;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::be16;
using mwtest::be32;
using mwtest::bytes;
using mwtest::cat;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

// Overwrites four bytes of d starting at at with v in big-endian order. std::copy does not grow
// the vector, so at + 4 must already lie within d.
void put32(B& d, std::size_t at, std::uint32_t v) {
  const B b = be32(v);
  std::copy(b.begin(), b.end(), d.begin() + at);
}

// An 86-byte database header (78 with the record list start), dates as given.
B header(std::string_view type_creator, std::uint32_t created = 1'000'000'000, std::uint16_t records = 0) {
  // Fields sit at fixed offsets: the name at 0, the three dates at 36, 40 and 44, the modification
  // number at 48, type and creator at 60, and the record count at 76. The expected tags read
  // 1,000,000,000 and 0 as seconds since 1970 but 3,000,000,000 as seconds since 1904:
  // 3,000,000,000 − 2,082,844,800 = 917,155,200, which is 1999-01-24 05:20:00 UTC.
  B d(86, 0);
  const std::string_view name = "My Book";
  std::copy(name.begin(), name.end(), d.begin());
  put32(d, 36, created);
  put32(d, 40, 3'000'000'000u);
  put32(d, 44, 0);
  put32(d, 48, 7);
  std::copy(type_creator.begin(), type_creator.end(), d.begin() + 60);
  // The record count is stored big-endian, high byte first.
  d[76] = std::uint8_t(records >> 8), d[77] = std::uint8_t(records);
  return d;
}

// One EXTH record is a four-byte type, then a four-byte length that counts its own 8-byte head
// plus the data, then the data.
B exth_record(std::uint32_t type, const B& data) { return cat({be32(type), be32(std::uint32_t(8 + data.size())), data}); }

// A Mobipocket book: header, record list entry, record 0 with a MOBI header of 232 bytes, EXTH.
B mobi(std::uint32_t text_length, const B& exth_records, std::uint32_t exth_length_fix = 0) {
  // One record, whose list entry at 78 points to offset 96, just past the header padded to 96
  // bytes.
  B d = header("BOOKMOBI", 1'000'000'000, 1);
  d.resize(96, 0);
  put32(d, 78, 96);
  // Record 0 is a 16-byte PalmDOC header followed by the 232-byte MOBI header. Offsets below count
  // from the start of record 0, so the MOBI magic lands at 16.
  B rec(16 + 232, 0);
  rec[1] = 2;  // PalmDOC compression
  // Text length goes at 4, header length 232 at 20, type 2 at 24, code page 65001 at 28, version 6
  // at 36, minimum version 6 at 104 and 0x40 at 128. The expected tags read these back as
  // Mobipocket Book, Unicode (UTF-8) and version 6.
  put32(rec, 4, text_length);
  std::copy_n("MOBI", 4, rec.begin() + 16);
  put32(rec, 20, 232);
  put32(rec, 24, 2);
  put32(rec, 28, 65001);
  put32(rec, 36, 6);
  put32(rec, 104, 6);
  put32(rec, 128, 0x40);
  // The EXTH block holds its magic, then a length that counts its own 12-byte head plus the
  // records unless exth_length_fix replaces it, then a record count of zero.
  const B exth = cat({bytes("EXTH"), be32(exth_length_fix ? exth_length_fix : 12 + std::uint32_t(exth_records.size())),
                      be32(0), exth_records});
  const std::string_view title = "A Title";
  // The book name's offset at 84 counts from the start of record 0, so it points just past the
  // EXTH block. The name's length goes at 88.
  put32(rec, 84, std::uint32_t(rec.size() + exth.size()));
  put32(rec, 88, std::uint32_t(title.size()));
  return cat({d, rec, exth, bytes(title), B(300, 0)});
}

// Sizes the read budget to the input before each parse. A failed parse counts as a test failure
// here and yields an empty list.
std::vector<Tag> read_palm(const B& d) {
  mw::read_budget::start(d.size());
  auto r = palm::read_palm(d);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<Tag>{};
}

}  // namespace

// Pins the row counts of the lookup tables, so adding or dropping a row in any of them fails here.
TEST(PalmTables, RowCounts) {
  const auto c = palm::table_counts();
  EXPECT_EQ(c.file_types, 28u);
  EXPECT_EQ(c.mobi_types, 15u);
  EXPECT_EQ(c.exth_records, 10u);
  EXPECT_EQ(c.creator_software, 5u);
}

TEST(TzFixedOffset, LastSignAndDigits) {
  // The sign is inverted in the POSIX way, so UTC+5 gives −18,000 s. Only the last sign with its
  // digits counts: A-1+2 gives +2, which is −7,200 s. Surrounding spaces are ignored. Digits with
  // no sign, a colon, a non-ASCII byte or an empty string give 0. The result must fit int32:
  // 596,523 × 3600 = 2,147,482,800 fits, but 596,524 × 3600 = 2,147,486,400 does not and gives 0,
  // as does the 20-digit number.
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"UTC+5", -5 * 3600}, {"JST-9", 9 * 3600},  {"EST5EDT", 0},   {" UTC+5 ", -5 * 3600},
      {"UTC+", 0},          {"UTC+5:30", 0},      {"A-1+2", -7200}, {"X+99999999999999999999", 0},
      {"X+596523", -596523 * 3600}, {"X-596524", 0}, {"\xFF+5", 0}, {"", 0},
  };
  for (const auto& [tz, offset] : cases) EXPECT_EQ(mw::local_date::tz_fixed_offset(tz), offset) << tz;
}

TEST(Palm, HeaderTagsAndDates) {
  // 85 bytes is one short of the 86-byte header and fails. The type/creator TEXtXXXX is refused,
  // while TEXtREAd is read as PalmDOC.
  EXPECT_EQ(palm::read_palm(B(85, 0)).error().text, "file too small");
  EXPECT_EQ(palm::read_palm(header("TEXtXXXX")).error().text, "not a Palm file");
  {
    // With the guard given null, dates print in UTC with +00:00.
    mwtest::TzGuard tz(nullptr);
    const auto tags = read_palm(header("TEXtREAd"));
    EXPECT_EQ(pairs(tags), (Pairs{{"DatabaseName", "My Book"},
                                  {"CreateDate", "2001:09:09 01:46:40+00:00"},
                                  {"ModifyDate", "1999:01:24 05:20:00+00:00"},
                                  {"LastBackupDate", "1970:01:01 00:00:00+00:00"},
                                  {"ModificationNumber", "7"},
                                  {"PalmFileType", "PalmDOC"}}));
    EXPECT_EQ(tags[0].group, (mw::TagGroup{"Palm", "Palm", "Document"}));
  }
  struct Zone {
    const char* tz;
    std::string created, zero;
  };
  // The created column is checked against tag 1, and the zero column against tag 3, the
  // LastBackupDate of 0. Zones that tz_fixed_offset maps to 0, EST5EDT and the overflowing one,
  // print like UTC.
  for (const Zone& z : {Zone{"UTC+5", "2001:09:08 20:46:40-05:00", "1969:12:31 19:00:00-05:00"},
                        Zone{"JST-9", "2001:09:09 10:46:40+09:00", "1970:01:01 09:00:00+09:00"},
                        Zone{"EST5EDT", "2001:09:09 01:46:40+00:00", "1970:01:01 00:00:00+00:00"},
                        Zone{"X+99999999999999999999", "2001:09:09 01:46:40+00:00", "1970:01:01 00:00:00+00:00"}}) {
    mwtest::TzGuard tz(z.tz);
    const auto tags = read_palm(header("TEXtREAd"));
    EXPECT_EQ(tags[1].print_value, z.created) << z.tz;
    EXPECT_EQ(tags[3].print_value, z.zero) << z.tz;
  }
  // A 32-byte name without NUL is kept whole; BOOKMOBI without records gives the header only.
  B full = header("BOOKMOBI");
  // The name's first 32 bytes hold no NUL. Bytes 32 to 35, before the creation date at 36, stay
  // zero.
  std::fill(full.begin(), full.begin() + 32, 'n');
  const auto tags = read_palm(full);
  // There are six tags: the name, three dates, the modification number and the file type. With a
  // record count of 0, no record 0 is read.
  EXPECT_EQ(tags.size(), 6u);
  EXPECT_EQ(tags[0].print_value, std::string(32, 'n'));
  EXPECT_EQ(tags[5].print_value, "Mobipocket");
}

TEST(Palm, MobipocketHeadersAndExth) {
  mwtest::TzGuard tz(nullptr);
  // The Publisher's two trailing NULs are dropped. Type 999, the empty 103 record and the two-byte
  // 206 record add no tags. Type 204 with 201 prints as Kindlegen (Linux), and 205 with 2 prints
  // as the major version.
  const B records = cat({exth_record(100, bytes("Ann Author")), exth_record(101, bytes(std::string_view("Pub\0\0", 5))), exth_record(104, bytes("978")),
                         exth_record(204, be32(201)), exth_record(205, be32(2)), exth_record(999, bytes("skip")),
                         exth_record(103, {}), exth_record(206, be16(1))});
  const auto tags = read_palm(mobi(1500, records));
  // pairs(tags, 6) skips the six header tags, leaving the record 0 and EXTH tags in file order.
  EXPECT_EQ(pairs(tags, 6), (Pairs{{"Compression", "PalmDOC"},
                                   {"UncompressedTextLength", "1.5 kB"},
                                   {"Encryption", "None"},
                                   {"MobiType", "Mobipocket Book"},
                                   {"CodePage", "Unicode (UTF-8)"},
                                   {"MobiVersion", "6"},
                                   {"BookName", "A Title"},
                                   {"MinimumVersion", "6"},
                                   {"Author", "Ann Author"},
                                   {"Publisher", "Pub"},
                                   {"ISBN", "978"},
                                   {"CreatorSoftware", "Kindlegen (Linux)"},
                                   {"CreatorMajorVersion", "2"}}));
  // A creator software code with no table row, such as 7, prints as the bare number.
  EXPECT_EQ(mwtest::print_of(read_palm(mobi(0, exth_record(204, be32(7)))), "CreatorSoftware"), "7");
  // Sizes print in decimal units: 1,500 / 1,000 = 1.5 kB. Below 1,000 the plain byte count is
  // shown.
  for (const auto& [length, text] : std::vector<std::pair<std::uint32_t, std::string>>{
           {999, "999 bytes"}, {1500, "1.5 kB"}, {2'000'000, "2.0 MB"}, {3'000'000'000u, "3.0 GB"}})
    EXPECT_EQ(mwtest::print_of(read_palm(mobi(length, {})), "UncompressedTextLength"), text);
  // An EXTH length below 12 skips the block only.
  const auto short_exth = read_palm(mobi(10, exth_record(100, bytes("A")), 11));
  EXPECT_EQ(mwtest::find(short_exth, "Author"), nullptr);
  // MinimumVersion still comes from the MOBI header, so only the EXTH block was dropped.
  EXPECT_EQ(mwtest::print_of(short_exth, "MinimumVersion"), "6");
  // Record 0 that does not fit: header tags only.
  B cut = mobi(10, {});
  // The file is 663 bytes, so the record list entry now points at 390, inside the 300 zero bytes
  // of padding that start at 363.
  put32(cut, 78, std::uint32_t(cut.size() - 273));
  EXPECT_EQ(read_palm(cut).size(), 6u);
}

TEST(Palm, HostileExthStaysLinear) {
  // Here 100,000 empty type 100 records take 800,000 bytes and add no tag. The count is the 6
  // header tags plus the 8 tags from record 0's headers.
  B records;
  const B empty = exth_record(100, {});
  for (int i = 0; i < 100000; ++i) records.insert(records.end(), empty.begin(), empty.end());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(read_palm(mobi(1, records)).size(), 14u);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(180));
}

TEST(Palm, BooksThroughTheDump) {
  const fs::path s = mwtest::temp_dir("palm");
  // The book is written to disk and read through the dump tool. Type 204 with 202 prints as
  // Kindlegen (Mac), and the 2,000,000-byte length prints as 2.0 MB.
  const B book = mobi(2'000'000, cat({exth_record(100, bytes("Ann")), exth_record(101, bytes("Pub")), exth_record(104, bytes("978-3")),
                                      exth_record(204, be32(202))}));
  std::ofstream(s / "book.mobi", std::ios::binary).write(reinterpret_cast<const char*>(book.data()), std::streamsize(book.size()));
  for (const auto& [tz, created] : std::vector<std::pair<const char*, std::string>>{
           {nullptr, "2001:09:09 01:46:40+00:00"}, {"UTC+5", "2001:09:08 20:46:40-05:00"}}) {
    mwtest::TzGuard guard(tz);
    const auto d = mwtest::dump(s / "book.mobi");
    // Dump keys join the two group names and the tag name with tabs.
    EXPECT_EQ(d.value("Palm\tPalm\tCreateDate"), created);
    EXPECT_EQ(d.value("Palm\tPalm\tPalmFileType"), "Mobipocket");
    EXPECT_EQ(d.value("Palm\tPalm\tUncompressedTextLength"), "2.0 MB");
    EXPECT_EQ(d.value("Palm\tPalm\tBookName"), "A Title");
    EXPECT_EQ(d.value("Palm\tPalm\tAuthor"), "Ann");
    EXPECT_EQ(d.value("Palm\tPalm\tISBN"), "978-3");
    EXPECT_EQ(d.value("Palm\tPalm\tCreatorSoftware"), "Kindlegen (Mac)");
  }
  fs::remove_all(s);
}
