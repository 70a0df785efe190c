// Fonts: sfnt name tables, collections, resource forks and WOFF headers; AFM, PFA and PFB
// Type 1 material; Printer Font Metrics. Real fonts from Debian packages and fonttools.

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/byte_reader.hpp"
#include "base/read_budget.hpp"
#include "formats/font.hpp"
#include "formats/pfm.hpp"
#include "formats/ppm.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace font = metaweft::formats::font;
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

// Widens each ASCII character to big-endian UTF-16 with a zero high byte.
B utf16be(std::string_view ascii) {
  B out;
  for (char c : ascii) out.insert(out.end(), {0, std::uint8_t(c)});
  return out;
}

// One name record. The encoding id is always written as 0.
struct Name {
  std::uint16_t platform, language, id;
  B text;
};

void append(B& out, const B& part) { out.insert(out.end(), part.begin(), part.end()); }

// A 'name' table; format 1 when language tags are given.
B name_table(const std::vector<Name>& names, const std::vector<std::string>& lang_tags = {}) {
  // Each record is 12 bytes: platform, encoding 0, language, name id, text length, and the offset
  // into the shared storage.
  B records, storage;
  for (const Name& n : names) {
    append(records, cat({be16(n.platform), be16(0), be16(n.language), be16(n.id), be16(unsigned(n.text.size())),
                         be16(unsigned(storage.size()))}));
    append(storage, n.text);
  }
  B tags;
  // Format-1 language-tag records (a count, then a length/offset per tag) follow the name records.
  // Their strings go into the same storage after the names.
  if (!lang_tags.empty()) {
    tags = be16(unsigned(lang_tags.size()));
    for (const std::string& t : lang_tags) {
      const B text = utf16be(t);
      append(tags, cat({be16(unsigned(text.size())), be16(unsigned(storage.size()))}));
      append(storage, text);
    }
  }
  // Storage starts after the 6-byte header and both record arrays. One name with no tags gives 6 +
  // 12 = 18.
  const unsigned head = 6 + unsigned(records.size() + tags.size());
  return cat({be16(lang_tags.empty() ? 0 : 1), be16(unsigned(names.size())), be16(head), records, tags, storage});
}

// An sfnt font holding one table, whose offsets count from `base` bytes before the font.
B sfnt(const B& name, std::uint32_t base = 0, std::string_view version = std::string_view("\0\1\0\0", 4)) {
  // Version, numTables 1, six zero bytes, then one 16-byte table record. That record holds the
  // "name" tag, checksum 0, offset base + 28 (12 + 16: straight after the directory) and length.
  // base shifts the offset for a font placed inside a collection.
  return cat({bytes(version), be16(1), B(6, 0), bytes("name"), be32(0), be32(base + 28), be32(std::uint32_t(name.size())), name});
}

std::vector<Tag> ok_tags(mw::Result<std::vector<Tag>> r) {
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? std::move(*r) : std::vector<Tag>{};
}
// Starts the read budget at the input size before reading, as each reader helper here does.
std::vector<Tag> read_font(const B& d) {
  mw::read_budget::start(d.size());
  return ok_tags(font::read_font(d));
}
// Gives "<ok>" on success so error checks compare as plain strings.
std::string error_of(const mw::Result<std::vector<Tag>>& r) { return r.ok() ? "<ok>" : r.error().text; }

// A resource fork with one reference list per type, each resource's bytes given.
B fork(const std::vector<std::pair<std::string, std::vector<B>>>& types) {
  // The type list begins with the type count minus one. Reference-list offsets count from the type
  // list start, past its 2 + 8 × types bytes.
  B data, type_list = be16(unsigned(types.size() - 1)), refs;
  const unsigned list_size = 2 + 8 * unsigned(types.size());
  for (const auto& [code, resources] : types) {
    // Type entry: four-character code, resource count minus one, and the offset of this type's
    // reference list.
    type_list = cat({type_list, bytes(code), be16(unsigned(resources.size() - 1)), be16(unsigned(list_size + refs.size()))});
    for (const B& r : resources) {
      const std::uint32_t at = std::uint32_t(data.size());
      // 12-byte reference: id 128, no name (0xFFFF), attribute byte 0 with a 24-bit data offset,
      // then four zero bytes.
      refs = cat({refs, be16(128), be16(0xFFFF), {0, std::uint8_t(at >> 16), std::uint8_t(at >> 8), std::uint8_t(at)}, be32(0)});
      // Each resource's data is a 32-bit length followed by the bytes.
      data = cat({data, be32(std::uint32_t(r.size())), r});
    }
  }
  // 24 zero header bytes, then the type-list offset 28 and the name-list offset. The name list is
  // empty, so it points just past the references.
  const B map = cat({B(24, 0), be16(28), be16(unsigned(28 + type_list.size() + refs.size())), type_list, refs});
  // Data starts at 256 and the map follows the data. 240 zero bytes pad the 16-byte header out to
  // 256.
  return cat({be32(256), be32(256 + std::uint32_t(data.size())), be32(std::uint32_t(data.size())), be32(std::uint32_t(map.size())),
              B(240, 0), data, map});
}

}  // namespace

