// Windows shell links, their shell item ID lists and Internet shortcuts.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/lnk.hpp"
#include "formats/lnk_internal.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace lnk = metaweft::formats::lnk;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::Pairs;
using mwtest::pairs;
using mwtest::utf16le_z;

namespace {

// FILETIME counts of 100 ns ticks since 1601; the 1970 cases in FieldTexts show that
// 116444736000000000 is the Unix epoch in this unit.
constexpr std::uint64_t k2023 = 133171022450000000ULL;  // 2023-01-02 03:04:05 UTC
constexpr std::uint64_t kMar2024 = 133541136000000000ULL;  // 2024-03-05 12:00:00 UTC

// ASCII as UTF-16LE units, no terminator.
B u16(std::string_view ascii) {
  B b;
  // Each character becomes its byte followed by a zero high byte, which is right only for ASCII
  // input.
  for (char c : ascii) b.insert(b.end(), {std::uint8_t(c), 0});
  return b;
}

// Low 32 bits first, then the high 32 bits, which gives the little-endian 64-bit layout used for
// FILETIMEs.
B le64(std::uint64_t v) { return cat({le32(std::uint32_t(v)), le32(std::uint32_t(v >> 32))}); }

// Zero-fills d up to the end of the write when it runs past the current size, so builders can
// place fields beyond what they have written so far.
void put(B& d, std::size_t at, const B& v) {
  if (d.size() < at + v.size()) d.resize(at + v.size(), 0);
  std::copy(v.begin(), v.end(), d.begin() + long(at));
}

// The stored bytes of a GUID written 8-4-4-4-12.
B guid(std::string_view text) {
  // Parses n hex digits at offset at. text must have the 36-character dashed form, and std::stoull
  // throws if a group is not hex.
  auto hex = [&](std::size_t at, std::size_t n) { return std::stoull(std::string(text.substr(at, n)), nullptr, 16); };
  // The first three groups are stored little-endian, so "00021401-…" starts with bytes 01 14 02
  // 00. Offsets 19 to 34 step over the dash at 23 and take the last eight bytes in text order.
  B g = cat({le32(std::uint32_t(hex(0, 8))), le16(unsigned(hex(9, 4))), le16(unsigned(hex(14, 4)))});
  for (std::size_t at : {19u, 21u, 24u, 26u, 28u, 30u, 32u, 34u}) g.push_back(std::uint8_t(hex(at, 2)));
  return g;
}

// A 76-byte header with the given flags; other fields 0.
B header(std::uint32_t flags = 0, std::uint32_t header_size = 76) {
  // header_size is written separately from the 76 bytes built, so tests can claim a longer or
  // shorter header than is present. The class GUID sits at 4 and the flags at 20.
  B d(76, 0);
  put(d, 0, le32(header_size));
  put(d, 4, guid("00021401-0000-0000-C000-000000000046"));
  put(d, 20, le32(flags));
  return d;
}

std::vector<Tag> read_lnk(const B& d) {
  // Each read first starts the read budget from this input's size.
  mw::read_budget::start(d.size());
  auto r = lnk::read_lnk(d);
  EXPECT_TRUE(r.ok());
  return r.ok() ? *r : std::vector<Tag>{};
}

std::vector<Tag> read_url(const B& d) {
  mw::read_budget::start(d.size());
  auto r = lnk::read_url(d);
  EXPECT_TRUE(r.ok());
  return r.ok() ? *r : std::vector<Tag>{};
}

// A link whose only section is this item ID list; the tags after the nine header tags.
Pairs items(const B& list) {
  // Flag 1 tells the reader an item ID list follows the header, preceded by its 16-bit byte
  // length. pairs(…, 6) drops the six tags a zero-filled header always yields (see
  // MinimalAndForeignFiles), which leaves only the item tags.
  const B d = cat({header(1), le16(unsigned(list.size())), list});
  return pairs(read_lnk(d), 6);
}

// The 16-bit size counts itself and the type byte, so a 17-byte body gives size 20.
B item(std::uint8_t type, const B& body) { return cat({le16(unsigned(3 + body.size())), {type}, body}); }

// Year minus 1980 goes in bits 9 and up, month in bits 5 to 8, day in bits 0 to 4: 2020-05-06
// gives (40<<9)|(5<<5)|6 = 20646.
unsigned dos_date(unsigned y, unsigned m, unsigned d) { return ((y - 1980) << 9) | (m << 5) | d; }
// Seconds are stored halved, so odd seconds are lost: 07:08:10 gives (7<<11)|(8<<5)|5 = 14597.
unsigned dos_time(unsigned h, unsigned m, unsigned s) { return (h << 11) | (m << 5) | (s / 2); }

// A 0xBEEF0004 block of the given version whose long name sits where that version puts it.
B beef0004(unsigned version, std::string_view name) {
  // Versions 9 and up put the long name at 46, 7 and 8 at 38, 3 to 6 at 20, and older ones at 18.
  const std::size_t at = version >= 9 ? 46 : version >= 7 ? 38 : version >= 3 ? 20 : 18;
  // Size placeholder, version, signature, creation DOS date and time, access date with a zero
  // time, then 0x2E: 18 bytes, which resize pads with zeros up to the name's offset.
  B b = cat({le16(0), le16(version), le32(0xBEEF0004), le16(dos_date(2020, 5, 6)), le16(dos_time(7, 8, 10)),
             le16(dos_date(2021, 1, 1)), le16(0), le16(0x2E)});
  b.resize(at, 0);
  // The name is NUL-terminated UTF-16, and two more zero bytes follow it.
  b = cat({b, utf16le_z(name), le16(0)});
  // Patched last so the size covers the name and trailer.
  put(b, 0, le16(unsigned(b.size())));
  return b;
}

// A file entry (type 0x32) with a short name and, when given, extension blocks; the item ends
// with the offset of its first block, as written by the shell.
B file_entry(unsigned date, unsigned time, unsigned attrs, std::string_view short_name, const B& blocks = {}) {
  // Size placeholder, type 0x32 with a zero byte, file size 1234, DOS date, time and attributes,
  // then the NUL-terminated ANSI short name. For "A.TXT" this is 20 bytes.
  B data = cat({le16(0), {0x32, 0x00}, le32(1234), le16(date), le16(time), le16(attrs), bytes(short_name), {0}});
  // Padding to an even length puts the first extension block on a 2-byte boundary.
  if (data.size() % 2) data.push_back(0);
  const unsigned x = unsigned(data.size());
  B it = cat({data, blocks});
  // Overwrites the last two bytes of the blocks, which are zero in the callers' lists, with the
  // first block's offset. For "A.TXT" that offset is 20.
  if (!blocks.empty()) put(it, it.size() - 2, le16(x));
  put(it, 0, le16(unsigned(it.size())));
  return it;
}

// 144 bytes is the size that reads in full, and the 143-byte block in ExtraDataBlocks is skipped.
// The fields checked there are the fill attributes, buffer, window and origin sizes, font size at
// 32, family byte at 36 (printed Modern), weight at 40 and UTF-16 face name at 44. Eight dwords at
// 108 follow: cursor size, full screen, quick edit, insert mode, automatic origin, history size,
// buffer count and duplicate removal.
B console_block(std::uint32_t size) {
  B b(size, 0);
  put(b, 0, le32(size));
  put(b, 4, le32(0xA0000002));
  put(b, 8, le16(0x07));
  put(b, 10, le16(0xF5));
  put(b, 12, cat({le16(120), le16(9001), le16(120), le16(30), le16(5), le16(6)}));
  put(b, 32, cat({le16(8), le16(16)}));
  b[36] = 0x36;
  put(b, 40, le32(400));
  put(b, 44, utf16le_z("Consolas"));
  put(b, 108, cat({le32(25), le32(0), le32(1), le32(1), le32(0), le32(50), le32(4), le32(1)}));
  return b;
}

B tracker_block(std::string_view machine) {
  // The machine ID is ASCII at offset 16; the block is then zero-padded to 96 bytes and its size
  // set to match.
  B b = cat({le32(0), le32(0xA0000003), le32(0x58), le32(0), bytes(machine)});
  b.resize(96, 0);
  put(b, 0, le32(96));
  return b;
}

// Size 12, signature, then the code page.
B code_page_block(std::uint32_t cp) { return cat({le32(12), le32(0xA0000004), le32(cp)}); }

// A LinkInfo with a volume ID (fixed disk, serial 1234-ABCD, label), an ANSI local base path
// and a common path suffix.
B link_info(std::string_view label, std::string_view base, std::string_view suffix) {
  // Drive type 3 prints as Fixed Disk and serial 0x1234ABCD prints as 1234-ABCD. The label offset
  // of 16 points just past these four fields, and the size is patched in next.
  B vol = cat({le32(0), le32(3), le32(0x1234ABCD), le32(16), bytes(label), {0}});
  put(vol, 0, le32(unsigned(vol.size())));
  // Offsets are from the LinkInfo start: the volume follows the 28-byte header, the base path
  // follows the volume, and the suffix follows the base path's NUL. With label "DATA" the volume
  // is 21 bytes, so b = 49, and the 13-character base path gives s = 63.
  const unsigned v = 28, b = v + unsigned(vol.size()), s = b + unsigned(base.size()) + 1;
  // Size placeholder, header size 28, flags 1, volume offset, base path offset, a zero network
  // offset, then the suffix offset.
  B li = cat({le32(0), le32(28), le32(1), le32(v), le32(b), le32(0), le32(s), vol, bytes(base), {0}, bytes(suffix), {0}});
  put(li, 0, le32(unsigned(li.size())));
  return li;
}

// A shortcut to C:\test\a.txt laid out as the shell writes one: header, item IDs (My
// Computer, C:\, the file), LinkInfo, Unicode strings, tracker and code-page blocks.
B sample_link() {
  // These bits print, in order, as IDList, LinkInfo, RelativePath, WorkingDir, CommandArgs and
  // Unicode in the dump test.
  const unsigned flags = 0x01 | 0x02 | 0x08 | 0x10 | 0x20 | 0x80;
  B d = header(flags);
  // Attributes 0x20 print as Archive. The access time is one second after creation (10,000,000
  // ticks), the target size is 1234, show command 1 prints as Normal, and hotkey 0x41 with
  // modifiers 0x03 prints as Shift-Control-A.
  put(d, 24, le32(0x20));
  put(d, 28, le64(k2023));
  put(d, 36, le64(k2023 + 10'000'000));
  put(d, 44, le64(kMar2024));
  put(d, 52, le32(1234));
  put(d, 60, le32(1));
  put(d, 64, {0x41, 0x03});
  // A 25-byte volume item of type 0x2F holding "C:\" and zero padding.
  B vol(25, 0);
  put(vol, 0, cat({le16(25), {0x2F}, bytes("C:\\")}));
  // A zero 16-bit size ends the list.
  const B list = cat({item(0x1F, cat({{0x50}, guid("20D04FE0-3AEA-1069-A2D8-08002B30309D")})), vol,
                      file_entry(dos_date(2024, 3, 5), dos_time(12, 0, 0), 0x20, "A.TXT", beef0004(9, "a.txt")),
                      le16(0)});
  // Counts are in characters, not bytes, because the Unicode flag is set.
  auto str16 = [](std::string_view s) { return cat({le16(unsigned(s.size())), u16(s)}); };
  // The sections follow the header in the order the reader walks them: ID list, LinkInfo, the
  // counted strings in flag order, extra blocks, then a zero-sized terminal block.
  return cat({d, le16(unsigned(list.size())), list, link_info("DATA", "C:\\test\\a.txt", ""),
              str16(".\\a.txt"), str16("C:\\test"), str16("--open \"a b\""), tracker_block("workstation7"),
              code_page_block(1252), le32(0)});
}

}  // namespace

