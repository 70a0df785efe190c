// Compound files (OLE2) and the property sets legacy Office and FlashPix files keep in them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/read_budget.hpp"
#include "formats/flashpix.hpp"
#include "test_support.hpp"

namespace mwtest::paths {
// The fixture function and the reference test join this directory with paths under
// metaweft/tests/fixtures/office to find files on disk.
const char* source();
}

namespace fp = metaweft::formats::flashpix;
using mwtest::bytes;
using mwtest::Bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::print_of;

namespace {

// Writes the low 32 bits first, then the high ones, so 0x100000002 becomes le32(2) followed by
// le32(1).
Bytes le64(std::uint64_t v) { return cat({le32(std::uint32_t(v)), le32(std::uint32_t(v >> 32))}); }

// Widens each char to a 16-bit unit with a zero high byte, so the result is UTF-16LE only for
// ASCII and Latin-1 input.
Bytes utf16(std::string_view s) {
  Bytes b;
  for (char c : s) b.push_back(std::uint8_t(c)), b.push_back(0);
  return b;
}

// Rounds the size up to a multiple of n with zero bytes: 5 bytes with n = 4 become 8, and an empty
// input stays empty; n must not be zero.
Bytes pad_to(Bytes b, std::size_t n) {
  b.resize(((b.size() + n - 1) / n) * n, 0);
  return b;
}

struct Stream {
  std::string name;
  Bytes data;
};

// A compound file with 512-byte sectors: the FAT in sector 0, the directory after it, then
// each stream in a chain of its own (no mini stream, so every stream is read through the FAT).
Bytes compound(const std::vector<Stream>& streams) {
  // 0xFFFFFFFE ends a sector chain in the FAT, and 0xFFFFFFFD marks a sector that holds FAT
  // entries.
  constexpr std::uint32_t S = 512, kEnd = 0xFFFFFFFE;
  // Entry 0 describes sector 0 itself, which is where the FAT is written.
  std::vector<std::uint32_t> fat{0xFFFFFFFD};
  // Allocates consecutive sectors, each entry pointing at the next and the last ending with kEnd.
  // With fat = {FATSECT} and two sectors it sets fat[1] = 2 and fat[2] = kEnd, then returns 1.
  // Sector numbers match FAT indices only because the body is laid out in the same order as chain
  // is called.
  auto chain = [&](std::size_t sectors) {
    const auto first = std::uint32_t(fat.size());
    for (std::size_t i = 0; i < sectors; ++i)
      fat.push_back(i + 1 == sectors ? kEnd : std::uint32_t(fat.size() + 1));
    return first;
  };
  const std::size_t entries = streams.size() + 1;
  // Directory entries are 128 bytes each, one for the root plus one per stream: two streams need
  // 384 bytes, which is one sector.
  const std::uint32_t dir = chain((entries * 128 + S - 1) / S);
  Bytes body;
  // Builds the 64-byte UTF-16 name field, then the name length in bytes including the terminator,
  // the type and a colour of 1. After that come 48 zero bytes for offsets 68 to 115, the start
  // sector at 116, the size at 120, and 4 zero bytes, for 128 bytes in all.
  auto entry = [](std::string_view name, std::uint8_t type, std::uint32_t start, std::uint32_t size) {
    Bytes e = utf16(name);
    e.resize(64, 0);
    e = cat({e, le16(unsigned(name.size() * 2 + 2)), {type, 1}, Bytes(116 - 68, 0), le32(start), le32(size),
             le32(0)});
    return e;
  };
  // Type 5 is the root storage and type 2 is a stream; the root owns no sectors here because there
  // is no mini stream.
  Bytes directory = entry("Root Entry", 5, kEnd, 0);
  for (const auto& s : streams) {
    // Empty streams get no sectors and start at kEnd. Each non-empty stream's chain is allocated
    // in the same loop step that appends its body, which keeps sector numbers and file offsets in
    // step.
    const std::uint32_t start = s.data.empty() ? kEnd : chain((s.data.size() + S - 1) / S);
    directory = cat({directory, entry(s.name, 2, start, std::uint32_t(s.data.size()))});
    body = cat({body, pad_to(s.data, S)});
  }
  Bytes fat_sector;
  for (auto f : fat) fat_sector = cat({fat_sector, le32(f)});
  // Unused entries become 0xFFFFFFFF (free). A single FAT sector holds 128 entries, so the FAT,
  // the directory and all stream sectors together must fit in 128 sectors.
  fat_sector.resize(S, 0xFF);
  // The header fields, in order: signature, zero CLSID, minor 0x3E, major 3, byte order, sector
  // shift 9 (512 bytes) at offset 30, mini shift 6, reserved bytes, one FAT sector, the first
  // directory sector, the mini-stream cutoff 4096, no mini FAT and no DIFAT sectors. The last word
  // is the first DIFAT slot at offset 76, which puts the FAT in sector 0.
  Bytes header = cat({bytes(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)), Bytes(16, 0), le16(0x3E),
                      le16(3), le16(0xFFFE), le16(9), le16(6), Bytes(10, 0), le32(1), le32(dir), le32(0),
                      le32(4096), le32(kEnd), le32(0), le32(kEnd), le32(0), le32(0)});
  // The other 108 DIFAT slots are filled with 0xFFFFFFFF.
  header.resize(512, 0xFF);
  // Sector n starts at byte 512 * (n + 1), after the header.
  return cat({header, fat_sector, pad_to(directory, S), body});
}