TEST(FontTables, RowCounts) {
  const auto s = font::sfnt_table_counts();
  EXPECT_EQ(s.name_ids, 23u);
  EXPECT_EQ(s.mac_languages, 30u);
  EXPECT_EQ(s.windows_languages, 117u);
  const auto t = font::type1_table_counts();
  EXPECT_EQ(t.afm_keys, 11u);
  EXPECT_EQ(t.pfa_keys, 12u);
  EXPECT_EQ(mw::formats::pfm::header_field_count(), 29u);
  // Both 0x040A and 0x0C0A map to es-ES.
  EXPECT_EQ(font::get_font_language_code(3, 0x040A, {}), "es-ES");
  EXPECT_EQ(font::get_font_language_code(3, 0x0C0A, {}), "es-ES");
  EXPECT_EQ(font::get_font_language_code(3, 0x500A, {}), "es-PR");
  EXPECT_EQ(font::get_font_language_code(1, 33, {}), "zh-CN");
  EXPECT_EQ(font::get_font_language_code(0, 7, {}), "en");
  EXPECT_EQ(font::get_font_language_code(2, 7, {}), "");
  // The supplied pair list answers for language 7 on platform 1, where the built-in table gives
  // nothing.
  EXPECT_EQ(font::get_font_language_code(1, 7, {{7, "xx"}}), "xx");
}

TEST(FontReader, SizesAndWoffHeaders) {
  // Under 12 bytes is an error for any font, and a "wOFF" file must have at least 44 bytes.
  EXPECT_EQ(error_of(font::read_font(B(11, 'x'))), "file too small for font");
  EXPECT_EQ(error_of(font::read_font(cat({bytes("wOFF"), B(39, 0)}))), "file too small for WOFF");
  // The WOFF flavor "OTTO" reads as OpenType/CFF. The major and minor version at offsets 20 and 22
  // give "1.0".
  const B woff = cat({bytes("wOFFOTTO"), B(12, 0), be16(1), be16(0), B(20, 0)});
  ASSERT_EQ(woff.size(), 44u);
  EXPECT_EQ(pairs(read_font(woff)), (Pairs{{"FontFormat", "WOFF"}, {"FontFlavor", "OpenType/CFF"}, {"Version", "1.0"}}));
  // In WOFF2 the flavor 0x00010000 means TrueType, and the version sits four bytes later, at 24
  // and 26.
  const B woff2 = cat({bytes("wOF2"), be32(0x00010000), B(16, 0), be16(3), be16(12), B(20, 0)});
  EXPECT_EQ(pairs(read_font(woff2)), (Pairs{{"FontFormat", "WOFF"}, {"FontFlavor", "TrueType"}, {"Version", "3.12"}}));
  // Anything else without a name table reads as nothing, without an error.
  EXPECT_TRUE(read_font(B(64, 0)).empty());
}