// Pins the row count of each lookup table.
TEST(LnkTables, CountsAndGuidOrder) {
  EXPECT_EQ(lnk::kLinkFlags.size(), 25u);
  EXPECT_EQ(lnk::kFileAttributes.size(), 13u);
  EXPECT_EQ(lnk::kShowCommands.size(), 11u);
  EXPECT_EQ(lnk::kDriveTypes.size(), 7u);
  EXPECT_EQ(lnk::kGuidNames.size(), 141u);
  EXPECT_EQ(lnk::kSortIndexes.size(), 13u);
  EXPECT_EQ(lnk::kControlPanelCategories.size(), 12u);
  EXPECT_EQ(lnk::kUriPropertyNames.size(), 19u);
  EXPECT_EQ(lnk::kItemFileAttributes.size(), 5u);
  EXPECT_EQ(lnk::kExtensionOsNames.size(), 4u);
  // The lookup is a binary search: rows strictly ascending, GUIDs in upper case.
  for (std::size_t i = 1; i < lnk::kGuidNames.size(); ++i)
    EXPECT_LT(lnk::kGuidNames[i - 1].guid, lnk::kGuidNames[i].guid) << i;
  // Each GUID row must be 36 upper-case characters and must be found by guid_name, so a row that
  // is out of order fails here.
  for (const auto& row : lnk::kGuidNames) {
    EXPECT_EQ(row.guid.size(), 36u);
    EXPECT_EQ(row.guid.find_first_of("abcdef"), std::string_view::npos) << row.guid;
    EXPECT_EQ(lnk::guid_name(row.guid), row.name);
  }
  // Takes the stored bytes, not the text, and appends the table name in parentheses.
  EXPECT_EQ(lnk::format_guid_with_name(guid("D65231B0-B2F1-4857-A4CE-A8E7C6EA7D27")),
            "D65231B0-B2F1-4857-A4CE-A8E7C6EA7D27 (System32\\x86)");
}

