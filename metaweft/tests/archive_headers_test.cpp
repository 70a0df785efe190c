// Archive, disc-image and capture headers: gzip, 7z, RAR, ISO 9660, PCAP and PCAPNG. Table
// cases on built bytes, hostile headers, and files written by real tools.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/gzip.hpp"
#include "formats/iso.hpp"
#include "formats/pcap.hpp"
#include "formats/rar.hpp"
#include "formats/sevenz.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using mwtest::be16;
using mwtest::be32;
using mwtest::Bytes;
using mwtest::bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::Pairs;
using mwtest::print_of;

namespace {

using Reader = std::function<mw::Result<std::vector<mw::Tag>>(std::span<const std::uint8_t>)>;

// Each test builds a file from bytes with small builders (gzip_header, sevenz with its property
// helpers, rar4_file and rar5_block, descriptor and image, block and its PCAPNG wrappers), passes
// it to a format reader through tags_of or error_of, and compares the tags as name and
// printed-value pairs. Both helpers restart the read budget with the input's size before reading,
// so no test inherits a budget spent by another. Tests that need a nearly spent budget call
// read_budget::start and charge_text themselves, in that order, and then call the reader directly.
// The last three tests write files with outside tools, or by hand, into a ToolDir and check
// mwtest::dump output, skipping when a tool is absent.
std::vector<mw::Tag> tags_of(const Reader& read, const Bytes& b) {
  mw::read_budget::start(b.size());
  auto r = read(b);
  // A failed read marks the test failed with the reader's error text but does not stop it; the
  // empty vector returned then makes the following pair comparison fail as well.
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().text);
  return r.ok() ? std::move(*r) : std::vector<mw::Tag>{};
}

std::string error_of(const Reader& read, const Bytes& b) {
  mw::read_budget::start(b.size());
  auto r = read(b);
  // Success maps to the marker "<ok>", so a test that expects an error message fails with a
  // readable mismatch instead of passing by accident.
  return r.ok() ? "<ok>" : r.error().text;
}

// Low half first, as an 8-byte little-endian field needs: 1 << 32 becomes 00 00 00 00 01 00 00 00.
Bytes le64(std::uint64_t v) { return cat({le32(std::uint32_t(v)), le32(std::uint32_t(v >> 32))}); }

// ---- gzip ----

const Reader kGzip = mw::formats::gzip::read_gzip;

// Ten fixed bytes: two ID bytes, method 8, the flag byte, MTIME little-endian, XFL and OS. The
// default OS 3 is the one the table expects to print as "Unix", and method 8 as "Deflated".
Bytes gzip_header(std::uint8_t flg, std::uint32_t mtime = 0, std::uint8_t xfl = 0, std::uint8_t os = 3) {
  return cat({{0x1F, 0x8B, 0x08, flg}, le32(mtime), {xfl, os}});
}

TEST(Gzip, HeaderTable) {
  struct Case {
    const char* what;
    Bytes file;
    Pairs want;
  };
  // The four tags every header yields when FLG is 0, XFL is 0 and OS is 3; MTIME 0 gives no
  // ModifyDate tag at all.
  const Pairs base = {{"Compression", "Deflated"}, {"Flags", "(none)"}, {"ExtraFlags", "(none)"},
                      {"OperatingSystem", "Unix"}};
  // FLG bits used: 0x04 FEXTRA, 0x08 FNAME, 0x10 FCOMMENT, so 0x18 asks for name and comment and
  // 0x0C for extra field and name. In the 0xFF case, XLEN 100 read at offset 10 would place the
  // name at 112, while the file ends at 12, so no name tag appears.
  const std::vector<Case> cases = {
      {"FLG 0, MTIME 0: the 10-byte minimum", gzip_header(0), base},
      {"name and comment", cat({gzip_header(0x18), bytes("pic.jpg"), {0}, bytes("hello"), {0}}),
       {{"Compression", "Deflated"}, {"Flags", "FileName, Comment"}, {"ExtraFlags", "(none)"},
        {"OperatingSystem", "Unix"}, {"ArchivedFileName", "pic.jpg"}, {"Comment", "hello"}}},
      {"empty name still moves on to the comment", cat({gzip_header(0x18), {0}, bytes("c"), {0}}),
       {{"Compression", "Deflated"}, {"Flags", "FileName, Comment"}, {"ExtraFlags", "(none)"},
        {"OperatingSystem", "Unix"}, {"Comment", "c"}}},
      {"FEXTRA XLEN 4: name at 16", cat({gzip_header(0x0C), le16(4), bytes("XXXXname"), {0}}),
       {{"Compression", "Deflated"}, {"Flags", "ExtraFields, FileName"}, {"ExtraFlags", "(none)"},
        {"OperatingSystem", "Unix"}, {"ArchivedFileName", "name"}}},
      {"FEXTRA in an 11-byte file: name looked for at 10", cat({gzip_header(0x0C), bytes("n")}),
       {{"Compression", "Deflated"}, {"Flags", "ExtraFields, FileName"}, {"ExtraFlags", "(none)"},
        {"OperatingSystem", "Unix"}, {"ArchivedFileName", "n"}}},
      {"FEXTRA in a 10-byte file", gzip_header(0x04),
       {{"Compression", "Deflated"}, {"Flags", "ExtraFields"}, {"ExtraFlags", "(none)"}, {"OperatingSystem", "Unix"}}},
      {"Latin-1 name, no NUL: runs to the end, comment not read", cat({gzip_header(0x18), {'c', 0xE9}}),
       {{"Compression", "Deflated"}, {"Flags", "FileName, Comment"}, {"ExtraFlags", "(none)"},
        {"OperatingSystem", "Unix"}, {"ArchivedFileName", "c\u00e9"}}},
      {"all flag bits, high bits ignored, name past the end", cat({gzip_header(0xFF, 0, 2, 255), le16(100)}),
       {{"Compression", "Deflated"}, {"Flags", "Text, CRC16, ExtraFields, FileName, Comment"},
        {"ExtraFlags", "Maximum Compression"}, {"OperatingSystem", "unknown"}}},
      {"XFL 1, XFL 4, OS 20, OS 0", gzip_header(0, 0, 1, 20),
       {{"Compression", "Deflated"}, {"Flags", "(none)"}, {"ExtraFlags", "1"}, {"OperatingSystem", "Other"}}},
      {"fastest, FAT", gzip_header(0, 0, 4, 0),
       {{"Compression", "Deflated"}, {"Flags", "(none)"}, {"ExtraFlags", "Fastest Algorithm"},
        {"OperatingSystem", "FAT filesystem (MS-DOS, OS/2, NT/Win32)"}}},
  };
  // Each case compares the full ordered list, so a tag in the wrong place fails too; c.what names
  // the failing case.
  for (const Case& c : cases) EXPECT_EQ(mwtest::pairs(tags_of(kGzip, c.file)), c.want) << c.what;

  // A non-zero MTIME adds ModifyDate; the expected print is taken from the reader's own converter,
  // so this checks placement, not the date format.
  const auto dated = tags_of(kGzip, gzip_header(0, 1000000000));
  EXPECT_EQ(print_of(dated, "ModifyDate"), mw::formats::gzip::gzip_unix_to_datetime(1000000000));
  // ModifyDate is the third tag, between Flags and ExtraFlags.
  EXPECT_EQ(dated[2].name, "ModifyDate");

  Bytes stored = gzip_header(0);
  // Nine bytes is one short of the fixed header.
  EXPECT_EQ(error_of(kGzip, Bytes(stored.begin(), stored.begin() + 9)), "not a GZIP file");
  // Byte 2 is the compression method; any value but 8 is refused.
  stored[2] = 0;
  EXPECT_EQ(error_of(kGzip, stored), "not a GZIP file");
}