// Mac records get no language suffix, while Windows records carry one. Records with blank text and
// nameIDs 15 and 23 are dropped. Unlisted languages behave as the expected lists show.
TEST(FontReader, NameRecords) {
  struct Case {
    const char* what;
    std::vector<Name> names;
    std::vector<std::string> lang_tags;
    Pairs expected;
  };
  const std::vector<Case> cases = {
      {"Mac English and Windows US English",
       {{1, 0, 1, bytes("Fam")}, {3, 0x409, 1, utf16be("Fam W")}},
       {},
       {{"FontFamily", "Fam"}, {"FontFamily-en-US", "Fam W"}}},
      {"the first of two records wins", {{3, 0x409, 4, utf16be("One")}, {3, 0x409, 4, utf16be("Two")}}, {}, {{"FontName-en-US", "One"}}},
      {"blank text, nameIDs 15 and 23",
       {{1, 0, 1, bytes(" \t ")}, {1, 0, 15, bytes("x")}, {1, 0, 23, bytes("y")}, {1, 0, 22, bytes(" z ")}},
       {},
       {{"WWSSubfamilyName", "z"}}},
      {"unlisted languages",
       {{1, 0, 4, bytes("En")}, {1, 35, 4, bytes("X")}, {3, 0x428, 4, utf16be("Dropped")}, {3, 0x428, 1, utf16be("Kept")}},
       {},
       {{"FontName", "En"}, {"FontName-35", "X"}, {"FontFamily", "Kept"}}},
      {"language tags of a format-1 table",
       {{3, 0x8000, 1, utf16be("Schweiz")}, {0, 0x8001, 2, utf16be("Fett")}},
       {"de-CH", "de"},
       {{"FontFamily-de-CH", "Schweiz"}, {"FontSubfamily-de", "Fett"}}},
      {"PostScript names 6 and 20 share one tag",
       {{1, 0, 20, bytes("Twenty")}, {1, 0, 6, bytes("Six")}},
       {},
       {{"PostScriptFontName", "Twenty"}}},
      {"Latin-1 and an odd UTF-16 byte",
       {{1, 0, 0, {0xA9, ' ', 'A'}}, {3, 0x409, 0, cat({utf16be("B"), {0x42}})}},
       {},
       {{"Copyright", "\xC2\xA9 A"}, {"Copyright-en-US", "B"}}},
  };
  // Each case goes through one sfnt holding a single name table.
  for (const Case& c : cases) EXPECT_EQ(pairs(read_font(sfnt(name_table(c.names, c.lang_tags)))), c.expected) << c.what;

  // The Windows de-DE record also adds its language to the description.
  const auto tags = read_font(sfnt(name_table({{1, 0, 1, bytes("Fam")}, {3, 0x407, 1, utf16be("Fam")}})));
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[1].description, "Font Family (de-DE)");
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"Font", "Font", "Other"}));

  // Two 'name' records in one font: each name comes once, from the first table that has it.
  const B first = name_table({{1, 0, 1, bytes("Fam")}}), second = name_table({{1, 0, 1, bytes("Other")}, {1, 0, 2, bytes("Sub")}});
  // Three table records, all tagged "name". The first two point at `first` at offset 60 (12 + 3 ×
  // 16) and the third at `second`, so only FontSubfamily comes from `second`.
  const B twice = cat({bytes(std::string_view("\0\1\0\0", 4)), be16(3), B(6, 0), bytes("name"), be32(0), be32(60),
                       be32(std::uint32_t(first.size())), bytes("name"), be32(0), be32(60), be32(std::uint32_t(first.size())),
                       bytes("name"), be32(0), be32(60 + std::uint32_t(first.size())), be32(std::uint32_t(second.size())),
                       first, second});
  EXPECT_EQ(pairs(read_font(twice)), (Pairs{{"FontFamily", "Fam"}, {"FontSubfamily", "Sub"}}));

  // Damaged structures give fewer tags: a name string past its table, a bad version, 0 tables.
  B outside = name_table({{1, 0, 1, bytes("Fam")}, {1, 0, 4, bytes("Name")}});
  // Header 6 bytes plus the first 12-byte record, plus 10, lands on the second record's string
  // offset. Its high byte 0xF0 pushes that string past the table.
  outside[6 + 12 + 10] = 0xF0;
  EXPECT_EQ(pairs(read_font(sfnt(outside))), (Pairs{{"FontFamily", "Fam"}}));
  // "abcd" is not an accepted sfnt version, so no tags; "OTTO" is accepted.
  EXPECT_TRUE(read_font(sfnt(name_table({{1, 0, 1, bytes("F")}}), 0, "abcd")).empty());
  B no_tables = sfnt(name_table({{1, 0, 1, bytes("F")}}));
  // Byte 5 is the low byte of numTables.
  no_tables[5] = 0;
  EXPECT_TRUE(read_font(no_tables).empty());
  EXPECT_EQ(read_font(sfnt(name_table({{1, 0, 1, bytes("F")}}), 0, "OTTO")).size(), 1u);
}

TEST(FontReader, Collections) {
  // Every one of the 100 offsets points at the same member, placed after the 12-byte header and
  // 400 bytes of offsets.
  const B member = sfnt(name_table({{1, 0, 4, bytes("Member")}}), 12 + 400);
  B ttc = cat({bytes("ttcf"), be32(0x00010000), be32(100)});
  for (int i = 0; i < 100; ++i) append(ttc, be32(12 + 400));
  append(ttc, member);
  const auto tags = read_font(ttc);
  // NumFonts plus 64 members: no more than 64 of the 100 members are read.
  ASSERT_EQ(tags.size(), 65u);
  EXPECT_EQ(tags[0].print_value, "100");
  EXPECT_EQ(tags[64].print_value, "Member");
  // A member table running past the end, and members past the data.
  B short_ttc = cat({bytes("ttcf"), be32(0x00010000), be32(3), be32(24), be32(0xFFFFFFF0), B(12, 0)});
  EXPECT_EQ(pairs(read_font(short_ttc)), (Pairs{{"NumFonts", "3"}}));
}

TEST(FontReader, ResourceForks) {
  const B font = sfnt(name_table({{1, 0, 1, bytes("Forked")}}));
  // Version bytes and region 0, then a Pascal short version "1.0" and a Pascal long version.
  // ApplicationVersion takes the long one. The second vers resource, with empty strings, adds
  // nothing.
  const B vers = cat({be32(0x01008000), be16(0), {3}, bytes("1.0"), {9}, bytes("1.0, Acme")});
  EXPECT_EQ(pairs(read_font(fork({{"sfnt", {font}}}))), (Pairs{{"FontFamily", "Forked"}}));
  EXPECT_EQ(pairs(read_font(fork({{"vers", {vers, cat({be32(1), be16(0), {0}, {0}})}}, {"sfnt", {font}}}))),
            (Pairs{{"ApplicationVersion", "1.0, Acme"}, {"FontFamily", "Forked"}}));
  // A corrupt map (type-list offset 20) reads the file as a plain sfnt font: nothing here.
  B bad = fork({{"sfnt", {font}}});
  // The map is 28 header bytes, a 10-byte type list, one 12-byte reference and the 2 bytes before
  // the type list. Byte 25 is the low byte of the type-list offset.
  const std::size_t map = bad.size() - (2 + 8 + 12 + 28);
  bad[map + 25] = 20;
  // As a plain sfnt the data starts with 256, not a font version, so it reads as nothing.
  EXPECT_TRUE(read_font(bad).empty());
}