TEST(LnkHeader, MinimalAndForeignFiles) {
  // A zero-filled header gives exactly these six tags; zero FILETIMEs give no date tags.
  EXPECT_EQ(pairs(read_lnk(header())), (Pairs{{"Flags", "0x00000000"},
                                               {"FileAttributes", "(none)"},
                                               {"TargetFileSize", "0"},
                                               {"IconIndex", "(none)"},
                                               {"RunWindow", "Hide"},
                                               {"HotKey", "(none)"}}));
  // Byte 19 is the last byte of the class GUID at 4. A 75-byte file, a claimed 75-byte header, a
  // wrong class and plain text all still read as success, only with no tags.
  B wrong_class = header(), short_file = header();
  wrong_class[19] = 0x47;
  short_file.pop_back();
  for (const B& d : {short_file, header(0, 75), wrong_class, bytes("not a link")})
    EXPECT_TRUE(read_lnk(d).empty());
}

TEST(LnkHeader, FieldTexts) {
  struct Case {
    std::size_t at;
    B bytes;
    std::string name, print;
  };
  // One tick past the epoch prints the same second and one tick prints 1601, while a value with
  // the top bit set gives no tag. For hot keys the low byte is the key and the high byte the
  // modifiers; a key with no name prints as Unknown in hex, and any key byte of 0 does too.
  // Unnamed attribute or flag bits are dropped when a named bit is present and otherwise printed
  // as hex. The icon index prints unsigned, and show command 11 prints Unknown.
  const Case cases[] = {
      {28, le64(116444736000000000ULL), "CreateDate", "1970:01:01 00:00:00+00:00"},
      {28, le64(116444736000000001ULL), "CreateDate", "1970:01:01 00:00:00+00:00"},
      {28, le64(1), "CreateDate", "1601:01:01 00:00:00+00:00"},
      {28, le64(0x8000000000000000ULL), "CreateDate", "<none>"},  // negative: no date
      {44, le64(kMar2024), "ModifyDate", "2024:03:05 12:00:00+00:00"},
      {64, {0x41, 0x03}, "HotKey", "Shift-Control-A"},
      {64, {0x75, 0x04}, "HotKey", "Alt-F6"},
      {64, {0x3A, 0x00}, "HotKey", "Unknown (0x3a)"},
      {64, {0x90, 0x07}, "HotKey", "Shift-Control-Alt-Num Lock"},
      {66, {0x00, 0x01}, "HotKey", "Unknown (0x0)"},
      {24, le32(0x81), "FileAttributes", "Normal"},
      {24, le32(0x21), "FileAttributes", "Read-only, Archive"},
      {24, le32(0x40), "FileAttributes", "0x00000040"},
      {20, le32(0x00010880), "Flags", "Unicode"},
      {20, le32(0x00010800), "Flags", "0x00010800"},
      {20, le32(0x04000180), "Flags", "Unicode, NoLinkInfo, KeepLocalIDList"},
      {56, le32(0xFFFFFFFF), "IconIndex", "4294967295"},
      {60, le32(3), "RunWindow", "Show Maximized"},
      {60, le32(11), "RunWindow", "Unknown"},
  };
  // Each case patches a fresh header.
  for (const Case& c : cases) {
    B d = header();
    put(d, c.at, c.bytes);
    EXPECT_EQ(mwtest::print_of(read_lnk(d), c.name), c.print) << c.name << " at " << c.at;
  }
  B d = header();
  put(d, 28, le64(k2023));
  const auto tags = read_lnk(d);
  ASSERT_NE(mwtest::find(tags, "CreateDate"), nullptr);
  EXPECT_EQ(mwtest::find(tags, "CreateDate")->group.family2, "Time");
  EXPECT_EQ(mwtest::find(tags, "Flags")->group.family0, "LNK");
}