// ---- 7z ----

const Reader k7z = mw::formats::sevenz::read_7z;

// Only three forms are built here: one byte below 0x80; below 0x4000, a first byte 0x80 plus the
// high six bits and a second byte with the low eight (300 gives 81 2C); otherwise FF and all eight
// bytes.
Bytes num7z(std::uint64_t v) {
  if (v < 0x80) return {std::uint8_t(v)};
  if (v < 0x4000) return {std::uint8_t(0x80 | (v >> 8)), std::uint8_t(v)};
  return cat({{0xFF}, le64(v)});
}

// A signature header whose next header (starting 01 for a plain one) follows it at once.
Bytes sevenz(const Bytes& next, std::uint8_t minor = 4) {
  // 32 bytes before the next header: six signature bytes, major 0, minor, start-header CRC,
  // next-header offset at 12 and size at 20 (both 8 bytes), and next-header CRC. Offset 0 means
  // the next header starts right after those 32 bytes.
  return cat({{'7', 'z', 0xBC, 0xAF, 0x27, 0x1C, 0, minor}, le32(0), le64(0), le64(next.size()), le32(0), next});
}

// A property is its id, its data size as a 7z number, then the data.
Bytes prop(std::uint8_t id, const Bytes& data) { return cat({{id}, num7z(data.size()), data}); }

Bytes names_prop(std::initializer_list<std::string_view> names) {
  // The leading 0 is the external flag, so names follow inline, each UTF-16LE with its ending
  // zero.
  Bytes d{0};
  for (auto n : names) d = cat({d, mwtest::utf16le_z(n)});
  return prop(0x11, d);
}

// Times for the files whose flag is set (all when `defined` is empty).
Bytes times_prop(const std::vector<std::uint64_t>& ticks, const std::vector<bool>& defined = {}) {
  Bytes d;
  // An empty flag list writes the all-defined byte 1; otherwise 0 then a bit vector, highest bit
  // first, eight files per byte: {true, false, false} gives 0x80.
  if (defined.empty()) {
    d = {1};
  } else {
    d = {0};
    for (std::size_t i = 0; i < defined.size(); i += 8) {
      std::uint8_t b = 0;
      for (std::size_t k = 0; k < 8 && i + k < defined.size(); ++k) b |= defined[i + k] ? 0x80 >> k : 0;
      d.push_back(b);
    }
  }
  d.push_back(0);  // external
  // One 8-byte FILETIME per defined file, in order; the caller supplies exactly that many.
  for (std::uint64_t t : ticks) d = cat({d, le64(t)});
  return prop(0x14, d);
}

// Files info: id 05, the file count, the properties, and the 0 that ends the property list.
Bytes files_info(std::uint64_t count, const Bytes& props) { return cat({{0x05}, num7z(count), props, {0}}); }

constexpr std::uint64_t kTicks2024 = 133541136000000000ull;  // 2024-03-05 12:00:00 UTC

TEST(SevenZ, VersionAndHeaderKinds) {
  // Next header 17 06 80 is not a plain header (it does not start 01), so only FileVersion comes
  // out; the minor byte prints as two digits.
  EXPECT_EQ(mwtest::pairs(tags_of(k7z, sevenz({0x17, 0x06, 0x80}))), (Pairs{{"FileVersion", "7z v0.04"}}));
  EXPECT_EQ(print_of(tags_of(k7z, sevenz({0x17}, 12)), "FileVersion"), "7z v0.12");
  const Bytes empty = sevenz({1});
  // 31 bytes is one short of the signature header.
  EXPECT_EQ(error_of(k7z, Bytes(empty.begin(), empty.begin() + 31)), "not a 7z file");
  // Two signature bytes followed by zeros do not match the full six-byte signature.
  EXPECT_EQ(error_of(k7z, cat({bytes("7z"), Bytes(40, 0)})), "not a 7z file");

  // A next header beyond the file, or an offset + size that wraps, gives the version alone.
  const Bytes files = cat({{0x01}, files_info(1, names_prop({"a"}))});
  // Cases: a size near 2^64 that wraps when added to the header end; an offset that wraps; a size
  // one past the data; an offset that pushes the header one byte past the end; and an empty next
  // header. Each must give FileVersion and nothing else.
  for (auto [offset, size] : {std::pair<std::uint64_t, std::uint64_t>{0, ~0ull - 10}, {~0ull - 5, 4},
                              {0, files.size() + 1}, {1, files.size()}, {0, 0}}) {
    Bytes f = sevenz(files);
    // Overwrites the offset field at 12 and the size field at 20, byte by byte little-endian,
    // leaving the rest of the built file alone.
    for (int i = 0; i < 8; ++i) f[12 + i] = std::uint8_t(offset >> (8 * i)), f[20 + i] = std::uint8_t(size >> (8 * i));
    EXPECT_EQ(tags_of(k7z, f).size(), 1u) << offset << " " << size;
  }
}

TEST(SevenZ, FileNamesAndTimes) {
  // Ticks 0 and 116444736000000000 are the FILETIME values of 1601-01-01 and 1970-01-01, so both
  // ends of the conversion are checked.
  const auto three = tags_of(k7z, sevenz(cat({{0x01}, files_info(3, cat({names_prop({"a.txt", "b.txt", "c.txt"}),
                                                                       times_prop({kTicks2024, 0, 116444736000000000ull})}))})));
  // The second argument leaves the leading FileVersion tag out of the comparison.
  EXPECT_EQ(mwtest::pairs(three, 1), (Pairs{{"ArchivedFileName", "a.txt"}, {"ModifyDate", "2024:03:05 12:00:00Z"},
                                            {"ArchivedFileName (2)", "b.txt"}, {"ModifyDate (2)", "1601:01:01 00:00:00Z"},
                                            {"ArchivedFileName (3)", "c.txt"}, {"ModifyDate (3)", "1970:01:01 00:00:00Z"}}));
  // The " (2)" suffix is only in the printed name; the tag's id stays the plain name.
  EXPECT_EQ(*three[3].id.as_text(), "ArchivedFileName");
  // Date tags carry the "Time" family; tag 4 is the second file's ModifyDate.
  EXPECT_EQ(three[4].group.family2, "Time");
  EXPECT_EQ(*three[4].id.as_text(), "ModifyDate");

  // Times before names; the first file has a time and no name, the second a name and no time.
  const auto mixed = tags_of(k7z, sevenz(cat({{0x01}, files_info(3, cat({times_prop({kTicks2024}, {true, false, false}),
                                                                       {0x19, 2, 0, 0},  // padding property
                                                                       names_prop({"", "b", "c"})}))})));
  // The empty first name gives no tag, yet the second file's name still carries " (2)": numbering
  // follows the file index, not the count of tags written. The 0x19 property with two bytes of
  // data is skipped by its size.
  EXPECT_EQ(mwtest::pairs(mixed, 1), (Pairs{{"ModifyDate", "2024:03:05 12:00:00Z"}, {"ArchivedFileName (2)", "b"},
                                            {"ArchivedFileName (3)", "c"}}));

  // A FILETIME with the top bit set is a time before 1601, by floor division.
  EXPECT_EQ(print_of(tags_of(k7z, sevenz(cat({{0x01}, files_info(1, times_prop({~0ull}))}))), "ModifyDate"),
            "1600:12:31 23:59:59Z");

  // Counts 0 and 100,001; a count written with a first byte FF (8 further bytes, no high part).
  for (std::uint64_t n : {0ull, 100001ull})
    EXPECT_EQ(tags_of(k7z, sevenz(cat({{0x01}, files_info(n, names_prop({"a"}))}))).size(), 1u) << n;
  // File count 1 written in the nine-byte FF form, followed directly by the names property and the
  // end byte.
  EXPECT_EQ(print_of(tags_of(k7z, sevenz(cat({{0x01, 0x05, 0xFF}, le64(1), names_prop({"ff"}), {0}}))), "ArchivedFileName"),
            "ff");

  // A name whose ending 0 is missing is dropped; a property past the header ends the walk
  // with what was read.
  const auto cut = tags_of(k7z, sevenz(cat({{0x01}, files_info(2, prop(0x11, cat({{0}, mwtest::utf16le_z("a"), {'b', 0}})))})));
  EXPECT_EQ(mwtest::pairs(cut, 1), (Pairs{{"ArchivedFileName", "a"}}));
  // After the names, a times property declares 127 data bytes that the header does not hold; the
  // names already read stay.
  const auto past = tags_of(k7z, sevenz(cat({{0x01, 0x05, 0x01}, names_prop({"a"}), {0x14, 0x7F}})));
  EXPECT_EQ(mwtest::pairs(past, 1), (Pairs{{"ArchivedFileName", "a"}}));
  // Times with a non-zero external byte are not read.
  EXPECT_EQ(tags_of(k7z, sevenz(cat({{0x01}, files_info(1, prop(0x14, cat({{1, 1}, le64(kTicks2024)})))}))).size(), 1u);
}