TEST(FontReader, HostileInputsStayBounded) {
  // 64 members all pointing at one font of 65,535 names in as many languages: the copy budget
  // ends the read.
  std::vector<Name> names;
  std::vector<std::string> langs;
  for (unsigned i = 0; i < 65535; ++i) {
    // Language ids 0x8000 and up index the 32768 language tags, so every record has a tag.
    names.push_back({3, std::uint16_t(0x8000 + (i % 32768)), 1, utf16be("N")});
    if (i < 32768) langs.push_back(std::to_string(i));
  }
  B ttc = cat({bytes("ttcf"), be32(0x00010000), be32(64)});
  // All 64 members share the one font after the header and offsets.
  for (int i = 0; i < 64; ++i) append(ttc, be32(12 + 256));
  append(ttc, sfnt(name_table(names, langs), 12 + 256));
  const auto start = std::chrono::steady_clock::now();
  const auto tags = read_font(ttc);
  // The count must exceed one member's worth but stay below 64 full copies.
  EXPECT_GT(tags.size(), 32768u);
  EXPECT_LT(tags.size(), 64u * 32768u);
  // 10,000 type entries, all but two 'sfnt' sharing one reference list, which lies inside the
  // type list (reference-list offsets are 16 bits): the list is walked once.
  B many = fork({{"sfnt", {sfnt(name_table({{1, 0, 1, bytes("Once")}}))}}});
  // Offset 4 of the fork header holds the map offset, and the last 12 bytes are the only reference
  // entry.
  const std::size_t map_at = *mw::get_u32be(many, 4);
  const B ref(many.end() - 12, many.end());
  // Keeps the 28 map header bytes and the type count; the count is overwritten as 9999, which
  // means 10,000 types.
  B map(many.begin() + std::ptrdiff_t(map_at), many.begin() + std::ptrdiff_t(map_at) + 30);
  map[28] = 0x27, map[29] = 0x0F;  // 10,000 types
  // Offsets count from the type-list count, so offset 2 + 8 × 8001 lands at the start of entry
  // 8001. That is still within 16 bits, so every entry can point there.
  const unsigned shared = 2 + 8 * 8001;
  B list;
  for (int i = 0; i < 10000; ++i) append(list, cat({bytes("sfnt"), be16(0), be16(shared)}));
  // Entries 8001 and 8002 are cleared and the reference is written over them. Every other entry
  // points at this spot.
  std::fill(list.begin() + shared - 2, list.begin() + shared + 14, 0);  // entries 8001 and 8002
  std::copy(ref.begin(), ref.end(), list.begin() + shared - 2);
  append(map, list);
  B forged(many.begin(), many.begin() + std::ptrdiff_t(map_at));
  append(forged, map);
  const B map_len = be32(std::uint32_t(map.size()));
  // The header's map length at offset 12 must match the longer map.
  std::copy(map_len.begin(), map_len.end(), forged.begin() + 12);
  EXPECT_EQ(pairs(read_font(forged)), (Pairs{{"FontFamily", "Once"}}));
  // The 180-second bound covers both hostile reads.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(180));
}

TEST(Afm, CommentsAndKeywords) {
  auto afm = [](const std::string& body) {
    const std::string text = "StartFontMetrics 4.1\n" + body;
    mw::read_budget::start(text.size());
    return pairs(ok_tags(font::read_afm(bytes(text))));
  };
  // A "Creation Date:" comment becomes CreateDate and is emitted after FontName. Only the first
  // plain Comment line is kept.
  EXPECT_EQ(afm("Comment Generated by a tool\nComment Creation Date: Thu May 1 12:00:00 1990\r\nComment Another\nFontName X\n"),
            (Pairs{{"Comment", "Generated by a tool"}, {"FontName", "X"}, {"CreateDate", "Thu May 1 12:00:00 1990"}}));
  // Integral values drop ".0" and trailing zeros, and a leading '+' is accepted. Text, inf, nan,
  // overflowing 1e999 and "+-3" emit nothing. Repeated keys each emit a tag.
  EXPECT_EQ(afm("CapHeight 718\nXHeight 718.0\nAscender\t12.50\nDescender -207\nXHeight abc\nXHeight inf\nXHeight nan\n"
                "CapHeight 1e999\nCapHeight +3\nCapHeight +-3"),
            (Pairs{{"CapHeight", "718"}, {"XHeight", "718"}, {"Ascender", "12.5"}, {"Descender", "-207"}, {"CapHeight", "3"}}));
  // Parentheses are stripped only when they enclose the whole Notice. Reading goes on past
  // EndFontMetrics, keywords match case-sensitively, and FamilyName is trimmed.
  EXPECT_EQ(afm("Notice (Trademark of Foo)\nNotice (URW)++ Design\nEndFontMetrics\nfontname X\nFamilyName  Nimbus  \nWeight Bold\nWeight Light"),
            (Pairs{{"Notice", "Trademark of Foo"}, {"Notice", "(URW)++ Design"}, {"FontFamily", "Nimbus"}, {"Weight", "Bold"}, {"Weight", "Light"}}));
  // The full "StartFontMetrics" keyword is required, and the text must be valid UTF-8.
  EXPECT_EQ(error_of(font::read_afm(bytes("StartFontMetric"))), "not an AFM file");
  EXPECT_EQ(error_of(font::read_afm(bytes("StartFontMetrics 2\n\xFF"))), "AFM not UTF-8");
}