// A property set of one or two sections of (id, type, value bytes) properties.
using Props = std::vector<std::tuple<std::uint32_t, std::uint32_t, Bytes>>;
// A section holds its byte size and property count, then one (id, offset) pair per property, with
// offsets counted from the section start. The values follow, each a type word plus data padded to
// 4. With one property, the first value sits at 8 + 8 = 16.
Bytes section(const Props& list) {
  Bytes table, values;
  const std::uint32_t first = 8 + 8 * std::uint32_t(list.size());
  for (const auto& [id, type, v] : list) {
    table = cat({table, le32(id), le32(first + std::uint32_t(values.size()))});
    values = cat({values, le32(type), pad_to(v, 4)});
  }
  const Bytes body = cat({table, values});
  // The size word counts the 8-byte size and count header as well as the body.
  return cat({le32(std::uint32_t(8 + body.size())), le32(std::uint32_t(list.size())), body});
}
Bytes property_set(const std::vector<Props>& sections) {
  // The header is the byte order mark, 22 zero bytes for version, system id and CLSID, then the
  // section count, for 28 bytes.
  Bytes head = cat({le16(0xFFFE), Bytes(22, 0), le32(std::uint32_t(sections.size()))});
  // Each section adds a 16-byte format id (all zero here) and a 4-byte offset to the header. The
  // first section therefore starts at 28 + 20 * n, which is 48 for one section.
  std::uint32_t at = 28 + 20 * std::uint32_t(sections.size());
  Bytes body;
  for (const auto& s : sections) {
    const Bytes b = section(s);
    head = cat({head, Bytes(16, 0), le32(at + std::uint32_t(body.size()))});
    body = cat({body, b});
  }
  return cat({head, body});
}

// The leading 0x05 character is part of the stream names that property set streams use.
const std::string kSummary = std::string("\x05") + "SummaryInformation";
const std::string kDocSummary = std::string("\x05") + "DocumentSummaryInformation";

// Restarts the read budget at the file size before each read. The error text is streamed only when
// the expectation fails, so r.error() is touched only on failure, and a failed read yields no
// tags.
std::vector<metaweft::Tag> read(const Bytes& file) {
  metaweft::read_budget::start(file.size());
  auto r = fp::read_fpx(file);
  EXPECT_TRUE(r) << r.error().text;
  return r ? *r : std::vector<metaweft::Tag>{};
}

std::vector<metaweft::Tag> summary(const Props& p) { return read(compound({{kSummary, property_set({p})}})); }

// Counted texts, padded to 4 bytes as in vectors.
Bytes str8(std::string_view s) { return pad_to(cat({le32(std::uint32_t(s.size() + 1)), bytes(s), {0}}), 4); }
// Like str8, the count is in characters including the terminator: "ab" gives 4 + 4 + 2 = 10 bytes,
// padded to 12.
Bytes str16(std::string_view s) { return pad_to(cat({le32(std::uint32_t(s.size() + 1)), utf16(s), {0, 0}}), 4); }
// A dictionary entry: id, name length, name (not padded).
Bytes named(std::uint32_t id, std::string_view s) {
  // Entries are not padded, so each one follows the previous name's terminator directly.
  return cat({le32(id), le32(std::uint32_t(s.size() + 1)), bytes(s), {0}});
}