// Streams info as p7zip writes it for a 256-byte and a 3-byte file without header
// compression: the substreams sizes (81 00) and CRCs hold 00 bytes.
const Bytes kStreams = {0x04, 0x06, 0x00, 0x01, 0x09, 0x80, 0xFD, 0x00,              // pack info
                        0x07, 0x0B, 0x01, 0x00, 0x01, 0x21, 0x21, 0x01, 0x00, 0x0C, 0x81, 0x03, 0x00,  // unpack
                        0x08, 0x0D, 0x02, 0x09, 0x81, 0x00, 0x0A, 0x01, 0xBD, 0x09, 0x00, 0x84,
                        0x7A, 0x7A, 0x6F, 0xED, 0x00, 0x00,  // substreams, end of streams info
                        0x05};

TEST(SevenZ, StreamsInfoWalk) {
  // kStreams ends with the files-info id 05, so this supplies the rest of that section: count 2,
  // the names, and the closing 0.
  const Bytes names = cat({{0x02}, names_prop({"a.txt", "b.txt"}), {0}});
  EXPECT_EQ(mwtest::pairs(tags_of(k7z, sevenz(cat({{0x01}, kStreams, names}))), 1),
            (Pairs{{"ArchivedFileName", "a.txt"}, {"ArchivedFileName (2)", "b.txt"}}));

  // Substreams CRCs only for streams the folder's own CRC does not cover: a folder of one
  // stream with its CRC defined needs none.
  const Bytes one_folder = {0x04, 0x07, 0x0B, 0x01, 0x00, 0x01, 0x01, 0x00, 0x0C, 0x03,
                            0x0A, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,  // folder CRC
                            0x08, 0x0A, 0x00, 0x00, 0x00, 0x05};
  // The 01 after one_folder is the file count of the files-info section it ends with.
  EXPECT_EQ(print_of(tags_of(k7z, sevenz(cat({{0x01}, one_folder, {0x01}, names_prop({"x"}), {0}}))),
                     "ArchivedFileName"),
            "x");

  // Damage in the streams info gives no file tags: an unknown substreams id, a coder count of
  // 0, an archive-properties section first.
  Bytes bad = kStreams;
  bad[22] = 0x0E;
  Bytes no_coders = kStreams;
  no_coders[12] = 0x00;
  // Every damaged head is followed by the same names, so only the damage can explain why no file
  // tags appear; the remaining tag is FileVersion.
  for (const Bytes& head : {bad, no_coders, Bytes{0x02, 0x00, 0x05}})
    EXPECT_EQ(tags_of(k7z, sevenz(cat({{0x01}, head, names}))).size(), 1u);
}

TEST(SevenZ, HostileCountsEndWithTheHeader) {
  // A nine-byte number of 2^63; each head below declares such a count and then holds only 64
  // filler bytes.
  const Bytes huge = cat({{0xFF}, le64(1ull << 63)});
  const Bytes all_2_40 = cat({{0xFF}, le64(1ull << 40)});
  const std::vector<Bytes> heads = {
      cat({{0x01, 0x04, 0x06, 0x00}, huge, {0x09}, Bytes(64, 0x01)}),          // 2^63 pack sizes
      cat({{0x01, 0x04, 0x06, 0x00}, all_2_40, {0x0A, 0x01}, Bytes(64, 0)}),   // all-defined CRCs of 2^40
      cat({{0x01, 0x04, 0x07, 0x0B}, huge, {0x00}, Bytes(64, 0x01)}),           // 2^63 folders
      cat({{0x01, 0x04, 0x07, 0x0B, 0x01, 0x00}, huge, Bytes(64, 0x01)}),       // 2^63 coders
      cat({{0x01, 0x04, 0x07, 0x0B, 0x01, 0x00, 0x01, 0x30}, huge, huge, Bytes(64, 0x01)}),  // 2^63 in/out
      cat({{0x01, 0x04, 0x08, 0x0D}, Bytes(8, 0x01)}),                            // no folders
      cat({{0x01, 0x04, 0x07, 0x0B, 0x01, 0x00, 0x01, 0x01, 0x00, 0x0C, 0x03, 0x00, 0x08, 0x0D}, huge,
           {0x09}, Bytes(64, 0x01)}),                                             // 2^63 substreams
      cat({{0x01, 0x04, 0x07, 0x0B, 0x01, 0x00, 0x01, 0x01, 0x00, 0x0C, 0x03, 0x00, 0x08, 0x0D}, huge,
           {0x0A, 0x01}, Bytes(64, 0)}),                                          // their CRCs, all defined
      cat({{0x01, 0x05, 0x03, 0x14}, huge, {0x01, 0x00}}),                      // property size 2^63
  };
  // Every head must yield FileVersion only and finish within a minute, so a reader that loops or
  // reserves space per declared item fails here.
  for (const Bytes& h : heads) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(tags_of(k7z, sevenz(h)).size(), 1u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  }
}

// ---- RAR ----

const Reader kRar = mw::formats::rar::read_rar;
// The length is given because the signature contains NUL bytes, which a plain C string would cut
// off.
const Bytes kRar4Sig = bytes(std::string_view("Rar!\x1A\x07\x00", 7));
const Bytes kRar5Sig = bytes(std::string_view("Rar!\x1A\x07\x01\x00", 8));
// A RAR 4 block head: CRC16, type, flags, HEAD_SIZE, then six reserved bytes; 2+1+2+2+6 makes the
// 13 written in HEAD_SIZE.
const Bytes kRar4Main = cat({le16(0), {0x73}, le16(0), le16(13), Bytes(6, 0)});
// End-of-archive block: type 0x7B, HEAD_SIZE 7 and no further fields.
const Bytes kRar4End = cat({le16(0), {0x7B}, le16(0x4000), le16(7)});

struct Rar4File {
  std::string name;
  Bytes data;
  // HOST_OS byte; the tests expect 0 to print "MS-DOS", 2 "Win32", 3 "Unix" and 5 "Unknown".
  std::uint8_t os = 3;
  std::uint64_t unpacked = ~0ull;  // the data's size when not given
  // Adds 2^32 to the packed size and writes both high halves after the fixed fields.
  bool large = false;
  std::uint16_t head_extra = 0;    // bytes of slack after the name, counted in HEAD_SIZE
  int name_size = -1;              // the stored NAME_SIZE when not the name's length
};