TEST(Type1, PfaHeaderAndDictionary) {
  // The header comment lines are %%Title, %%CreationDate and %%Creator, and plain % lines join
  // into Comment with "..". The empty "%" line and any comment after the first non-comment line
  // are ignored. The 0x80 byte ends the dictionary scan, so the last FullName is never read.
  const std::string pfa =
      "%!PS-AdobeFont-1.0: Times-Roman 001.007\n%%Title: Times\n%%CreationDate: Thu May 1 1990\n"
      "%  Copyright Foo\n%\n%%Creator: tool\n10 dict begin\n% not a header comment\n"
      "/FontName /Times-Roman def\n  /version (001.007) readonly def\n/Notice (a \\(b\\) c\\n\\q\\) readonly def\n"
      "/FullName ((URW)++ Sans) readonly def\n/isFixedPitch false def\n/Weight\n/Unknown 1 def\n"
      "/FontType 1 def\n\x80 /FullName (hidden) def";
  mw::read_budget::start(pfa.size());
  EXPECT_EQ(pairs(ok_tags(font::read_pfa(bytes(pfa)))),
            (Pairs{{"Title", "Times"},
                   {"CreateDate", "Thu May 1 1990"},
                   {"Creator", "tool"},
                   {"FontName", "Times-Roman"},
                   {"Version", "001.007"},
                   {"Notice", "a (b) c\n\\q\\"},
                   {"FullName", "(URW)++ Sans"},
                   {"IsFixedPitch", "false"},
                   {"FontType", "1"},
                   {"Comment", "!PS-AdobeFont-1.0: Times-Roman 001.007..Copyright Foo"}}));
  // Both starts are rejected, while "%!FontType1" below is accepted.
  EXPECT_EQ(error_of(font::read_pfa(bytes("%!FontType"))), "not a PFA file");
  EXPECT_EQ(error_of(font::read_pfa(bytes("%!PS-Adobe-3.0 Resource-Font"))), "not a PFA file");
  EXPECT_EQ(pairs(ok_tags(font::read_pfa(bytes("%!FontType1\n/FontName /F def")))),
            (Pairs{{"FontName", "F"}, {"Comment", "!FontType1"}}));
}

TEST(Type1, PfbSegments) {
  auto seg = [](std::uint8_t type, const std::string& body) {
    // PFB segment: 0x80, the segment type, a little-endian 32-bit length, then the body.
    return cat({{0x80, type}, mwtest::le32(std::uint32_t(body.size())), bytes(body)});
  };
  auto pfb = [](const B& d) {
    mw::read_budget::start(d.size());
    return font::read_pfb(d);
  };
  // ASCII segments (type 1) join, so "/FontName /A" and " def" form one entry. The binary segment
  // (type 2) is skipped, and type 3 ends the file before the last segment.
  EXPECT_EQ(pairs(ok_tags(pfb(cat({seg(1, "%!FontType1-1.0\n/FontName /A"), seg(2, "\x01\x02"), seg(1, " def\n/Weight (Bold) def\n"),
                                seg(3, ""), seg(1, "/FullName (After end) def\n")})))),
            (Pairs{{"FontName", "A"}, {"Weight", "Bold"}, {"Comment", "!FontType1-1.0"}}));
  EXPECT_EQ(error_of(pfb(cat({seg(2, "binary"), seg(3, "")}))), "no ASCII segments in PFB file");
  B past = cat({seg(1, "%!FontType1-1.0\n"), seg(1, "/FontName /Past def\n")});
  // The second segment starts 26 bytes from the end; its length bytes are at 24 to 21 from the
  // end. Setting the third length byte adds 0x30 << 16, so the length runs past the data.
  past[past.size() - 22] = 0x30;  // the second segment's length now runs past the end
  EXPECT_EQ(pairs(ok_tags(pfb(past))), (Pairs{{"Comment", "!FontType1-1.0"}}));
  // The first byte must be 0x80.
  EXPECT_EQ(error_of(pfb(bytes("\x81\x01\0\0\0\0"))), "not a PFB file");
  // A valid segment whose text lacks a PFA start fails the PFA check.
  EXPECT_EQ(error_of(pfb(seg(1, "plain text"))), "not a PFA file");
  B empties = seg(1, "%!FontType1-1.0\n");
  // 100,000 empty ASCII segments are walked and add nothing to the tag.
  for (int i = 0; i < 100000; ++i) append(empties, seg(1, ""));
  EXPECT_EQ(ok_tags(pfb(empties)).size(), 1u);
}