TEST(CompoundFile, HeaderChecksAndSectorSizes) {
  metaweft::read_budget::start(4096);
  // Anything shorter than the 512-byte header is rejected before any field is read.
  EXPECT_EQ(fp::read_fpx(Bytes(511, 0)).error().text, "not an OLE2 compound file");
  Bytes file = compound({});
  file.resize(512);  // exactly the header: no directory sector fits
  auto r = fp::read_fpx(file);
  ASSERT_TRUE(r);
  // A header with no readable directory gives an empty result, not an error.
  EXPECT_TRUE(r->empty());
  // Byte 30 is the sector shift; 5 and 17 fall outside the sizes the reader accepts.
  for (unsigned shift : {5u, 17u}) {
    Bytes f = compound({});
    f[30] = std::uint8_t(shift);
    EXPECT_EQ(fp::read_fpx(f).error().text, "invalid OLE sector size") << shift;
  }
  // A shift of 0 means 512-byte sectors; a shift whose low byte is 73 is 73 mod 64 = 9.
  for (unsigned shift : {0u, 73u}) {
    Bytes f = compound({{kSummary, property_set({{{2, 30, str8("T")}}})}});
    f[30] = std::uint8_t(shift);
    EXPECT_EQ(print_of(read(f), "Title"), "T") << shift;
  }
}

TEST(CompoundFile, CurrentUserStream) {
  // Record length L, fixed part S, user name in the L - S - 4 bytes after 8 + S.
  auto user = [](std::uint32_t l, std::uint32_t s, std::string_view name) {
    // Bytes 8 to 8 + S hold the fixed part, so for L = 25 and S = 16 the name takes 25 - 16 - 4 =
    // 5 bytes, exactly "Maria".
    return cat({le32(0), le32(l), le32(s), Bytes(s - 4, 0), bytes(name), le32(0)});  // S counts from byte 8
  };
  EXPECT_EQ(print_of(read(compound({{"Current User", user(20 + 5, 16, "Maria")}})), "CurrentUser"), "Maria");
  // Eleven bytes cannot hold even the three leading words, so no tag is made.
  EXPECT_TRUE(read(compound({{"Current User", Bytes(11, 1)}})).empty());
  EXPECT_TRUE(read(compound({{"Current User", user(16, 16, "")}})).empty());  // L - S < 4
  EXPECT_TRUE(read(compound({{"current user", user(25, 16, "Maria")}})).empty());  // names match exactly
}

TEST(CompoundFile, SelfLoopingChainsEndAndStaySmall) {
  Bytes file = compound({{kSummary, property_set({{{2, 30, str8("Loop")}}})}});
  // The summary stream's one sector points back at itself; its size claims far more.
  const std::uint32_t sector = 2;
  file[512 + 4 * sector] = std::uint8_t(sector);
  file[512 + 4 * sector + 1] = file[512 + 4 * sector + 2] = file[512 + 4 * sector + 3] = 0;
  EXPECT_EQ(print_of(read(file), "Title"), "Loop");
}