Bytes rar4_file(const Rar4File& f) {
  // A large file's packed size is the data length plus 2^32: "abc" gives 3 + 4294967296 =
  // 4294967299, written as low half 3 and high half 1.
  const std::uint64_t packed = f.data.size() + (f.large ? (1ull << 32) : 0);
  const std::uint64_t unpacked = f.unpacked == ~0ull ? packed : f.unpacked;
  const Bytes high = f.large ? cat({le32(std::uint32_t(packed >> 32)), le32(std::uint32_t(unpacked >> 32))}) : Bytes{};
  // 7 bytes of base head plus 25 of fixed file fields (two sizes, OS, CRC, time, version, method,
  // NAME_SIZE, attributes), then the high halves, name and slack. A 5-byte name and no extras give
  // 37.
  const std::size_t head = 7 + 25 + high.size() + f.name.size() + f.head_extra;
  // 0x8000 marks the ADD_SIZE field as present; 0x0100 marks the high size halves.
  const std::uint16_t flags = 0x8000 | (f.large ? 0x0100 : 0);
  // A stored NAME_SIZE larger than the name lets a test point the name past the end of the file.
  const unsigned name_size = f.name_size < 0 ? unsigned(f.name.size()) : unsigned(f.name_size);
  // A large file's ADD_SIZE is the low half only; such data is not stored in these fixtures.
  return cat({le16(0), {0x74}, le16(flags), le16(unsigned(head)), le32(std::uint32_t(f.data.size())),
              le32(std::uint32_t(unpacked)), {f.os}, le32(0), le32(0), {20, 0x30}, le16(name_size), le32(0x20), high,
              bytes(f.name), Bytes(f.head_extra, 0), f.data});
}

// RAR 5 variable integer: seven bits per byte, lowest group first, high bit set on every byte but
// the last. 300 gives AC 02; 0 still gives a single 00 byte because the loop body runs once.
Bytes vint(std::uint64_t v) {
  Bytes out;
  do {
    out.push_back(std::uint8_t((v & 0x7F) | (v > 0x7F ? 0x80 : 0)));
    v >>= 7;
  } while (v);
  return out;
}

// A RAR 5 block: CRC32 (left 0), header size as a vint, the header, then its data area.
Bytes rar5_block(const Bytes& header, const Bytes& data = {}) {
  return cat({le32(0), vint(header.size()), header, data});
}

struct Rar5File {
  std::string name;
  std::uint64_t packed = 0, unpacked = 0;
  // Bits 0x0002 and 0x0004 each add four zero bytes to the header that rar5_file writes; 0x0008 is
  // the undetermined-size bit used in a test.
  std::uint64_t file_flags = 0x0004;
  // Host OS; the tests expect 1 to print "Unix", 0 "Win32" and 7 "Unknown".
  std::uint64_t os = 1;
  bool extra = false;
};

Bytes rar5_file(const Rar5File& f) {
  // Header: type 2, header flags 02 (data area) or 03 (plus an extra-area size of 0), data size,
  // file flags, unpacked size, attributes, the flagged four-byte fields, compression info 0, host
  // OS, name length and name.
  const Bytes header = cat({vint(2), vint(f.extra ? 0x03 : 0x02), f.extra ? vint(0) : Bytes{}, vint(f.packed),
                            vint(f.file_flags), vint(f.unpacked), vint(0x20),
                            Bytes((f.file_flags & 2 ? 4 : 0) + (f.file_flags & 4 ? 4 : 0), 0), vint(0), vint(f.os),
                            vint(f.name.size()), bytes(f.name)});
  // Data bytes are written only for packed sizes below 64, so a file declared as 5 GiB has its
  // header and no data.
  return rar5_block(header, Bytes(f.packed < 64 ? f.packed : 0, 'd'));
}

// Main block type 1 and end block type 5, each with header flags 0 and one more 0 field.
const Bytes kRar5Main = rar5_block(cat({vint(1), vint(0), vint(0)}));
const Bytes kRar5End = rar5_block(cat({vint(5), vint(0), vint(0)}));

TEST(Rar, Version4Blocks) {
  // A signature followed by six zero bytes is enough for the version tag alone.
  EXPECT_EQ(mwtest::pairs(tags_of(kRar, cat({kRar4Sig, Bytes(6, 0)}))), (Pairs{{"FileVersion", "RAR v4"}}));
  const auto two = tags_of(kRar, cat({kRar4Sig, kRar4Main, rar4_file({"a.txt", bytes("hello")}),
                                      rar4_file({"dir\\b.jpg", bytes("xy"), 2, 10}), kRar4End}));
  EXPECT_EQ(mwtest::pairs(two), (Pairs{{"FileVersion", "RAR v4"}, {"CompressedSize", "5"}, {"UncompressedSize", "5"},
                                       {"OperatingSystem", "Unix"}, {"ArchivedFileName", "a.txt"},
                                       {"CompressedSize", "2"}, {"UncompressedSize", "10"},
                                       {"OperatingSystem", "Win32"}, {"ArchivedFileName", "dir\\b.jpg"}}));
  // Sizes below 2^32 keep a U32 raw value; compare the F64 raw value of the large-file tests.
  EXPECT_TRUE(two[1].raw_value.get_if<mw::Value::U32>());

  // HOST_OS 5; an empty name; a Latin-1 name.
  const auto odd = tags_of(kRar, cat({kRar4Sig, rar4_file({"", {}, 5}), rar4_file({"\xE9", {}, 0})}));
  EXPECT_EQ(mwtest::pairs(odd, 3), (Pairs{{"OperatingSystem", "Unknown"}, {"ArchivedFileName", ""},
                                          {"CompressedSize", "0"}, {"UncompressedSize", "0"},
                                          {"OperatingSystem", "MS-DOS"}, {"ArchivedFileName", "\u00e9"}}));

  // A name running past the 4096-byte window, or past the file, yields nothing; the walk goes on.
  const auto window = tags_of(kRar, cat({kRar4Sig, rar4_file({std::string(4072, 'n'), {}, 3, ~0ull, false, 0}),
                                         rar4_file({"next"})}));
  EXPECT_EQ(mwtest::pairs(window, 1), (Pairs{{"CompressedSize", "0"}, {"UncompressedSize", "0"},
                                             {"OperatingSystem", "Unix"}, {"ArchivedFileName", "next"}}));
  const auto fits = tags_of(kRar, cat({kRar4Sig, rar4_file({std::string(4071, 'n')})}));
  // FileVersion plus the four tags of the one file.
  EXPECT_EQ(fits.size(), 5u);
  // NAME_SIZE 40 with two name bytes stored points past the end of the file, leaving FileVersion
  // only.
  const auto past = tags_of(kRar, cat({kRar4Sig, rar4_file({"ab", {}, 3, ~0ull, false, 0, 40})}));
  EXPECT_EQ(past.size(), 1u);
}

TEST(Rar, Version4LargeFiles) {
  // Flag 0100: the high halves of both sizes come before the name.
  const auto big = tags_of(kRar, cat({kRar4Sig, rar4_file({"big.iso", bytes("abc"), 3, (5ull << 30), true})}));
  // The packed size 4294967299 comes from the builder's added 2^32; the unpacked 5 × 2^30 =
  // 5368709120 is split into low and high halves.
  EXPECT_EQ(mwtest::pairs(big, 1), (Pairs{{"CompressedSize", "4294967299"}, {"UncompressedSize", "5368709120"},
                                          {"OperatingSystem", "Unix"}, {"ArchivedFileName", "big.iso"}}));
  ASSERT_TRUE(big[1].raw_value.get_if<mw::Value::F64>());
  // Sizes at or above 2^32 are kept as F64 raw values, exactly here since they are far below 2^53.
  EXPECT_EQ(*big[1].raw_value.get_if<mw::Value::F64>(), 4294967299.0);
}