// Entries written without a space after the key ("/FullName(LMRoman10-Italic)readonly def", as
// MetaType1 and other TeX tools write them) and the usual spaced form, against fontTools.
TEST(Type1, DictionaryEntriesAsFontToolsReadsThem) {
  const fs::path lm = "/usr/share/texmf/fonts/type1/public/lm/lmri10.pfb";
  const fs::path urw = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";
  if (!fs::exists(lm) || !fs::exists(urw) || !mwtest::run("/usr/bin/python3 -c 'import fontTools'"))
    GTEST_SKIP() << "lmodern, fonts-urw-base35 or python3-fonttools is missing";
  mwtest::ToolDir t("type1");
  // A small font in the unspaced form, with no encrypted part.
  std::ofstream(t.dir / "small.pfa") << "%!FontType1-1.0: X-Bold 1.0\n12 dict begin\n/FontInfo 4 dict dup begin\n"
                                        "/FullName(X Sans Bold)readonly def\n/FamilyName(X Sans)readonly def\n"
                                        "/Weight(Bold)readonly def\n/version(1.0)readonly def\nend readonly def\n"
                                        "/FontName/X-Bold def\n/FontType 1 def\ncurrentdict end\n"
                                        "dup/FontName get exch definefont pop\n";
  // fontTools' Type 1 reader; the small font has no encrypted part, so its PostScript reader.
  const std::string py =
      "import sys\nfrom fontTools.t1Lib import T1Font, T1Error\nfrom fontTools.misc import psLib\n"
      "for path in sys.argv[1:]:\n"
      "  try:\n    f = T1Font(path); f.parse(); font = f.font\n"
      "  except T1Error:\n    font = psLib.suckfont(open(path, 'rb').read())\n"
      "  i = font['FontInfo']\n"
      "  print('\\t'.join([font['FontName'], i['FullName'], i['FamilyName'], i['Weight'], i['version']]))\n";
  std::ofstream(t.dir / "t1.py") << py;
  // URW's fonts write "/FullName (Nimbus Sans) readonly def".
  const fs::path files[] = {lm, t.dir / "small.pfa", urw};
  std::string args;
  for (const fs::path& f : files) args += " '" + f.string() + "'";
  std::istringstream expected(mwtest::capture("/usr/bin/python3 " + (t.dir / "t1.py").string() + args));
  for (const fs::path& f : files) {
    std::string line;
    ASSERT_TRUE(std::getline(expected, line)) << f;
    const auto d = mwtest::dump(f);
    std::string got;
    // Same order as the script; FontFamily stands for FamilyName and Version for version.
    for (const char* name : {"FontName", "FullName", "FontFamily", "Weight", "Version"})
      got += (got.empty() ? "" : "\t") + d.value(std::string("Font\tFont\t") + name);
    EXPECT_EQ(got, line) << f;
  }
  EXPECT_EQ(mwtest::dump(lm).value("Font\tFont\tNotice"),
            "Copyright 2003--2009 by B. Jackowski and J.M. Nowacki (on behalf of TeX USERS GROUPS).");
}

namespace {

// A printer font metrics file: the header, then the face names.
B pfm_file(std::uint8_t version, const B& copyright, const B& tail) {
  B d(117, 0);
  d[1] = version;
  std::copy(copyright.begin(), copyright.begin() + std::min<std::size_t>(60, copyright.size()), d.begin() + 6);
  // Each byte from 66 to 100 holds its own offset, so every header field's value shows where it
  // was read.
  for (std::size_t i = 66; i < 101; ++i) d[i] = std::uint8_t(i);
  // Offset 105 points the face names just past the header, and only when there is a tail.
  if (!tail.empty()) d[105] = 117;
  d = cat({d, tail});
  // The size is written after the tail is added, so it counts the whole file.
  const B size = mwtest::le32(std::uint32_t(d.size()));
  std::copy(size.begin(), size.end(), d.begin() + 2);
  return d;
}

std::vector<Tag> read_pfm(const B& d) {
  mw::read_budget::start(d.size());
  return ok_tags(mw::formats::pfm::read_pfm(d));
}

}  // namespace