TEST(LnkSections, HeaderSizeMovesTheItemList) {
  const B root = item(0x1F, cat({{0x50}, guid("20D04FE0-3AEA-1069-A2D8-08002B30309D")}));
  // With a header size of 80 the four filler bytes are skipped, and the list length and root item
  // follow.
  B d = cat({header(1, 80), {9, 9, 9, 9}, le16(unsigned(root.size())), root});
  EXPECT_EQ(mwtest::print_of(read_lnk(d), "SortIndex"), "0x50 (My Computer)");
  // Read at 76, the same bytes make no sense and give no items.
  put(d, 0, le32(76));
  // At 76 the length reads as 0x0909 = 2313 bytes, which runs past the end of the file.
  EXPECT_EQ(mwtest::print_of(read_lnk(d), "SortIndex"), "<none>");
}

TEST(LnkSections, CountedStrings) {
  // ANSI: a Description of count 300 shows 260 characters; the next string follows all 300.
  const B long_text(300, 'x');
  // Flags 0x04 and 0x08 select Description and RelativePath, and the code-page block comes after
  // the strings.
  B d = cat({header(0x04 | 0x08), le16(300), long_text, le16(3), bytes("rel"), code_page_block(850)});
  auto tags = read_lnk(d);
  EXPECT_EQ(mwtest::print_of(tags, "Description"), std::string(260, 'x'));
  EXPECT_EQ(mwtest::print_of(tags, "RelativePath"), "rel");
  EXPECT_EQ(mwtest::print_of(tags, "CodePage"), "850");

  // Arguments are read whole; Unicode text keeps a NUL; Latin-1 bytes decode.
  B args;
  for (int i = 0; i < 400; ++i) args.insert(args.end(), {'a', 0});
  // Flags 0x20, 0x40 and 0x80 select arguments, icon file and Unicode, so both counts are in
  // UTF-16 units: 400 for the arguments and 3 for "a", NUL, "b".
  d = cat({header(0x20 | 0x40 | 0x80), le16(400), args, le16(3), {'a', 0, 0, 0, 'b', 0}});
  tags = read_lnk(d);
  EXPECT_EQ(mwtest::print_of(tags, "CommandLineArguments"), std::string(400, 'a'));
  EXPECT_EQ(mwtest::print_of(tags, "IconFileName"), std::string("a\0b", 3));
  // Without the Unicode flag the byte 0xE9 decodes as Latin-1 to UTF-8 C3 A9.
  EXPECT_EQ(mwtest::print_of(read_lnk(cat({header(0x04), le16(2), {0xE9, 'e'}})), "Description"), "\xC3\xA9" "e");

  // A count past the end ends the strings; the blocks are looked for right after the count.
  d = cat({header(0x04 | 0x08), le16(0xFFFF), code_page_block(437)});
  tags = read_lnk(d);
  EXPECT_EQ(mwtest::print_of(tags, "Description"), "<none>");
  EXPECT_EQ(mwtest::print_of(tags, "CodePage"), "437");

  // A zero count is skipped and gives no tag.
  tags = read_lnk(cat({header(0x04 | 0x08), le16(0), le16(1), bytes("r")}));
  // Six header tags plus RelativePath.
  EXPECT_EQ(mwtest::names(tags).size(), 7u);
  EXPECT_EQ(mwtest::print_of(tags, "RelativePath"), "r");
}

TEST(LnkSections, LinkInfo) {
  // An empty label still gives a VolumeLabel tag with an empty value.
  auto tags = read_lnk(cat({header(2), link_info("", "C:\\x", "")}));
  EXPECT_EQ(pairs(tags, 6), (Pairs{{"DriveType", "Fixed Disk"},
                                   {"DriveSerialNumber", "1234-ABCD"},
                                   {"VolumeLabel", ""},
                                   {"LocalBasePath", "C:\\x"},
                                   {"CommonPathSuffix", ""}}));

  // Unicode label (offset 20 points on) and a header of 36 with a Unicode base path.
  B li(36, 0);
  put(li, 4, le32(36));
  put(li, 8, le32(1));
  put(li, 12, le32(36));
  B vol = cat({le32(0), le32(9), le32(0), le32(20), le32(20), utf16le_z("Disk")});
  const unsigned base_at = 36 + unsigned(vol.size());
  put(li, 28, le32(base_at));
  li = cat({li, vol, utf16le_z("D:\\photos")});
  put(li, 0, le32(unsigned(li.size())));
  tags = read_lnk(cat({header(2), li}));
  EXPECT_EQ(pairs(tags, 6), (Pairs{{"DriveType", "Unknown"},
                                   {"DriveSerialNumber", "0000-0000"},
                                   {"VolumeLabel", "Disk"},
                                   {"LocalBasePath", "D:\\photos"}}));

  // Offsets pointing past the block give nothing; a LinkInfo past the file ends the read.
  B bad(28, 0);
  put(bad, 0, le32(28));
  put(bad, 8, le32(1));
  put(bad, 12, le32(0xFFFFFFF0));
  put(bad, 16, le32(0xFFFFFFFF));
  put(bad, 24, le32(0x80000000));
  EXPECT_EQ(read_lnk(cat({header(2), bad})).size(), 6u);
  // A LinkInfo size of 1000 runs past the file, so the Description after it is never reached.
  EXPECT_EQ(read_lnk(cat({header(2 | 4), le32(1000), le16(1), bytes("d")})).size(), 6u);
}