TEST(Rar, Version5Blocks) {
  const auto two = tags_of(kRar, cat({kRar5Sig, kRar5Main, rar5_file({"a.txt", 5, 5}),
                                      rar5_file({"b.txt", 3, 9, 0x0006, 0, true}), kRar5End}));
  EXPECT_EQ(mwtest::pairs(two), (Pairs{{"FileVersion", "RAR v5"}, {"CompressedSize", "5"}, {"UncompressedSize", "5"},
                                       {"OperatingSystem", "Unix"}, {"ArchivedFileName", "a.txt"},
                                       {"CompressedSize", "3"}, {"UncompressedSize", "9"},
                                       {"OperatingSystem", "Win32"}, {"ArchivedFileName", "b.txt"}}));

  // Size undetermined (0008); an unknown host; trailing NULs of a name go.
  const auto undetermined =
      tags_of(kRar, cat({kRar5Sig, kRar5Main, rar5_file({std::string("c\0\0", 3), 4, 0, 0x0008, 7}), kRar5End}));
  EXPECT_EQ(mwtest::pairs(undetermined, 1), (Pairs{{"CompressedSize", "4"}, {"OperatingSystem", "Unknown"},
                                                   {"ArchivedFileName", "c"}}));

  // 5 GiB keeps its value.
  const auto big = tags_of(kRar, cat({kRar5Sig, rar5_file({"big", 5ull << 30, 5ull << 30})}));
  EXPECT_EQ(mwtest::pairs(big, 1), (Pairs{{"CompressedSize", "5368709120"}, {"UncompressedSize", "5368709120"},
                                          {"OperatingSystem", "Unix"}, {"ArchivedFileName", "big"}}));
  // Tag 2 is UncompressedSize; at 5 GiB it is an F64 raw value.
  EXPECT_TRUE(big[2].raw_value.get_if<mw::Value::F64>());

  // A data size that overflows the next block's position ends the walk after its own tags.
  const Bytes overflow = rar5_block(cat({vint(2), vint(2), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
                                         vint(0), vint(1), vint(0), vint(0), vint(1), vint(1), bytes("z")}));
  EXPECT_EQ(mwtest::pairs(tags_of(kRar, cat({kRar5Sig, overflow, rar5_file({"after", 1, 1})})), 1),
            (Pairs{{"CompressedSize", "18446744073709552000"}, {"UncompressedSize", "1"},
                   {"OperatingSystem", "Unix"}, {"ArchivedFileName", "z"}}));

  // Other version bytes: success with nothing; short or unsigned files fail.
  EXPECT_TRUE(tags_of(kRar, bytes(std::string_view("Rar!\x1A\x07\x01\x01", 8))).empty());
  EXPECT_TRUE(tags_of(kRar, bytes(std::string_view("Rar!\x1A\x07\x02\x00", 8))).empty());
  // The bare seven-byte RAR 4 signature fails, while the same followed by six zero bytes gives the
  // version.
  EXPECT_EQ(error_of(kRar, bytes(std::string_view("Rar!\x1A\x07\x00", 7))), "not a RAR file");
  EXPECT_EQ(error_of(kRar, bytes("Rar?\x1A\x07\x00\x00")), "not a RAR file");
}

TEST(Rar, HostileArchivesStayBounded) {
  // 50 MB of minimal RAR 4 file headers: the copy budget stops the walk quietly.
  const Bytes one = rar4_file({"x"});
  Bytes big = kRar4Sig;
  big.reserve(50u << 20);
  while (big.size() < (50u << 20)) big.insert(big.end(), one.begin(), one.end());
  const auto start = std::chrono::steady_clock::now();
  const auto tags = tags_of(kRar, big);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(180));
  EXPECT_GT(tags.size(), 1000u);
  EXPECT_LT(tags.size(), 4 * (big.size() / one.size()));

  // A tag bound nearly spent: the reader returns what it has.
  mw::read_budget::start(0);
  ASSERT_TRUE(mw::read_budget::charge_text(mw::read_budget::tags_remaining() - 3 * sizeof(mw::Tag)));
  const auto few = kRar(cat({kRar5Sig, rar5_file({"a", 1, 1}), rar5_file({"b", 1, 1})}));
  // Running out of tag budget is not an error: the call still succeeds with a shorter list.
  ASSERT_TRUE(few.ok());
  EXPECT_LT(few->size(), 4u);
}

// ---- ISO 9660 ----

const Reader kIso = mw::formats::iso::read_iso;

Bytes descriptor(std::uint8_t type) {
  // A 2048-byte sector: type byte, "CD001", version 1, the rest zero.
  Bytes d(2048, 0);
  d[0] = type;
  std::copy_n("CD001", 5, d.begin() + 1);
  d[6] = 1;
  return d;
}

// Writes the string bytes unchecked at offset at; every call here stays inside its 2048-byte
// sector.
void put(Bytes& d, std::size_t at, std::string_view s) { std::copy(s.begin(), s.end(), d.begin() + at); }

Bytes image(std::initializer_list<Bytes> descriptors) {
  // The first 0x8000 bytes (16 sectors of 2048) are the system area, so descriptors start at
  // sector 16.
  Bytes img(0x8000, 0);
  for (const Bytes& d : descriptors) img.insert(img.end(), d.begin(), d.end());
  return img;
}

TEST(Iso, PrimaryVolumeDescriptor) {
  const Bytes blank = image({descriptor(1)});
  // One byte short of a whole descriptor gives success with no tags.
  EXPECT_TRUE(tags_of(kIso, Bytes(blank.begin(), blank.end() - 1)).empty());
  // An all-zero primary descriptor still reports counts of 0, a root date built from year offset 0
  // (1900) and zero fields, and "0 bytes".
  EXPECT_EQ(mwtest::pairs(tags_of(kIso, blank)),
            (Pairs{{"VolumeBlockCount", "0"}, {"VolumeBlockSize", "0"},
                   {"RootDirectoryCreateDate", "1900:00:00 00:00:00+00:00"}, {"VolumeSize", "0 bytes"}}));

  Bytes pvd = descriptor(1);
  // The 32-byte volume identifier padded with spaces; the trailing spaces are dropped in the
  // expected value.
  put(pvd, 40, "PHOTOS_2024" + std::string(21, ' '));
  const Bytes blocks = le32(358400), size = le16(2048);
  // Only the little-endian half of each both-endian field is written, and that half is what the
  // reader uses here.
  std::copy(blocks.begin(), blocks.end(), pvd.begin() + 80);
  std::copy(size.begin(), size.end(), pvd.begin() + 128);
  // Root directory record date: years since 1900, month, day, hour, minute, second, and a zone in
  // 15-minute steps. 124 gives 2024, and −20 × 15 minutes gives −05:00.
  const std::uint8_t root[] = {124, 1, 2, 3, 4, 5, std::uint8_t(-20)};
  std::copy(std::begin(root), std::end(root), pvd.begin() + 174);
  put(pvd, 190, "SET");
  put(pvd, 318, "Publisher Inc");
  put(pvd, 446, "Preparer");
  put(pvd, 574, "GENISOIMAGE");
  put(pvd, 702, std::string(37, ' '));
  put(pvd, 739, std::string(37, 'A'));
  put(pvd, 776, "BIB.TXT;1");
  // Sixteen digits of creation date plus the zone byte at 829: 22 × 15 = 330 minutes, +05:30. The
  // all-zero modification date at 830 gives no tag.
  put(pvd, 813, "2024010112304500");
  put(pvd, 830, "0000000000000000");
  pvd[829] = 22;
  // VolumeSize is blocks × block size: 358400 × 2048 = 734003200 bytes, printed as 700 MB.
  EXPECT_EQ(mwtest::pairs(tags_of(kIso, image({pvd}))),
            (Pairs{{"VolumeName", "PHOTOS_2024"}, {"VolumeBlockCount", "358400"}, {"VolumeBlockSize", "2048"},
                   {"RootDirectoryCreateDate", "2024:01:02 03:04:05-05:00"}, {"VolumeSetName", "SET"},
                   {"Publisher", "Publisher Inc"}, {"DataPreparer", "Preparer"}, {"Software", "GENISOIMAGE"},
                   {"AbstractFileName", std::string(37, 'A')}, {"BibligraphicFileName", "BIB.TXT;1"},
                   {"VolumeCreateDate", "2024:01:01 12:30:45.00+05:30"}, {"VolumeSize", "700 MB"}}));
  const auto tags = tags_of(kIso, image({pvd}));
  // VolumeSize keeps the exact byte count as a string raw value, while the counts keep their field
  // widths.
  EXPECT_EQ(tags.back().raw_value, mw::Value::string("734003200"));
  EXPECT_EQ(tags[1].raw_value, mw::Value::u32(358400));
  EXPECT_EQ(tags[2].raw_value, mw::Value::u16(2048));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"ISO", "ISO", "Other"}));

  // Invalid UTF-8 text and a date character crossing a field border give no tag.
  put(pvd, 190, "\xFF");
  put(pvd, 813, "202\xC3\xA9");
  const auto damaged = tags_of(kIso, image({pvd}));
  EXPECT_EQ(print_of(damaged, "VolumeSetName"), "<none>");
  EXPECT_EQ(print_of(damaged, "VolumeCreateDate"), "<none>");
}