// A 7.1 MB file whose FAT fills all 109 sector numbers of the header: a stream in the sectors
// the last FAT sector maps is read (olefile, the independent reader, reads it too).
TEST(CompoundFile, AllHeaderFatSectorsAreRead) {
  // Each FAT sector maps 512 / 4 = 128 sectors, so sector 108 * 128 = 13824 is the first one the
  // 109th FAT sector (index 108) maps. The file is (13824 + 8 + 1) * 512 bytes, about 7.1 MB.
  constexpr std::uint32_t S = 512, kFatSectors = 109, kDir = kFatSectors, kStream = 108 * (S / 4);
  constexpr std::uint32_t kEnd = 0xFFFFFFFE;
  // 4096 bytes: at the mini-stream cutoff, so the stream lives in ordinary sectors.
  Bytes props = property_set({{{2, 30, str8("Far")}}});
  // Padding to 4096 bytes gives 8 full sectors, so the stream is not placed in the mini stream.
  props.resize(4096, 0);
  const std::uint32_t sectors = std::uint32_t(props.size() / S);
  Bytes file((std::size_t{kStream} + sectors + 1) * S, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = std::uint8_t(v >> (8 * i));
  };
  // This header declares 109 FAT sectors, puts the directory in sector 109 and has no DIFAT chain;
  // its DIFAT slots are written below.
  const Bytes head = cat({bytes(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)), Bytes(16, 0), le16(0x3E),
                          le16(3), le16(0xFFFE), le16(9), le16(6), Bytes(10, 0), le32(kFatSectors), le32(kDir), le32(0),
                          le32(4096), le32(kEnd), le32(0), le32(kEnd), le32(0)});
  std::copy(head.begin(), head.end(), file.begin());
  // The 109 DIFAT slots from offset 76 list FAT sectors 0 to 108 and fill the header up to byte
  // 512 exactly.
  for (std::uint32_t i = 0; i < kFatSectors; ++i) put32(76 + 4 * i, i);
  auto fat = [&](std::uint32_t n, std::uint32_t v) { put32(S + 4 * std::size_t{n}, v); };
  // All FAT entries start as free; the loops then mark the FAT sectors, the directory's single
  // sector and the stream chain.
  std::fill(file.begin() + S, file.begin() + S * (kFatSectors + 1), 0xFF);
  for (std::uint32_t i = 0; i < kFatSectors; ++i) fat(i, 0xFFFFFFFD);
  fat(kDir, kEnd);
  for (std::uint32_t i = 0; i < sectors; ++i) fat(kStream + i, i + 1 == sectors ? kEnd : kStream + i + 1);
  auto entry = [&](std::size_t at, std::string_view name, std::uint8_t type, std::uint32_t start, std::uint32_t size) {
    const Bytes n = utf16(name);
    std::copy(n.begin(), n.end(), file.begin() + at);
    file[at + 64] = std::uint8_t(name.size() * 2 + 2);
    file[at + 66] = type;
    file[at + 67] = 1;
    // Offsets 68, 72 and 76 are the left sibling, right sibling and child; 0xFFFFFFFF means none.
    put32(at + 68, 0xFFFFFFFF);
    put32(at + 72, 0xFFFFFFFF);
    put32(at + 76, 0xFFFFFFFF);
    put32(at + 116, start);
    put32(at + 120, size);
  };
  const std::size_t dir = std::size_t{kDir + 1} * S;
  entry(dir, "Root Entry", 5, kEnd, 0);
  entry(dir + 128, kSummary, 2, kStream, std::uint32_t(props.size()));
  // Points the root's child at entry 1, so the summary stream is reached through the directory
  // tree.
  put32(dir + 76, 1);  // the root's child
  std::copy(props.begin(), props.end(), file.begin() + std::size_t{kStream + 1} * S);
  EXPECT_EQ(print_of(read(file), "Title"), "Far");

  const auto tmp = mwtest::temp_dir("flashpix") / "far.doc";
  std::ofstream(tmp, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  // Needs python3 with the olefile module. The command prints True only if that reader finds the
  // same bytes in the stream.
  EXPECT_EQ(mwtest::capture("/usr/bin/python3 -c \"import olefile, sys; "
                            "print(b'Far' in olefile.OleFileIO(sys.argv[1]).openstream('\\x05SummaryInformation').read())\" '" +
                            tmp.string() + "'"),
            "True\n");
  std::filesystem::remove_all(tmp.parent_path());
}

TEST(CompoundFile, HostileDirectoryOfHugeStreamsIsQuick) {
  // 64 KiB sectors, a FAT mapping its directory sector to itself, 500 summary entries of
  // size 0xFFFFFFFF sharing one self-looping chain.
  constexpr std::uint32_t S = 65536;
  // Major version 4 with sector shift 16 gives 64 KiB sectors; the header is then padded to a
  // whole sector, so the FAT is sector 0 and the directory sector 1.
  Bytes header = cat({bytes(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)), Bytes(16, 0), le16(0x3E),
                      le16(4), le16(0xFFFE), le16(16), le16(6), Bytes(10, 0), le32(1), le32(1), le32(0), le32(4096),
                      le32(0xFFFFFFFE), le32(0), le32(0xFFFFFFFE), le32(0), le32(0)});
  header.resize(512, 0xFF);
  header.resize(S, 0);
  // Sector 1, the directory, chains to itself, as does entry 2.
  Bytes fat = cat({le32(0xFFFFFFFD), le32(1), le32(1)});
  fat.resize(S, 0xFF);
  Bytes dir;
  // 512 entries of 128 bytes fill the 64 KiB directory sector. Each claims a 0xFFFFFFFF-byte
  // stream starting at the self-looping sector 1.
  for (int i = 0; i < 512; ++i) {
    Bytes e = utf16(kSummary);
    e.resize(64, 0);
    dir = cat({dir, e, le16(unsigned(kSummary.size() * 2 + 2)), {2, 1}, Bytes(48, 0), le32(1), le32(0xFFFFFFFF),
               le32(0)});
  }
  dir.resize(S, 0);
  const Bytes file = cat({header, fat, dir});
  const auto t0 = std::chrono::steady_clock::now();
  metaweft::read_budget::start(file.size());
  auto r = fp::read_fpx(file);
  EXPECT_TRUE(r);
  // The read must succeed and finish in under 20 seconds despite the claimed sizes.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));
}