TEST(LnkSections, ExtraDataBlocks) {
  // Each console field becomes its own tag, with sizes printed as width x height and the flag
  // dwords as Yes or No.
  auto tags = read_lnk(cat({header(), console_block(144)}));
  EXPECT_EQ(pairs(tags, 6), (Pairs{{"FillAttributes", "0x07"},
                                   {"PopupFillAttributes", "0xf5"},
                                   {"ScreenBufferSize", "120 x 9001"},
                                   {"WindowSize", "120 x 30"},
                                   {"WindowOrigin", "5 x 6"},
                                   {"FontSize", "8 x 16"},
                                   {"FontFamily", "Modern"},
                                   {"FontWeight", "400"},
                                   {"FontName", "Consolas"},
                                   {"CursorSize", "25"},
                                   {"FullScreen", "No"},
                                   {"QuickEdit", "Yes"},
                                   {"InsertMode", "Yes"},
                                   {"WindowOriginAuto", "No"},
                                   {"HistoryBufferSize", "50"},
                                   {"NumHistoryBuffers", "4"},
                                   {"RemoveHistoryDuplicates", "Yes"}}));
  // Too short a console block is skipped; a terminal block ends the reading.
  tags = read_lnk(cat({header(), console_block(143), tracker_block("pc"), le32(0), code_page_block(1)}));
  EXPECT_EQ(pairs(tags, 6), (Pairs{{"MachineID", "pc"}}));
  // Unknown and tiny blocks are stepped over; a block past the end stops.
  tags = read_lnk(cat({header(), le32(4), le32(6), {0, 0}, le32(16), le32(0xA0000009), B(8, 0),
                       code_page_block(2), le32(100), le32(0xA0000004)}));
  EXPECT_EQ(pairs(tags, 6), (Pairs{{"CodePage", "2"}}));
}

TEST(LnkSections, CopyBudgetEndsTheBlocks) {
  // 600,000 code-page blocks would make more tags than one read may keep.
  constexpr std::size_t kBlocks = 600'000;
  // 600,000 blocks of 12 bytes is 7.2 MB of input.
  B d = header();
  const B block = code_page_block(1252);
  for (std::size_t i = 0; i < kBlocks; ++i) d.insert(d.end(), block.begin(), block.end());
  const auto tags = read_lnk(d);
  // The bounds show the read stops partway: more than 1000 tags are kept but fewer than one per
  // block.
  EXPECT_GT(tags.size(), 1000u);
  EXPECT_LT(tags.size(), kBlocks);
}