TEST(Iso, VolumeSizePrints) {
  struct Case { std::uint32_t blocks; std::uint16_t size; const char* want; };
  // 1024 bytes is the first to print in kB. 2350000 × 2000 = 4.7e9 and 0xFFFFFFFF × 0xFFFF ≈
  // 2.8e14 both exceed 32 bits, and the expected strings show the product is not truncated.
  for (const Case& c : {Case{358400, 2048, "700 MB"}, Case{1024, 1, "1.0 kB"}, Case{1023, 1, "1023 bytes"},
                        Case{2350000, 2000, "4.377216100692749 GB"}, Case{1536, 1, "1.5 kB"},
                        Case{0xFFFFFFFF, 0xFFFF, "262139.99993896578 GB"}}) {
    Bytes pvd = descriptor(1);
    const Bytes b = le32(c.blocks), s = le16(c.size);
    std::copy(b.begin(), b.end(), pvd.begin() + 80);
    std::copy(s.begin(), s.end(), pvd.begin() + 128);
    EXPECT_EQ(print_of(tags_of(kIso, image({pvd})), "VolumeSize"), c.want) << c.blocks << " x " << c.size;
  }
}

TEST(Iso, DescriptorWalk) {
  Bytes boot = descriptor(0);
  // The boot system identifier is 32 bytes at offset 7; 11 are written, and the 21 untouched zeros
  // make 32 with the two written NULs.
  put(boot, 7, std::string("EL TORITO\0\0", 11));
  Bytes pvd = descriptor(1);
  put(pvd, 40, "ONE");
  Bytes second = descriptor(1);
  put(second, 40, "TWO");
  // Boot, primary ONE, type 2, primary TWO, the type 255 terminator, then ONE again: only ONE and
  // TWO are reported, so type 2 gives no volume name and nothing after the terminator is read.
  const auto tags = tags_of(kIso, image({boot, pvd, descriptor(2), second, descriptor(255), pvd}));
  // The boot system keeps its NULs: the field as the image holds it, less trailing spaces.
  EXPECT_EQ(tags[0].print_value, std::string("EL TORITO") + std::string(23, '\0'));
  std::vector<std::string> volumes;
  for (const auto& t : tags)
    if (t.name == "VolumeName") volumes.push_back(t.print_value);
  EXPECT_EQ(volumes, (std::vector<std::string>{"ONE", "TWO"}));

  Bytes spaces = descriptor(0);
  put(spaces, 7, std::string(32, ' '));
  Bytes broken = descriptor(1);
  broken[3] = 'X';
  // A boot system of spaces gives an empty BootSystem tag, and the bad identifier ends the walk
  // before the primary descriptor that follows.
  EXPECT_EQ(mwtest::pairs(tags_of(kIso, image({spaces, broken, pvd}))), (Pairs{{"BootSystem", ""}}));

  // A nearly spent budget ends the walk quietly.
  const Bytes many = image({pvd, pvd, pvd});
  mw::read_budget::start(0);
  // Budget left for about six tags, while three primaries with a volume name each need more.
  ASSERT_TRUE(mw::read_budget::charge_text(mw::read_budget::tags_remaining() - 6 * sizeof(mw::Tag)));
  const auto few = kIso(many);
  ASSERT_TRUE(few.ok());
  EXPECT_LT(few->size(), 6u);
}

// ---- PCAP and PCAPNG ----

const Reader kPcap = mw::formats::pcap::read_pcap;
const Reader kPcapng = mw::formats::pcap::read_pcapng;

TEST(Pcap, ClassicHeader) {
  // 24-byte classic header: magic, version 2.4, 12 zero bytes, then the link type at offset 20.
  const Bytes little = cat({{0xD4, 0xC3, 0xB2, 0xA1}, le16(2), le16(4), Bytes(12, 0), le32(1)});
  const Bytes big = cat({{0xA1, 0xB2, 0xC3, 0xD4}, be16(2), be16(4), Bytes(12, 0), be32(1)});
  // Nanosecond captures differ only in the magic's low half.
  const Bytes little_ns = cat({{0x4D, 0x3C, 0xB2, 0xA1}, le16(2), le16(4), Bytes(12, 0), le32(1)});
  const Bytes big_ns = cat({{0xA1, 0xB2, 0x3C, 0x4D}, be16(2), be16(4), Bytes(12, 0), be32(1)});
  for (const Bytes* f : {&little, &little_ns})
    EXPECT_EQ(mwtest::pairs(tags_of(kPcap, *f)), (Pairs{{"ByteOrder", "Little-endian (Intel, II)"},
                                                        {"PCAPVersion", "PCAP 2.4"},
                                                        {"LinkType", "IEEE 802.3 Ethernet"}}));
  for (const Bytes* f : {&big, &big_ns})
    EXPECT_EQ(mwtest::pairs(tags_of(kPcap, *f)), (Pairs{{"ByteOrder", "Big-endian (Motorola, MM)"},
                                                        {"PCAPVersion", "PCAP 2.4"},
                                                        {"LinkType", "IEEE 802.3 Ethernet"}}));
  Bytes other = little;
  // Link type 147 has no name and prints as a number; 127 has one.
  other[20] = 147;
  EXPECT_EQ(print_of(tags_of(kPcap, other), "LinkType"), "147");
  other[20] = 127;
  EXPECT_EQ(print_of(tags_of(kPcap, other), "LinkType"), "IEEE 802.11 Radiotap");
  // 23 bytes is one short of the header.
  EXPECT_EQ(error_of(kPcap, Bytes(little.begin(), little.end() - 1)), "not a PCAP file");
}

Bytes option(std::uint16_t code, std::string_view value) {
  // Value padded with zeros to a multiple of four, while the length field keeps the unpadded size:
  // "Rig" has length 3 and four value bytes.
  Bytes v = bytes(value);
  while (v.size() % 4) v.push_back(0);
  return cat({le16(code), le16(unsigned(value.size())), v});
}