TEST(Pfm, HeaderFieldsAndFaceNames) {
  const auto tags = read_pfm(pfm_file(1, bytes("(c) Foo\tBar"), cat({bytes("Times"), {0}, bytes("Times-Roman"), {0}})));
  ASSERT_EQ(tags.size(), 26u);
  EXPECT_EQ(pairs(tags).front(), (std::pair<std::string, std::string>{"PFMVersion", "1.00"}));
  EXPECT_EQ(tags[1].print_value, "(c) FooBar");
  EXPECT_EQ(tags[2].name, "FontType");
  // A 16-bit little-endian field at 66 reads bytes 66 and 67.
  EXPECT_EQ(tags[2].print_value, std::to_string(66 | 67 << 8));
  EXPECT_EQ(tags[9].name, "Italic");
  EXPECT_EQ(tags[9].print_value, "80");
  EXPECT_EQ(tags[12].name, "Weight");
  EXPECT_EQ(tags[12].print_value, std::to_string(83 | 84 << 8));
  EXPECT_EQ(tags[23].name, "WidthBytes");
  EXPECT_EQ(tags[23].print_value, std::to_string(99 | 100 << 8));
  EXPECT_EQ(pairs(tags, 24), (Pairs{{"FontName", "Times"}, {"PostScriptFontName", "Times-Roman"}}));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"File", "Font", "Document"}));

  // The sixty 0xE9 bytes read as Latin-1, so each becomes two UTF-8 bytes. A second face name with
  // no NUL is dropped, and "NoNul" gives no face name at all.
  const auto v2 = read_pfm(pfm_file(2, B(60, '\xE9'), cat({bytes("Times"), {0}, bytes("NoEnd")})));
  EXPECT_EQ(v2[0].print_value, "2.00");
  std::string sixty;
  for (int i = 0; i < 60; ++i) sixty += "\xC3\xA9";
  EXPECT_EQ(v2[1].print_value, sixty);
  EXPECT_EQ(v2.back().name, "FontName");
  EXPECT_EQ(read_pfm(pfm_file(1, {}, bytes("NoNul"))).back().name, "WidthBytes");
  EXPECT_EQ(read_pfm(pfm_file(1, {}, {})).size(), 23u);  // no copyright, no face name

  const fs::path s = mwtest::temp_dir("pfm");
  const B file = pfm_file(1, bytes("(c) Foo"), cat({bytes("Times"), {0}, bytes("Times-Roman"), {0}}));
  std::ofstream(s / "t.pfm", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  const auto d = mwtest::dump(s / "t.pfm");
  // Dumped files group as "File\tFont", 26 lines as read directly.
  EXPECT_EQ(d.count("File\tFont\t"), 26u);
  EXPECT_EQ(d.value("File\tFont\tCopyright"), "(c) Foo");
  EXPECT_EQ(d.value("File\tFont\tPostScriptFontName"), "Times-Roman");
  fs::remove_all(s);
}

TEST(Pfm, ErrorsAndFloatMaps) {
  B short_file = pfm_file(1, {}, {});
  short_file.pop_back();
  // One byte short of the 117-byte header.
  EXPECT_EQ(error_of(mw::formats::pfm::read_pfm(short_file)), "PFM file too short");
  B mismatch = pfm_file(2, {}, {});
  // The size field says 118 for a 117-byte file.
  mismatch[2] = 118;
  EXPECT_EQ(error_of(mw::formats::pfm::read_pfm(mismatch)), "PFM file size mismatch");
  // For a version-3 header and for "PF" data, read_pfm must answer exactly as the PPM reader does.
  for (const B& other : {pfm_file(3, {}, {}), bytes("PF\n1 1\n-1.0\n\0\0\0\0"), bytes("PF")}) {
    mw::read_budget::start(other.size());
    EXPECT_EQ(error_of(mw::formats::pfm::read_pfm(other)), error_of(mw::formats::ppm::read_ppm(other)));
  }
}