TEST(LnkItems, ItemKinds) {
  const B my_computer = guid("20D04FE0-3AEA-1069-A2D8-08002B30309D");
  const B unknown = guid("01234567-89AB-CDEF-0123-456789ABCDEF");
  B volume(25, 0);
  put(volume, 0, cat({le16(25), {0x2F}, bytes("C:\\")}));
  // Versions 9 and 3 put the long name at offsets 46 and 20.
  const B v9 = beef0004(9, "a long name.txt"), v3 = beef0004(3, "old.txt");
  struct Case {
    const char* what;
    B list;
    Pairs want;
  };
  // An empty, one-byte or size-0-first list gives no tags. Each other case is a single item whose
  // expected tags follow the item type.
  const Case cases[] = {
      {"empty list", {}, {}},
      {"one byte", {0x14}, {}},
      {"size 0 first", cat({le16(0), item(0x1F, cat({{0x50}, my_computer}))}), {}},
      {"My Computer root",
       item(0x1F, cat({{0x50}, my_computer})),
       {{"SortIndex", "0x50 (My Computer)"}, {"RootFolderGUID", "20D04FE0-3AEA-1069-A2D8-08002B30309D (My Computer)"}}},
      {"unnamed sort index", item(0x1F, {0x33, 0}), {{"SortIndex", "0x33"}}},
      {"volume with its drive letter", volume, {{"VolumeName", "C:\\"}}},
      {"volume GUID", item(0x23, cat({B(14, 0), unknown})), {{"VolumeGUID", "01234567-89AB-CDEF-0123-456789ABCDEF"}}},
      {"file entry, DOS date 0", file_entry(0, 0, 0x0011, "DIR"),
       {{"TargetFileAttributes", "Read-only, Directory"}, {"TargetFileDOSName", "DIR"}}},
      {"file entry, normal", file_entry(dos_date(2001, 2, 3), dos_time(4, 5, 6), 0x0080, ""),
       {{"TargetFileModifyDate", "2001:02:03 04:05:06"}, {"TargetFileAttributes", "Normal"}}},
      {"file entry, no named attribute", file_entry(dos_date(2001, 0, 3), 1, 0x0008, "XY"),
       {{"TargetFileAttributes", "(none)"}, {"TargetFileDOSName", "XY"}}},
      {"file entry, version 9 block", file_entry(0, 0, 0x20, "LONGNA~1.TXT", v9),
       {{"TargetFileAttributes", "Archive"},
        {"TargetFileDOSName", "LONGNA~1.TXT"},
        {"TargetFileCreateDate", "2020:05:06 07:08:10"},
        {"TargetFileAccessDate", "2021:01:01 00:00:00"},
        {"OperatingSystem", "Windows 8.1, 10"},
        {"TargetFileName", "a long name.txt"}}},
      {"file entry, version 3 block", file_entry(0, 0, 0, "OLD.TXT", v3),
       {{"TargetFileAttributes", "(none)"},
        {"TargetFileDOSName", "OLD.TXT"},
        {"TargetFileCreateDate", "2020:05:06 07:08:10"},
        {"TargetFileAccessDate", "2021:01:01 00:00:00"},
        {"OperatingSystem", "Windows 8.1, 10"},
        {"TargetFileName", "old.txt"}}},
      {"bad extension offset: no blocks, all data",
       [&] {
         // An offset of 4 points inside the item's own header, so no blocks are read and only the
         // data part gives tags.
         B it = file_entry(0, 0, 0, "OLD.TXT", v3);
         put(it, it.size() - 2, le16(4));
         return it;
       }(),
       {{"TargetFileAttributes", "(none)"}, {"TargetFileDOSName", "OLD.TXT"}}},
      {"BEEF0026 of kind 0x20 has no dates",
       file_entry(0, 0, 0, "AB",
                  [] {
                    // Kind 0x20 gives no dates, while kind 0x11 below gives CreateDate and
                    // LastAccessDate and drops the zero middle time.
                    return cat({le16(38), le16(0), le32(0xBEEF0026), {0x20, 0, 0, 0}, le64(k2023), le64(k2023),
                                le64(k2023), le16(0)});
                  }()),
       {{"TargetFileAttributes", "(none)"}, {"TargetFileDOSName", "AB"}}},
      {"BEEF0026 of kind 0x11",
       file_entry(0, 0, 0, "AB",
                  cat({le16(38), le16(0), le32(0xBEEF0026), {0x11, 0, 0, 0}, le64(k2023), le64(0), le64(kMar2024),
                       le16(0)})),
       {{"TargetFileAttributes", "(none)"},
        {"TargetFileDOSName", "AB"},
        {"CreateDate", "2023:01:02 03:04:05"},
        {"LastAccessDate", "2024:03:05 12:00:00"}}},
      {"BEEF0025 and BEEF0003", file_entry(0, 0, 0, "AB", cat({le16(28), le16(0), le32(0xBEEF0025), le32(0), le64(k2023),
                                                               le64(1), le16(24), le16(0), le32(0xBEEF0003), my_computer, le16(0)})),
       {{"TargetFileAttributes", "(none)"},
        {"TargetFileDOSName", "AB"},
        {"FileTime1", "2023:01:02 03:04:05"},
        {"FileTime2", "1601:01:01 00:00:00"},
        {"UnknownGUID", "20D04FE0-3AEA-1069-A2D8-08002B30309D (My Computer)"}}},
      {"URI item, zero flags and data part 8", item(0x61, {0x80, 0, 0, 0, 0}), {}},
      {"URI item, zero flags", item(0x61, cat({{0x00, 0, 0, 0, 0}, bytes("http://x/"), {0}})), {{"URI", "http://x/"}}},
      {"URI item with FTP strings",
       item(0x61, cat({{0x00, 1, 0}, B(8, 0), le64(kMar2024), B(20, 0), le32(5), bytes("host"), {0}, le32(0), le32(2),
                       bytes("pw"), bytes("ftp://host/"), {0}})),
       {{"TimeStamp", "2024:03:05 12:00:00"}, {"FTPHost", "host"}, {"FTPPassword", "pw"}, {"URI", "ftp://host/"}}},
      {"control panel category", item(0x01, cat({{0, 0, 0, 0, 0}, le32(5)})), {{"ControlPanelCategory", "System and Security"}}},
      {"control panel category number", item(0x01, cat({{0, 0, 0, 0, 0}, le32(12)})), {{"ControlPanelCategory", "12"}}},
      {"control panel item", item(0x71, cat({B(13, 0), my_computer})),
       {{"ControlPanelShellItem", "20D04FE0-3AEA-1069-A2D8-08002B30309D (My Computer)"}}},
      {"control panel item whose data part ends inside the GUID",
       [&] {
         // Only 14 bytes of the GUID fit before the BEEF0025 block, and the trailing 30 (2 + 1 +
         // 13 + 14) is the block's offset. The GUID is not printed but the block's FileTime1 is,
         // and its zero FileTime2 gives no tag.
         B it = cat({le16(0), {0x71}, B(13, 0), B(my_computer.begin(), my_computer.begin() + 14),
                     le16(28), le16(0), le32(0xBEEF0025), le32(0), le64(k2023), le64(0), le16(30)});
         put(it, 0, le16(unsigned(it.size())));
         return it;
       }(),
       {{"FileTime1", "2023:01:02 03:04:05"}}},
      {"delegate", item(0x74, cat({{0}, le16(4), bytes("CFSF"), unknown, guid("5E591A74-DF96-48D3-8D67-1733BCEE28BA")})),
       {{"DelegateClassGUID", "01234567-89AB-CDEF-0123-456789ABCDEF"},
        {"DelegateFolderGUID", "5E591A74-DF96-48D3-8D67-1733BCEE28BA (Delegate GUID)"}}},
      {"network location", item(0x41, cat({{0, 0, 0}, bytes("\\\\srv\\share"), {0}, bytes("Desc\x01"), {0}})),
       {{"NetworkLocation", "\\\\srv\\share, Desc"}}},
      {"vendor data, UTF-16", item(0xFF, cat({{0, 0, 0}, utf16le_z("Vendor"), B(4, 0)})), {{"VendorData", "Vendor"}}},
      {"vendor data, bytes",
       item(0xFF, cat({{0, 0, 0}, bytes("abc"), B(4, 0), bytes("de"), B(4, 0), {0x01}, bytes("fgh"), B(3, 0)})),
       {{"VendorData", "abc, fgh"}}},
      {"game folder", item(0x00, cat({{0}, le32(0x49534647), {0}})), {{"Item00SpecialType", "0x49534647 (GameFolder)"}}},
      {"control panel applet",
       item(0x00, cat({{0}, {0x10, 0xFF, 0xFF, 0xFF}, B(6, 0), utf16le_z("C:\\a.cpl"), utf16le_z("b")})),
       {{"Item00SpecialType", "0xffffff10 (ControlPanelCPL)"}, {"CPLFilePath", "C:\\a.cpl, b"}}},
      {"property strings", item(0x00, cat({{0, 0, 0}, le32(0x12345678), B(10, 0), le16(2), le16(1), u16("abc")})),
       {{"Item00Type", "0x12345678"}, {"PropertyString1", "ab"}, {"PropertyString2", "c"}}},
  };
  // Each case is read as the only item of a link.
  for (const Case& c : cases) EXPECT_EQ(items(c.list), c.want) << c.what;
}

TEST(LnkItems, UriProperties) {
  // The size is patched after the properties are appended.
  B block = cat({le16(0), le16(0), le32(0xBEEF0014), B(44, 0), le32(3), le32(6), le32(8), u16("host"),
                 le32(2), le32(0), le32(40), le32(3), {'x', 0, 0}});
  put(block, 0, le16(unsigned(block.size())));
  block.push_back(0xAA);  // an odd size: the next block starts one byte on
  // The expected tags show this block still found one byte after the odd-sized block ends.
  const B next = cat({le16(28), le16(0), le32(0xBEEF0025), le32(0), le64(kMar2024), le64(0)});
  EXPECT_EQ(items(file_entry(0, 0, 0, "AB", cat({block, next, le16(0)}))),
            (Pairs{{"TargetFileAttributes", "(none)"},
                   {"TargetFileDOSName", "AB"},
                   {"URIHost", "host"},
                   {"UnknownURI", "x"},
                   {"FileTime1", "2024:03:05 12:00:00"}}));
}