TEST(PropertySets, SummaryValues) {
  struct Case {
    const char* what;
    Props props;
    const char* tag;
    const char* print;
    const char* raw;
  };
  // The type words are the standard variant types: 2 and 16 are signed 16- and 8-bit integers, 3
  // is a 32-bit one, 19 and 21 are unsigned, 30 and 31 are 8-bit and UTF-16 strings, and 64 is a
  // FILETIME. Then 7 is a date in days, 11 a boolean, 4 a float, 65 a blob and 72 a class id, and
  // 0x1000 marks a vector. FILETIMEs count 100 ns ticks: 36000000000 / 10^7 = 3600 seconds. The
  // date double 0x40E0000000000000 is 2^15 = 32768 days. The class id prints its first three
  // fields little-endian and its last 8 bytes in order.
  const std::vector<Case> cases = {
      {"code page 1252 as a 16-bit integer", {{1, 2, le16(1252)}}, "CodePage", "Windows Latin 1 (Western European)", "1252"},
      // Writers store 65001 as a 16-bit integer: read unsigned, not as -535.
      {"code page 65001 as a 16-bit integer reads unsigned", {{1, 2, le16(65001)}}, "CodePage", "Unicode (UTF-8)", "65001"},
      {"code page 65001 as an unsigned 32-bit integer", {{1, 19, le32(65001)}}, "CodePage", "Unicode (UTF-8)", "65001"},
      {"unknown code page", {{1, 2, le16(932)}}, "CodePage", "932", "932"},
      {"8-bit title", {{2, 30, str8("  Harbour  ")}}, "Title", "Harbour", "Harbour"},
      {"UTF-16 author", {{4, 31, cat({le32(4), {0xC5, 0, 's', 0, 'a', 0, 0, 0}})}}, "Author", "\u00C5sa", "\u00C5sa"},
      {"edit time one hour", {{10, 64, le64(36000000000ULL)}}, "TotalEditTime", "1.0 hours", "3600"},
      {"edit time ten minutes", {{10, 64, le64(6000000000ULL)}}, "TotalEditTime", "10.0 minutes", "600"},
      {"edit time 45 seconds", {{10, 64, le64(450000000ULL)}}, "TotalEditTime", "45 seconds", "45"},
      {"edit time two days as a number", {{10, 3, le32(172800)}}, "TotalEditTime", "2.0 days", "172800"},
      // A FILETIME up to a year is a time span whatever the property.
      {"create date of zero ticks", {{12, 64, le64(0)}}, "CreateDate", "TIMESPAN:0", "TIMESPAN:0"},
      {"create date", {{12, 64, le64(133594528890000000ULL)}}, "CreateDate", "2024:05:06 07:08:09", "2024:05:06 07:08:09"},
      {"modify date as days", {{13, 7, le64(0x40E0000000000000ULL)}}, "ModifyDate", "1989:09:17 00:00:00", "1989:09:17 00:00:00"},
      {"signed 16-bit pages", {{14, 2, le16(0xFFFF)}}, "Pages", "-1", "-1"},
      {"signed 8-bit words", {{15, 16, {0x80}}}, "Words", "-128", "-128"},
      {"unsigned 64-bit characters", {{16, 21, le64(~0ULL)}}, "Characters", "18446744073709551615", "18446744073709551615"},
      {"boolean FF FF", {{9, 11, {0xFF, 0xFF}}}, "RevisionNumber", "1", "1"},
      {"float", {{18, 4, le32(0x3DCCCCCD)}}, "Software", "0.1", "0.1"},
      {"blob", {{7, 65, le32(3)}}, "Template", "(Binary data 3 bytes, use -b option to extract)", "(Binary data 3 bytes, use -b option to extract)"},
      {"class id", {{8, 72, cat({le32(0x01234567), le16(0x89AB), le16(0xCDEF), bytes("\x01\x02\x03\x04\x05\x06\x07\x08")})}},
       "LastModifiedBy", "01234567-89AB-CDEF-0102-030405060708", "01234567-89AB-CDEF-0102-030405060708"},
      {"vector of 8-bit strings", {{5, 0x101E, cat({le32(3), str8("a"), str8(""), str8("b")})}}, "Keywords", "a, b", "a, b"},
      {"vector of variants", {{6, 0x100C, cat({le32(2), le32(3), le32(7), le32(30), str8("x")})}}, "Comments", "7, x", "7, x"},
  };
  for (const auto& c : cases) {
    const auto tags = summary(c.props);
    const auto* t = mwtest::find(tags, c.tag);
    ASSERT_NE(t, nullptr) << c.what;
    EXPECT_EQ(t->print_value, c.print) << c.what;
    EXPECT_EQ(t->raw_value.to_display_string(), c.raw) << c.what;
    // Every summary tag is expected in the FlashPix family-0 group and the Document family-2
    // group.
    EXPECT_EQ(t->group.family0, "FlashPix");
    EXPECT_EQ(t->group.family2, "Document");
  }
  // Ids without a name, dates before 1970 and empty texts give nothing.
  EXPECT_TRUE(summary({{11, 30, str8("x")}, {17, 30, str8("x")}, {19, 30, str8("x")}, {2, 30, str8("   ")},
                       {13, 7, le64(0)}})
                  .empty());
}