Bytes block(std::uint32_t type, const Bytes& body) {
  // Total length counts the type, both length fields and the body: a 20-byte body gives 32.
  const std::uint32_t length = std::uint32_t(body.size() + 12);
  return cat({le32(type), le32(length), body, le32(length)});
}

Bytes section(const Bytes& options) {
  // Section header block: byte-order magic written little-endian, version 1.0, section length all
  // ones, then options.
  return block(0x0A0D0D0A, cat({{0x4D, 0x3C, 0x2B, 0x1A}, le16(1), le16(0), le64(~0ull), options}));
}
Bytes interface(std::uint16_t link, const Bytes& options) {
  // Interface description block: link type, two reserved bytes, snap length 65535, options.
  return block(1, cat({le16(link), le16(0), le32(65535), options}));
}
Bytes packet(std::uint32_t high, std::uint32_t low) {
  // Enhanced packet block: interface 0, time stamp high and low halves, captured and original
  // length 4, four data bytes, so no padding is needed.
  return block(6, cat({le32(0), le32(high), le32(low), le32(4), le32(4), bytes("abcd")}));
}

TEST(Pcap, NextGenerationBlocks) {
  // The 1000000 low half is one second; resolution byte 6 prints as 1e-06. The section's "Linux"
  // wins over the interface's "Other OS", and the type 3 block before the packet does not stop the
  // time stamp.
  const Bytes file = cat({section(cat({option(2, "Rig"), option(3, "Linux"), option(4, "dumpcap"), option(0, "")})),
                          interface(1, cat({option(2, "eth0"), option(9, "\x06"), option(12, "Other OS"),
                                            option(0, "")})),
                          block(3, le32(8)), packet(0, 1000000)});
  EXPECT_EQ(mwtest::pairs(tags_of(kPcapng, file)),
            (Pairs{{"ByteOrder", "Little-endian (Intel, II)"}, {"PCAPVersion", "PCAPNG 1.0"}, {"Hardware", "Rig"},
                   {"OperatingSystem", "Linux"}, {"UserApplication", "dumpcap"}, {"LinkType", "IEEE 802.3 Ethernet"},
                   {"DeviceName", "eth0"}, {"TimeStampResolution", "1e-06"},
                   {"TimeStamp", "1970:01:01 00:00:01.000000+00:00"}}));

  // Resolution 0x89; the interface's system when the section has none; code 0 ends options;
  // a time stamp in microseconds whatever the resolution.
  const Bytes second = cat({section(cat({option(0, ""), option(2, "hidden")})),
                            interface(147, cat({option(9, "\x89"), option(12, "BSD")})), packet(0x5ED88, 0x8193A9C0)});
  // Skipping two leaves out ByteOrder and PCAPVersion.
  EXPECT_EQ(mwtest::pairs(tags_of(kPcapng, second), 2),
            (Pairs{{"LinkType", "147"}, {"TimeStampResolution", "2^-9"}, {"OperatingSystem", "BSD"},
                   {"TimeStamp", "2022:11:15 20:50:28.826560+00:00"}}));

  // A second block that is not an interface: no LinkType, no TimeStamp.
  const auto no_if = tags_of(kPcapng, cat({section({}), packet(0, 1), interface(1, {})}));
  EXPECT_EQ(mwtest::names(no_if), (std::vector<std::string>{"ByteOrder", "PCAPVersion"}));

  // Big-endian sections; an option whose value runs past the file; a short packet block.
  Bytes be = cat({{0x0A, 0x0D, 0x0D, 0x0A}, be32(32), {0x1A, 0x2B, 0x3C, 0x4D}, be16(1), be16(2), Bytes(8, 0),
                  be16(4), be16(200), bytes("app\0"), be32(32)});
  EXPECT_EQ(mwtest::pairs(tags_of(kPcapng, be)), (Pairs{{"ByteOrder", "Big-endian (Motorola, MM)"},
                                                        {"PCAPVersion", "PCAPNG 1.2"}}));
  // A type 6 block whose 12-byte body is too short for a time stamp is passed over, and the next
  // packet's 5 µs is used.
  const auto short_packet = tags_of(kPcapng, cat({section({}), interface(1, {}), block(6, Bytes(12, 0)), packet(0, 5)}));
  EXPECT_EQ(print_of(short_packet, "TimeStamp"), "1970:01:01 00:00:00.000005+00:00");

  // Neither input starts with the section block type 0A 0D 0D 0A.
  EXPECT_EQ(error_of(kPcapng, Bytes(27, 0x0A)), "not a PCAPNG file");
  EXPECT_EQ(error_of(kPcapng, cat({{0x0A, 0x0D, 0x0D, 0x0B}, Bytes(40, 0)})), "not a PCAPNG file");
}

// ---- Files written by real tools ----

TEST(ArchiveHeadersReal, GzipAndSevenZip) {
  // Tool lookups go through the shell; a missing tool skips rather than fails.
  if (!mwtest::run("which 7z") || !mwtest::run("which gzip")) GTEST_SKIP() << "gzip or p7zip-full is missing";
  const mwtest::ToolDir t("archive_headers");
  // a.txt is 256 'x' bytes; photo.txt gets MTIME 1000000000 and keeps its name; -n leaves out name
  // and time for fast.gz; the Python copy supplies another OS byte; -mhc=off leaves the 7z header
  // readable.
  ASSERT_TRUE(mwtest::run(t.cd + "head -c 256 /dev/zero | tr '\\0' x > a.txt && echo hi > b.txt && "
                                 "touch -d '2024-03-05 12:00:00 UTC' a.txt b.txt && "
                                 "cp a.txt photo.txt && touch -d @1000000000 photo.txt && gzip -9 -k photo.txt && "
                                 "cp a.txt fast && gzip -1 -n fast && "
                                 "/usr/bin/python3 -c \"import gzip; open('py.gz','wb').write(gzip.compress(b'x'))\" && "
                                 "7z a -mhc=off plain.7z a.txt b.txt && 7z a packed.7z a.txt b.txt"));
  const auto g = mwtest::dump(t.dir / "photo.txt.gz");
  EXPECT_EQ(g.value("GZIP\tGZIP\tFlags"), "FileName");
  EXPECT_EQ(g.value("GZIP\tGZIP\tModifyDate"), mw::formats::gzip::gzip_unix_to_datetime(1000000000));
  EXPECT_EQ(g.value("GZIP\tGZIP\tExtraFlags"), "Maximum Compression");
  EXPECT_EQ(g.value("GZIP\tGZIP\tOperatingSystem"), "Unix");
  EXPECT_EQ(g.value("GZIP\tGZIP\tArchivedFileName"), "photo.txt");
  const auto fast = mwtest::dump(t.dir / "fast.gz");
  EXPECT_EQ(fast.value("GZIP\tGZIP\tFlags"), "(none)");
  EXPECT_EQ(fast.value("GZIP\tGZIP\tModifyDate"), "<none>");
  EXPECT_EQ(fast.value("GZIP\tGZIP\tExtraFlags"), "Fastest Algorithm");
  // The OS byte written by Python's gzip module is expected to print "unknown".
  EXPECT_EQ(mwtest::dump(t.dir / "py.gz").value("GZIP\tGZIP\tOperatingSystem"), "unknown");

  const auto plain = mwtest::dump(t.dir / "plain.7z");
  // The dump files 7z tags under the ZIP group.
  EXPECT_EQ(plain.value("ZIP\tZIP\tFileVersion"), "7z v0.04");
  EXPECT_EQ(plain.value("ZIP\tZIP\tArchivedFileName"), "a.txt");
  EXPECT_EQ(plain.value("ZIP\tZIP\tModifyDate"), "2024:03:05 12:00:00Z");
  EXPECT_EQ(plain.value("ZIP\tZIP\tArchivedFileName (2)"), "b.txt");
  EXPECT_EQ(plain.value("ZIP\tZIP\tModifyDate (2)"), "2024:03:05 12:00:00Z");
  const auto packed = mwtest::dump(t.dir / "packed.7z");
  EXPECT_EQ(packed.value("ZIP\tZIP\tFileVersion"), "7z v0.04");
  // With the header compressed, only FileVersion appears under the ZIP group.
  EXPECT_EQ(packed.count("ZIP\tZIP\t"), 1u);
}