TEST(LnkItems, MtpStorageRecords) {
  // Each record is 78 bytes: the text as UTF-16 units, zero-padded.
  auto record = [](std::string_view text) {
    B r;
    for (char ch : text) r.insert(r.end(), {std::uint8_t(ch), 0});
    r.resize(78, 0);
    return r;
  };
  auto mtp = [&](std::uint32_t count, unsigned records) {
    // Item data whose first 3 bytes stand in for the size and type that item() adds, which is why
    // they are cut off below. The declared record count is the fourth dword after the 28 zero
    // bytes.
    B data = cat({{0, 0, 0}, B(3, 0), {0x05, 0x20, 0x31, 0x10}, B(28, 0), le32(5), le32(0), le32(4), le32(count),
                  u16("SDCar"), utf16le_z("FAT")});
    // An upper-case GUID prints bare, the lower-case My Computer GUID still gets its name, and a
    // record of " " gives no tag (there is no MTP_GUID3).
    const char* texts[] = {"01234567-89AB-CDEF-0123-456789ABCDEF", "20d04fe0-3aea-1069-a2d8-08002b30309d", " "};
    for (unsigned i = 0; i < records; ++i) data = cat({data, record(i < 3 ? texts[i] : "27E2E392-A111-48E0-AB0C-E17705A05F85")});
    return item(0x00, B(data.begin() + 3, data.end()));
  };
  EXPECT_EQ(items(mtp(12, 12)),
            (Pairs{{"MTPStorageName", "SDCar"},
                   {"MTPFileSystem", "FAT"},
                   {"MTP_GUID1", "01234567-89AB-CDEF-0123-456789ABCDEF"},
                   {"MTP_GUID2", "20d04fe0-3aea-1069-a2d8-08002b30309d (My Computer)"},
                   {"MTP_GUID4", "27E2E392-A111-48E0-AB0C-E17705A05F85 (Content Type Folder)"},
                   {"MTP_GUID5", "27E2E392-A111-48E0-AB0C-E17705A05F85 (Content Type Folder)"},
                   {"MTP_GUID6", "27E2E392-A111-48E0-AB0C-E17705A05F85 (Content Type Folder)"},
                   {"MTP_GUID7", "27E2E392-A111-48E0-AB0C-E17705A05F85 (Content Type Folder)"},
                   {"MTP_GUID8", "27E2E392-A111-48E0-AB0C-E17705A05F85 (Content Type Folder)"}}));
  // Records are read only while the count and the item allow.
  EXPECT_EQ(items(mtp(1, 3)).size(), 3u);
  // A huge count still reads only the one record present.
  EXPECT_EQ(items(mtp(0xFFFFFFFF, 1)).size(), 3u);
}

TEST(LnkItems, HostileListsEndAtOnce) {
  // 65,535 bytes of 4-byte items (too short to name anything).
  B list;
  while (list.size() + 4 <= 0xFFFF) list.insert(list.end(), {4, 0, 0x1F, 0x50});
  // The tail is padded with 0x1F bytes so the list fills the largest 16-bit length, 0xFFFF.
  list.resize(0xFFFF, 0x1F);
  EXPECT_EQ(items(list), Pairs{});
  // An item full of extension blocks of size 4: "04 00 EF BE" repeated reads as one block
  // of size 4 after another.
  B it = cat({le16(0), {0x31, 0}, B(12, 0)});
  const unsigned x = unsigned(it.size());
  while (it.size() + 6 <= 0xFFF0) it.insert(it.end(), {4, 0, 0xEF, 0xBE});
  // The offset of the first size-4 block goes in the item's last two bytes.
  it = cat({it, le16(x)});
  put(it, 0, le16(unsigned(it.size())));
  EXPECT_EQ(items(it), (Pairs{{"TargetFileAttributes", "(none)"}}));
}

TEST(LnkUrl, Lines) {
  // With TZ unset, times print in UTC.
  mwtest::TzGuard tz(nullptr);
  const B text = bytes(
      "[InternetShortcut]\r\n"
      "URL=https://example.com/a?b=c\r\n"
      "URL = https://ignored/\r\n"
      "IconFile=\r\n"
      "ShowCommand=3\r\n"
      "[Other]\r\n"
      "ShowCommand= 7 \n"
      "Modified=00A02EA6F46EDA01\n"
      "Modified=0000000000000000\n"
      "Modified=00A02EA6F46EDA0\n"
      "Modified=00A02EA6F46EDAx1\n"
      "Modified=+0A02EA6F46EDA01\n"
      "no equals sign\n"
      "url=lower case key\n"
      "Comment=caf\xE9");  // Latin-1 file
  // Only exact keys count, so "URL = " and "url" add no tags, and the first URL wins. An empty
  // IconFile still gives a tag. ShowCommand 3 prints Maximized, while " 7 " has no name and prints
  // trimmed. The Latin-1 comment decodes to UTF-8. Of the five Modified lines, two give a date.
  const auto tags = read_url(text);
  EXPECT_EQ(pairs(tags), (Pairs{{"URL", "https://example.com/a?b=c"},
                                {"IconFile", ""},
                                {"ShowCommand", "Maximized"},
                                {"ShowCommand", "7"},
                                {"Modified", "2024:03:05 12:00:00+00:00"},
                                {"Modified", "2024:03:05 12:00:00+00:00"},
                                {"Comment", "caf\xC3\xA9"}}));
  // Raw values keep the text as written, spaces included.
  EXPECT_EQ(tags[2].raw_value.to_display_string(), "3");
  EXPECT_EQ(tags[3].raw_value.to_display_string(), " 7 ");
  // Tags read after the [Other] line take the section name as family 2.
  EXPECT_EQ(tags[4].group.family2, "Other");
}