TEST(PropertySets, DocumentSummaryAndUserDefined) {
  Bytes links;
  {
    // Two groups of six elements: hash, app, object, info, target, location.
    auto i4 = [](std::int32_t v) { return cat({le32(3), le32(std::uint32_t(v))}); };
    // A typed element of a variant vector: type 31, a character count including the terminator,
    // then UTF-16 text padded to 4.
    auto s16 = [](std::string_view s) {
      return pad_to(cat({le32(31), le32(std::uint32_t(s.size() + 1)), utf16(s), {0, 0}}), 4);
    };
    // The leading 12 is the element count of the vector. The expected output joins each target and
    // its location with '#' and leaves out an empty location.
    links = cat({le32(12), i4(1), i4(2), i4(3), i4(4), s16("http://a.example/"), s16("top"), i4(1), i4(2), i4(3),
                 i4(4), s16("file.doc"), s16("")});
  }
  // The dictionary (id 0) has no type word: its entry count sits in the type's place.
  const Bytes dictionary = cat({named(2, "Project Code"), named(3, "Custom my field"),
                                named(4, "_PID_HLINKS"), named(5, ""), named(6, "_PID_LINKBASE")});
  // In the second section the dictionary gives names to ids 2 to 6, and its type word 5 is the
  // entry count. Id 7 has no name and is expected to give no tag. In the first section, 786432 is
  // 0x000C0000 and is expected to print as 12.0000; the id 19 and code page properties are not
  // among the expected pairs. The link base blob's length of 10 covers the 8 bytes of "base" plus
  // a 2-byte terminator.
  const Bytes stream = property_set({
      {{2, 30, str8("Survey")}, {4, 3, le32(1234)}, {11, 11, {0, 0}}, {16, 11, {1, 0}}, {23, 3, le32(786432)},
       {12, 0x100C, cat({le32(2), le32(30), str8("Title"), le32(3), le32(1)})}, {19, 64, le64(36000000000ULL)},
       {1, 2, le16(1252)}},
      {{0, 5, dictionary}, {2, 30, str8("X1")}, {3, 3, le32(7)}, {4, 65, cat({le32(std::uint32_t(links.size())), links})},
       {5, 11, {1, 0}}, {6, 65, cat({le32(10), utf16("base"), {0, 0}})}, {7, 30, str8("no name")}},
  });
  const auto tags = read(compound({{kDocSummary, stream}}));
  EXPECT_EQ(mwtest::pairs(tags),
            (mwtest::Pairs{{"Category", "Survey"},
                           {"Bytes", "1234"},
                           {"ScaleCrop", "No"},
                           {"LinksUpToDate", "Yes"},
                           {"AppVersion", "12.0000"},
                           {"HeadingPairs", "Title, 1"},
                           {"CustomProjectCode", "X1"},
                           {"CustomMyfield", "7"},
                           {"Hyperlinks", "http://a.example/#top, file.doc"},
                           {"Custom", "1"},
                           {"HyperlinkBase", "base"}}));
}