TEST(ArchiveHeadersReal, RarArchivesFromThePublishedLayout) {
  const mwtest::ToolDir t("archive_headers");
  // Without a RAR tool, both archives are built with this file's builders and written to disk, so
  // the dump path including file type detection is exercised.
  const Bytes rar4 = cat({kRar4Sig, kRar4Main, rar4_file({"one.jpg", bytes("JPEG")}),
                          rar4_file({"two.txt", bytes("text"), 2}), kRar4End});
  // huge.bin declares 5 GiB and, per rar5_file, stores no data.
  const Bytes rar5 = cat({kRar5Sig, kRar5Main, rar5_file({"one.jpg", 4, 4}), rar5_file({"huge.bin", 5ull << 30, 5ull << 30}),
                          kRar5End});
  for (auto [name, data] : {std::pair{"v4.rar", &rar4}, std::pair{"v5.rar", &rar5}}) {
    std::FILE* f = std::fopen((t.dir / name).c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(data->data(), 1, data->size(), f);
    std::fclose(f);
  }
  const auto v4 = mwtest::dump(t.dir / "v4.rar");
  EXPECT_EQ(v4.value("ZIP\tZIP\tFileVersion"), "RAR v4");
  EXPECT_EQ(v4.count("ZIP\tZIP\tArchivedFileName"), 2u);
  EXPECT_EQ(v4.value("File\tFile\tFileType"), "RAR archive");
  const auto v5 = mwtest::dump(t.dir / "v5.rar");
  EXPECT_EQ(v5.value("ZIP\tZIP\tFileVersion"), "RAR v5");
  // The 5 GiB size is searched in the raw dump output rather than by key.
  EXPECT_NE(v5.out.find("UncompressedSize\t5368709120"), std::string::npos) << v5.out;
}

TEST(ArchiveHeadersReal, GenisoimageAndDpkt) {
  if (!mwtest::run("which genisoimage") || !mwtest::run("/usr/bin/python3 -c 'import dpkt'"))
    GTEST_SKIP() << "genisoimage or python3-dpkt is missing";
  const mwtest::ToolDir t("archive_headers");
  // -V, -volset, -publisher, -p and -A fill the fields expected below; -A is reported as Software.
  ASSERT_TRUE(mwtest::run(t.cd + "mkdir -p tree && echo x > tree/a.txt && "
                                 "genisoimage -quiet -V PHOTOS -volset SET1 -publisher 'Pub Co' -p 'Prep Person' "
                                 "-A 'App Name' -o disc.iso tree"));
  const auto iso = mwtest::dump(t.dir / "disc.iso");
  EXPECT_EQ(iso.value("ISO\tISO\tVolumeName"), "PHOTOS");
  EXPECT_EQ(iso.value("ISO\tISO\tVolumeSetName"), "SET1");
  EXPECT_EQ(iso.value("ISO\tISO\tPublisher"), "Pub Co");
  EXPECT_EQ(iso.value("ISO\tISO\tDataPreparer"), "Prep Person");
  EXPECT_EQ(iso.value("ISO\tISO\tSoftware"), "App Name");
  EXPECT_EQ(iso.value("ISO\tISO\tVolumeBlockSize"), "2048");
  const std::string blocks = iso.value("ISO\tISO\tVolumeBlockCount");
  // Block count × 2048 must equal the image's size on disk.
  EXPECT_EQ(std::stoull(blocks) * 2048, fs::file_size(t.dir / "disc.iso"));
  EXPECT_NE(iso.value("ISO\tISO\tVolumeCreateDate"), "<none>");
  EXPECT_TRUE(iso.value("ISO\tISO\tVolumeSize").ends_with(" kB"));

  // One classic capture with microsecond stamps, and a PCAPNG file with section and interface
  // options and a stamp of 1700000000.25 s, which prints as .250000.
  ASSERT_TRUE(mwtest::run(
      t.cd + "/usr/bin/python3 -c \"\nimport dpkt\nfrom dpkt import pcapng as n\n"
             "with open('c.pcap', 'wb') as f:\n"
             "    dpkt.pcap.Writer(f, linktype=dpkt.pcap.DLT_EN10MB).writepkt(b'\\0' * 60, ts=1700000000)\n"
             "o = n.PcapngOptionLE\n"
             "shb = n.SectionHeaderBlockLE(opts=[o(code=2, data=b'Rig'), o(code=3, data=b'Linux 6.1'),"
             " o(code=4, data=b'dpkt'), o(code=0)])\n"
             "idb = n.InterfaceDescriptionBlockLE(snaplen=1500, linktype=1, opts=[o(code=2, data=b'eth0'),"
             " o(code=9, data=b'\\x06'), o(code=0)])\n"
             "with open('c.pcapng', 'wb') as f:\n"
             "    n.Writer(f, shb=shb, idb=idb).writepkt(b'\\0' * 60, ts=1700000000.25)\n\""));
  // The same classic capture with nanosecond stamps, which must read exactly like the microsecond
  // one.
  ASSERT_TRUE(mwtest::run(t.cd + "/usr/bin/python3 -c \"\nimport dpkt\n"
                                 "with open('ns.cap', 'wb') as f:\n"
                                 "    dpkt.pcap.Writer(f, linktype=dpkt.pcap.DLT_EN10MB, nano=True)"
                                 ".writepkt(b'\\0' * 60, ts=1700000000)\n\""));
  for (const char* name : {"c.pcap", "ns.cap"}) {
    const auto pcap = mwtest::dump(t.dir / name);
    EXPECT_EQ(pcap.value("File\tFile\tFileType"), "PCAP") << name;
    EXPECT_EQ(pcap.value("PCAP\tPCAP\tByteOrder"), "Little-endian (Intel, II)") << name;
    EXPECT_EQ(pcap.value("PCAP\tPCAP\tPCAPVersion"), "PCAP 2.4") << name;
    EXPECT_EQ(pcap.value("PCAP\tPCAP\tLinkType"), "IEEE 802.3 Ethernet") << name;
  }
  const auto ng = mwtest::dump(t.dir / "c.pcapng");
  EXPECT_EQ(ng.value("PCAP\tPCAP\tPCAPVersion"), "PCAPNG 1.0");
  EXPECT_EQ(ng.value("PCAP\tPCAP\tHardware"), "Rig");
  EXPECT_EQ(ng.value("PCAP\tPCAP\tOperatingSystem"), "Linux 6.1");
  EXPECT_EQ(ng.value("PCAP\tPCAP\tUserApplication"), "dpkt");
  EXPECT_EQ(ng.value("PCAP\tPCAP\tDeviceName"), "eth0");
  EXPECT_EQ(ng.value("PCAP\tPCAP\tTimeStampResolution"), "1e-06");
  EXPECT_EQ(ng.value("PCAP\tPCAP\tTimeStamp"), "2023:11:14 22:13:20.250000+00:00");
}

}  // namespace