TEST(LnkUrl, ModifiedInTheTzOffset) {
  const B text = bytes("[InternetShortcut]\nURL=x\nModified=00A02EA6F46EDA01\n");
  struct Case {
    const char* tz;
    std::string want;
  };
  // POSIX TZ signs are west-positive, so EST+5 gives -05:00 and UTC-2 gives +02:00. A zone with a
  // DST rule falls back to UTC, as do offsets too large to hold: 596524 hours is 2,147,486,400
  // seconds, past 2,147,483,647.
  const Case cases[] = {
      {nullptr, "2024:03:05 12:00:00+00:00"},
      {"EST+5", "2024:03:05 07:00:00-05:00"},
      {"UTC-2", "2024:03:05 14:00:00+02:00"},
      {"CET-1CEST", "2024:03:05 12:00:00+00:00"},
      {"X+99999999999999999999", "2024:03:05 12:00:00+00:00"},
      {"X+596524", "2024:03:05 12:00:00+00:00"},  // past 32 bits of seconds
  };
  for (const Case& c : cases) {
    mwtest::TzGuard tz(c.tz);
    EXPECT_EQ(mwtest::print_of(read_url(text), "Modified"), c.want) << (c.tz ? c.tz : "unset");
  }
}

TEST(LnkUrl, ShellLinkNamedUrl) {
  const B link = sample_link();
  // A shell link file handed to read_url gives the same tags as read_lnk.
  EXPECT_EQ(pairs(read_url(link)), pairs(read_lnk(link)));
  EXPECT_EQ(read_lnk(link).size(), 29u);
}

TEST(LnkDump, PublishedLayoutThroughTheEngine) {
  mwtest::TzGuard tz(nullptr);
  const fs::path dir = mwtest::temp_dir("lnk");
  const B link = sample_link();
  std::ofstream(dir / "x.lnk", std::ios::binary).write(reinterpret_cast<const char*>(link.data()), long(link.size()));
  std::ofstream(dir / "x.url", std::ios::binary).write(reinterpret_cast<const char*>(link.data()), long(link.size()));
  const B url = bytes("[InternetShortcut]\r\nURL=https://example.com/\r\nIconFile=C:\\i.ico\r\nShowCommand=3\r\n"
                      "Modified=00A02EA6F46EDA01\r\n");
  std::ofstream(dir / "y.url", std::ios::binary).write(reinterpret_cast<const char*>(url.data()), long(url.size()));
  // Keeps only lines that start with "LNK\t" and drops everything up to the tab after the second
  // field, leaving "Name\tValue". A last line with no newline is handled by find returning npos.
  auto lnk_lines = [](const std::string& out) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < out.size()) {
      const std::size_t end = out.find('\n', at);
      const std::string line = out.substr(at, end - at);
      if (line.rfind("LNK\t", 0) == 0) lines.push_back(line.substr(line.find('\t', 4) + 1));
      at = end == std::string::npos ? out.size() : end + 1;
    }
    return lines;
  };
  // The sample link is written as both x.lnk and x.url, and both dumps must give the same lines.
  const mwtest::Dump d = mwtest::dump(dir / "x.lnk");  // the dump doubles backslashes
  ASSERT_EQ(d.status, 0) << d.out;
  const std::vector<std::string> want = {
      "Flags\tIDList, LinkInfo, RelativePath, WorkingDir, CommandArgs, Unicode",
      "FileAttributes\tArchive",
      "CreateDate\t2023:01:02 03:04:05+00:00",
      "AccessDate\t2023:01:02 03:04:06+00:00",
      "ModifyDate\t2024:03:05 12:00:00+00:00",
      "TargetFileSize\t1234",
      "IconIndex\t(none)",
      "RunWindow\tNormal",
      "HotKey\tShift-Control-A",
      "SortIndex\t0x50 (My Computer)",
      "RootFolderGUID\t20D04FE0-3AEA-1069-A2D8-08002B30309D (My Computer)",
      "VolumeName\tC:\\\\",
      "TargetFileModifyDate\t2024:03:05 12:00:00",
      "TargetFileAttributes\tArchive",
      "TargetFileDOSName\tA.TXT",
      "TargetFileCreateDate\t2020:05:06 07:08:10",
      "TargetFileAccessDate\t2021:01:01 00:00:00",
      "OperatingSystem\tWindows 8.1, 10",
      "TargetFileName\ta.txt",
      "DriveType\tFixed Disk",
      "DriveSerialNumber\t1234-ABCD",
      "VolumeLabel\tDATA",
      "LocalBasePath\tC:\\\\test\\\\a.txt",
      "CommonPathSuffix\t",
      "RelativePath\t.\\\\a.txt",
      "WorkingDirectory\tC:\\\\test",
      "CommandLineArguments\t--open \"a b\"",
      "MachineID\tworkstation7",
      "CodePage\t1252",
  };
  EXPECT_EQ(lnk_lines(d.out), want);
  EXPECT_EQ(lnk_lines(mwtest::dump(dir / "x.url").out), want);
  const mwtest::Dump u = mwtest::dump(dir / "y.url");
  EXPECT_EQ(lnk_lines(u.out), (std::vector<std::string>{"URL\thttps://example.com/", "IconFile\tC:\\\\i.ico",
                                                         "ShowCommand\tMaximized", "Modified\t2024:03:05 12:00:00+00:00"}));
  {
    mwtest::TzGuard est("EST+5");
    // The key is the group, group, tag name joined by tabs, as in the dump lines.
    EXPECT_EQ(mwtest::dump(dir / "y.url").value("LNK\tLNK\tModified"), "2024:03:05 07:00:00-05:00");
  }
  // Removes the temporary directory and its three files.
  fs::remove_all(dir);
}