TEST(PropertySets, LimitsOnSectionsAndProperties) {
  Props many;
  for (std::uint32_t i = 0; i < 501; ++i) many.emplace_back(2, 30, str8("t"));
  // Of 501 properties only 500 become tags, while 1001 properties give none at all.
  EXPECT_EQ(summary(many).size(), 500u);
  Props too_many(1001, {2, 30, str8("t")});
  EXPECT_TRUE(summary(too_many).empty());
  // Five sections: only the first two are read.
  std::vector<Props> five;
  // Ids 2 to 6 are used, so reading only the first two sections yields Title (id 2) and Subject
  // (id 3).
  for (std::uint32_t i = 0; i < 5; ++i) five.push_back({{2 + i, 30, str8("s")}});
  EXPECT_EQ(mwtest::names(read(compound({{kSummary, property_set(five)}}))),
            (std::vector<std::string>{"Title", "Subject"}));
  // A property whose value lies past the stream is skipped; the next one still reads.
  Bytes s = property_set({{{2, 30, str8("a")}, {3, 30, str8("b")}}});
  // This byte is the low byte of the first property's offset: the section starts at 48, and after
  // 8 header bytes and a 4-byte id the offset word begins. Its value rises from 16 to 240, which
  // points past the 96-byte stream.
  s[28 + 20 + 8 + 4] = 0xF0;
  EXPECT_EQ(mwtest::names(read(compound({{kSummary, s}}))), (std::vector<std::string>{"Subject"}));
}

std::filesystem::path fixture(const char* name) {
  return std::filesystem::path(mwtest::paths::source()) / "metaweft/tests/fixtures/office" / name;
}

TEST(CompoundFile, LibreOfficeDocAndPpt) {
  for (const char* name : {"props.doc", "props.ppt"}) {
    const auto tags = read(mwtest::read_file(fixture(name)));
    EXPECT_EQ(print_of(tags, "Title"), "Harbour survey") << name;
    EXPECT_EQ(print_of(tags, "Author"), "Ada Field") << name;
    EXPECT_EQ(print_of(tags, "CreateDate"), "2024:05:06 07:08:09") << name;
    EXPECT_EQ(print_of(tags, "CodePage"), "Unicode (UTF-8)") << name;
    EXPECT_EQ(print_of(tags, "CustomProjectCode"), "X1") << name;
  }
  // Only the .ppt fixture is expected to carry a Current User stream with a name.
  EXPECT_FALSE(print_of(read(mwtest::read_file(fixture("props.ppt"))), "CurrentUser").empty());
}

}  // namespace

namespace {

// A compound file gsf writes around property sets made by a committed script; olefile and gsf
// read it too, and every value they report must match ours.
TEST(CompoundFile, AgreesWithOlefileAndGsf) {
  const auto dir = mwtest::temp_dir("ole_reference");
  const auto file = dir / "reference.doc", out = dir / "reference.txt";
  const std::string script = (std::filesystem::path(mwtest::paths::source()) /
                              "metaweft/tests/fixtures/office/ole_reference.py").string();
  // The script writes the compound file and prints one "tag<TAB>value" line per value that the
  // reference readers report; its stderr is discarded.
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + file.string() + "' > '" + out.string() + "' 2>/dev/null").c_str()), 0)
      << "needs gsf (libgsf-bin) and python3-olefile";
  const auto tags = read(mwtest::read_file(file));
  const Bytes text = mwtest::read_file(out);
  std::istringstream lines(std::string(text.begin(), text.end()));
  int checked = 0;
  for (std::string line; std::getline(lines, line);) {
    const auto tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const auto* t = mwtest::find(tags, line.substr(0, tab));
    ASSERT_NE(t, nullptr) << line;
    // Compares the raw value, not the printed one, against the reference text.
    EXPECT_EQ(t->raw_value.to_display_string(), line.substr(tab + 1)) << line;
    ++checked;
  }
  // Eleven lines are expected, so a script that prints fewer or more values fails here.
  EXPECT_EQ(checked, 11);
}

}  // namespace