TEST(FontFiles, RealFontsThroughTheDump) {
  const fs::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const fs::path urw = "/usr/share/fonts/type1/urw-base35";
  if (!fs::exists(dejavu) || !fs::exists(urw) || !mwtest::run("/usr/bin/python3 -c 'import fontTools'"))
    GTEST_SKIP() << "fonts-dejavu-core, fonts-urw-base35 or python3-fonttools is missing";
  const fs::path s = mwtest::temp_dir("font");

  auto d = mwtest::dump(dejavu);
  EXPECT_EQ(d.value("Font\tFont\tFontFamily"), "DejaVu Sans");
  EXPECT_EQ(d.value("Font\tFont\tFontSubfamily"), "Book");
  EXPECT_EQ(d.value("Font\tFont\tFontName"), "DejaVu Sans");
  EXPECT_EQ(d.value("Font\tFont\tPostScriptFontName"), "DejaVuSans");
  EXPECT_EQ(d.value("Font\tFont\tNameTableVersion").rfind("Version 2.", 0), 0u);
  EXPECT_EQ(d.value("Font\tFont\tFontFamily-en-US"), "DejaVu Sans");
  EXPECT_EQ(d.value("Font\tFont\tCopyright").rfind("Copyright (c) 2003 by Bitstream, Inc.", 0), 0u);
  EXPECT_EQ(d.value("Font\tFont\tCopyright-en-US"), d.value("Font\tFont\tCopyright"));
  EXPECT_EQ(d.count("Font\tFont\t") % 2, 0u);
  {
    // The same font with its 'post' record turned into a second record of the 'name' table.
    B twice = mwtest::read_file(dejavu);
    // numTables sits at offset 4, and the 16-byte table records start at 12.
    const std::uint16_t tables = *mw::get_u16be(twice, 4);
    std::size_t name = 0, post = 0;
    for (std::size_t i = 0, rec = 12; i < tables; ++i, rec += 16) {
      if (std::memcmp(&twice[rec], "name", 4) == 0) name = rec;
      if (std::memcmp(&twice[rec], "post", 4) == 0) post = rec;
    }
    ASSERT_TRUE(name && post);
    // Overwrites the 'post' record with the 'name' record, so two records point at one name table.
    // The Font lines must not change.
    std::copy_n(twice.begin() + name, 16, twice.begin() + post);
    std::ofstream(s / "twice.ttf", std::ios::binary).write(reinterpret_cast<const char*>(twice.data()), std::streamsize(twice.size()));
    auto font_lines = [](const std::string& out) {
      std::string lines;
      std::istringstream in(out);
      for (std::string line; std::getline(in, line);)
        if (line.starts_with("Font\t")) lines += line + "\n";
      return lines;
    };
    EXPECT_EQ(font_lines(mwtest::dump(s / "twice.ttf").out), font_lines(d.out));
  }

  // Makes WOFF and WOFF2 copies of DejaVu Sans, a WOFF of the CFF-based Nimbus Sans, and a
  // collection of both fonts.
  const std::string py =
      "import sys\nfrom fontTools.ttLib import TTFont, TTCollection\n"
      "src, otf, out = sys.argv[1], sys.argv[2], sys.argv[3]\n"
      "for flavor in ('woff', 'woff2'):\n  f = TTFont(src); f.flavor = flavor; f.save(out + '/d.' + flavor)\n"
      "f = TTFont(otf); f.flavor = 'woff'; f.save(out + '/otf.woff')\n"
      "c = TTCollection(); c.fonts = [TTFont(src), TTFont(otf)]; c.save(out + '/two.ttc')\n";
  std::ofstream(s / "make.py") << py;
  const fs::path otf = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
  ASSERT_TRUE(mwtest::run("/usr/bin/python3 " + (s / "make.py").string() + " " + dejavu.string() + " " + otf.string() + " " + s.string()));
  for (const char* f : {"d.woff", "d.woff2"}) {
    d = mwtest::dump(s / f);
    // A WOFF gives only format, flavor and version, three lines.
    EXPECT_EQ(d.count("Font\t"), 3u) << f;
    EXPECT_EQ(d.value("Font\tFont\tFontFormat"), "WOFF");
    EXPECT_EQ(d.value("Font\tFont\tFontFlavor"), "TrueType");
    const B head = mwtest::read_file(s / f);
    // The version offsets differ between WOFF (20) and WOFF2 (24).
    const std::size_t at = f == std::string_view("d.woff") ? 20 : 24;
    EXPECT_EQ(d.value("Font\tFont\tVersion"), std::to_string(*mw::get_u16be(head, at)) + "." + std::to_string(*mw::get_u16be(head, at + 2)));
  }
  EXPECT_EQ(mwtest::dump(s / "otf.woff").value("Font\tFont\tFontFlavor"), "OpenType/CFF");
  d = mwtest::dump(s / "two.ttc");
  EXPECT_EQ(d.value("Font\tFont\tNumFonts"), "2");
  // The collection's members must appear in their stored order.
  const auto first = d.out.find("\tFontFamily\tDejaVu Sans"), second = d.out.find("\tFontFamily\tNimbus Sans");
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(second, std::string::npos);
  EXPECT_LT(first, second);

  d = mwtest::dump(urw / "NimbusSans-Regular.afm");
  EXPECT_EQ(d.value("Font\tFont\tFontName"), "NimbusSans-Regular");
  EXPECT_EQ(d.value("Font\tFont\tFontFamily"), "Nimbus Sans");
  EXPECT_EQ(d.value("Font\tFont\tWeight"), "Regular");
  EXPECT_EQ(d.value("Font\tFont\tCapHeight"), "729");
  EXPECT_EQ(d.value("Font\tFont\tXHeight"), "524");
  EXPECT_EQ(d.value("Font\tFont\tNotice"), "(URW)++,Copyright 2014 by (URW)++ Design & Development");
  // AFM tags follow the file order.
  EXPECT_LT(d.out.find("\tFontName\t"), d.out.find("\tCapHeight\t"));
  EXPECT_EQ(d.value("Font\tFont\tCreateDate"), "7/27/2017");

  const auto t1 = mwtest::dump(urw / "NimbusSans-Regular.t1");
  EXPECT_EQ(t1.value("Font\tFont\tFontName"), "NimbusSans-Regular");
  EXPECT_EQ(t1.value("Font\tFont\tFontFamily"), "Nimbus Sans");
  EXPECT_EQ(t1.value("Font\tFont\tNotice"), "(URW)++,Copyright 2014 by (URW)++ Design & Development");
  // When t1ascii is present, the .t1 font converted to PFA must give the same Font lines.
  if (mwtest::run("command -v t1ascii")) {
    ASSERT_TRUE(mwtest::run("t1ascii " + (urw / "NimbusSans-Regular.t1").string() + " " + (s / "ns.pfa").string()));
    const auto pfa = mwtest::dump(s / "ns.pfa");
    auto font_lines = [](const std::string& out) {
      std::string kept;
      for (std::size_t at = 0; at < out.size();) {
        const auto nl = out.find('\n', at);
        const std::string line = out.substr(at, nl - at);
        if (line.rfind("Font\t", 0) == 0) kept += line + "\n";
        at = nl == std::string::npos ? out.size() : nl + 1;
      }
      return kept;
    };
    EXPECT_EQ(font_lines(pfa.out), font_lines(t1.out));
  }
  fs::remove_all(s);
}
