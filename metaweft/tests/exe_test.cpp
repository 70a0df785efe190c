// The executable reader: format choice, PE headers and version resources, ELF, Mach-O,
// universal binaries and ar archives; the name tables; hostile files; real toolchain output.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "base/byte_reader.hpp"
#include "base/local_date.hpp"
#include "base/read_budget.hpp"
#include "formats/exe.hpp"
#include "formats/exe_tables.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace exe = metaweft::formats::exe;
namespace fs = std::filesystem;
using mwtest::be32;
using mwtest::Bytes;
using mwtest::bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::Pairs;
using mwtest::print_of;

namespace {

// Starts the read budget at the input's size before every read, since read_exe draws on it; a
// failed read fails the test with its error text and returns no tags, so callers can still check
// for emptiness.
std::vector<mw::Tag> tags_of(const Bytes& b) {
  mw::read_budget::start(b.size());
  auto r = exe::read_exe(b);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().text);
  return r.ok() ? std::move(*r) : std::vector<mw::Tag>{};
}

// Zero-pads to the next multiple of four: a 10-byte block grows to 12, and a length already a
// multiple is left alone.
Bytes pad4(Bytes b) {
  while (b.size() % 4) b.push_back(0);
  return b;
}

// A version block: header, key, padding, value, padding, children (each padded to 4).
Bytes vblock(std::string_view key, const Bytes& value, std::uint16_t value_length, const std::vector<Bytes>& children = {}) {
  // Six zero bytes hold the header until the lines below fill it in; key "Z" adds four UTF-16LE
  // bytes with its terminator, so 10 bytes pad to 12 before the value.
  Bytes body = pad4(cat({Bytes(6, 0), mwtest::utf16le_z(key)}));
  // The value goes in unpadded; only a following child pads the body back to four, so the last
  // child ends unpadded.
  body = cat({body, value});
  for (const Bytes& c : children) body = cat({pad4(body), c});
  // The block length counts the whole body, value and children included but no trailing padding;
  // the value length is the caller's figure, and byte 4 is 1 whenever a value is present, else 0.
  const Bytes len = le16(unsigned(body.size())), vlen = le16(value_length);
  body[0] = len[0], body[1] = len[1], body[2] = vlen[0], body[3] = vlen[1], body[4] = value.empty() ? 0 : 1;
  return body;
}

Bytes string_entry(std::string_view key, std::string_view value) {
  // The value length counts UTF-16 units with the terminator, so "Snap Co" gives 8; an empty value
  // writes no bytes and length 0. It uses the UTF-8 byte count, which equals the unit count only
  // for ASCII.
  return vblock(key, value.empty() ? Bytes{} : mwtest::utf16le_z(value), std::uint16_t(value.size() + (value.empty() ? 0 : 1)));
}

struct Fixed {
  std::uint32_t mask = 0x3F, flags = 0, os = 0x40004, type = 1, subtype = 0;
};

Bytes fixed_info(const Fixed& f) {
  return cat({le32(0xFEEF04BD), le32(0x10000), le32(0x00010002), le32(0x00030004), le32(0x00050006), le32(0x00070008),
              le32(f.mask), le32(f.flags), le32(f.os), le32(f.type), le32(f.subtype), le32(0), le32(0)});
}

// VarFileInfo comes before StringFileInfo, so the reader cannot rely on child order. Translation
// stays 0x409 and 1200 in every case while LanguageCode and CharacterSet follow the table key, so
// those tags come from the key.
Bytes version_info(const Fixed& f, std::string_view lang, const std::vector<Bytes>& strings) {
  const Bytes table = vblock(lang, {}, 0, strings);
  const Bytes sfi = vblock("StringFileInfo", {}, 0, {table});
  const Bytes vfi = vblock("VarFileInfo", {}, 0, {vblock("Translation", cat({le16(0x409), le16(1200)}), 4)});
  return vblock("VS_VERSION_INFO", fixed_info(f), 52, {vfi, sfi});
}

// The section's address and file offset differ, so the data entry's address kRsrcVa + 0x58 lands
// on the version block only once it is mapped through the section header.
constexpr std::uint32_t kRsrcVa = 0x2000;
constexpr std::uint32_t kRsrcRaw = 0x400;

// A resource tree holding one version resource (type 16, name 1, language 0x409).
Bytes resource_section(const Bytes& version) {
  // Each level is a 16-byte directory header with one ID entry plus that 8-byte entry, 0x18 bytes,
  // so the levels sit at 0, 0x18 and 0x30. Offsets with the high bit set name the next directory;
  // 0x48, without it, names the 16-byte data entry, and the block follows at 0x58.
  auto dir = [](std::uint32_t id, std::uint32_t off) { return cat({Bytes(12, 0), le16(0), le16(1), le32(id), le32(off)}); };
  return cat({dir(16, 0x80000018), dir(1, 0x80000030), dir(0x409, 0x48),
              le32(kRsrcVa + 0x58), le32(std::uint32_t(version.size())), le32(0), le32(0), version});
}

// The defaults print as "AMD AMD64", "PE32+" and "Executable, Large address aware", and 240 bytes
// hold every optional-header field build_pe writes.
struct Pe {
  std::uint16_t machine = 0x8664;
  std::uint32_t time = 0;
  std::uint16_t characteristics = 0x0022;
  std::uint16_t m = 240;  // optional-header size
  std::uint16_t magic = 0x20B;
  std::uint16_t sections = 1;  // stated count; one real .rsrc section is written
  Bytes rsrc;
};

Bytes build_pe(const Pe& p) {
  // Every field goes through put, which drops bytes past the end of opt, so a small m cuts the
  // optional header mid-field: m = 4 keeps only the magic and the linker version.
  Bytes opt(p.m, 0);
  auto put = [&](std::size_t at, const Bytes& v) {
    for (std::size_t i = 0; i < v.size() && at + i < opt.size(); ++i) opt[at + i] = v[i];
  };
  put(0, le16(p.magic));
  put(2, {2, 40});
  put(4, le32(512));
  put(8, le32(1024));
  put(12, le32(0));
  put(16, le32(0x1000));
  // Six 16-bit versions from offset 40 print OS 6.0, image 1.2 and subsystem 6.1; subsystem 3 at
  // offset 68 prints "Windows command line".
  put(40, cat({le16(6), le16(0), le16(1), le16(2), le16(6), le16(1)}));
  put(68, le16(3));
  // Signature, machine, section count and time stamp, then eight zero bytes, the optional-header
  // size and the characteristics: 24 bytes.
  const Bytes coff = cat({bytes(std::string_view("PE\0\0", 4)), le16(p.machine), le16(p.sections), le32(p.time),
                          Bytes(8, 0), le16(p.m), le16(p.characteristics)});
  // 58 zero bytes after "MZ" put the header offset at byte 60, and its value 64 points just past
  // it, so the signature starts at 64.
  Bytes head = cat({bytes("MZ"), Bytes(58, 0), le32(64), coff, opt});
  // One 40-byte section header: name, virtual size, address, raw size, raw offset, then zeros. It
  // is written whatever count the COFF header states.
  if (!p.rsrc.empty())
    head = cat({head, bytes(std::string_view(".rsrc\0\0\0", 8)), le32(std::uint32_t(p.rsrc.size())), le32(kRsrcVa),
                le32(std::uint32_t(p.rsrc.size())), le32(kRsrcRaw), Bytes(16, 0)});
  if (p.rsrc.empty()) return head;
  // Pads the headers to kRsrcRaw so the raw offset points at the tree; this needs the headers
  // under 0x400 bytes, and 64 + 24 + 240 + 40 = 368.
  head.resize(kRsrcRaw, 0);
  return cat({head, p.rsrc});
}

TEST(Exe, FormatChoice) {
  // These calls bypass tags_of. Three bytes are too few and "!<arch" lacks the full signature,
  // while a bare four-byte MZ stub and an eight-byte ar signature are accepted with no tags.
  mw::read_budget::start(0);
  EXPECT_EQ(exe::read_exe(bytes("MZ\x90")).error().text, "file too small");
  EXPECT_EQ(exe::read_exe(bytes("JUNK")).error().text, "unknown executable format");
  EXPECT_EQ(exe::read_exe(bytes("!<arch")).error().text, "unknown executable format");
  EXPECT_TRUE(tags_of(bytes(std::string_view("MZ\0\0", 4))).empty());
  EXPECT_TRUE(tags_of(bytes("!<arch>\n")).empty());
}

TEST(Exe, TablesHoldTheirRows) {
  // Pinned counts make an added or dropped row fail here; the 15 characteristic rows match the 15
  // names printed for 0xFFFF in PeHeaders.
  EXPECT_EQ(exe::kPeMachines.size(), 27u);
  EXPECT_EQ(exe::kPeCharacteristics.size(), 15u);
  EXPECT_EQ(exe::kPeSubsystems.size(), 11u);
  EXPECT_EQ(exe::kVersionFileOs.size(), 13u);
  EXPECT_EQ(exe::kVersionFileTypes.size(), 7u);
  EXPECT_EQ(exe::kVersionFileFlags.size(), 6u);
  EXPECT_EQ(exe::kVersionLanguages.size(), 22u);
  EXPECT_EQ(exe::kVersionCharsets.size(), 13u);
  EXPECT_EQ(exe::kElfTypes.size(), 4u);
  EXPECT_EQ(exe::kElfMachines.size(), 6u);
  EXPECT_EQ(exe::kMachoCpuTypes.size(), 19u);
  EXPECT_EQ(exe::kMachoFileTypes.size(), 11u);
  EXPECT_EQ(exe::kMachoFlags.size(), 22u);
  EXPECT_EQ(exe::kMachoSubtypes.size(), 100u);
  // Codes must be unique within each listed table; language and charset tables are not checked,
  // and Mach-O subtypes are keyed by family and subtype together.
  for (auto table : {exe::kPeMachines, exe::kPeCharacteristics, exe::kPeSubsystems, exe::kVersionFileOs,
                     exe::kVersionFileTypes, exe::kVersionFileFlags, exe::kElfTypes, exe::kElfMachines,
                     exe::kMachoCpuTypes, exe::kMachoFileTypes, exe::kMachoFlags}) {
    std::set<std::uint32_t> codes;
    for (const auto& row : table) EXPECT_TRUE(codes.insert(row.code).second) << row.name;
  }
  std::set<std::pair<std::uint32_t, std::uint32_t>> keys;
  for (const auto& row : exe::kMachoSubtypes) EXPECT_TRUE(keys.insert({row.family, row.subtype}).second) << row.name;
}

TEST(Exe, PeHeaders) {
  // Time 1000000000 prints 2001:09:09 01:46:40 UTC and characteristics 0x0102 "Executable,
  // 32-bit"; sections = 0 matches the missing section table.
  const auto full = tags_of(build_pe({.time = 1000000000, .characteristics = 0x0102, .sections = 0}));
  EXPECT_EQ(mwtest::pairs(full),
            (Pairs{{"MachineType", "AMD AMD64"}, {"TimeStamp", "2001:09:09 01:46:40+00:00"},
                   {"ImageFileCharacteristics", "Executable, 32-bit"}, {"PEType", "PE32+"}, {"LinkerVersion", "2.40"},
                   {"CodeSize", "512"}, {"InitializedDataSize", "1024"}, {"UninitializedDataSize", "0"},
                   {"EntryPoint", "0x1000"}, {"OSVersion", "6.0"}, {"ImageVersion", "1.2"},
                   {"SubsystemVersion", "6.1"}, {"Subsystem", "Windows command line"}}));
  // Tag 5 is CodeSize, whose raw value stays a 32-bit number beside the printed "512".
  EXPECT_EQ(full[5].raw_value, mw::Value::u32(512));
  EXPECT_EQ(full[0].group, (mw::TagGroup{"EXE", "EXE", "Other"}));

  struct Case {
    Pe pe;
    Pairs want;
  };
  // m trims the optional header: m = 1 holds no whole field, so tags stop after
  // ImageFileCharacteristics; m = 4 adds PEType and LinkerVersion; m = 12 adds the two size
  // fields. Characteristics 0 print an empty list, 0xFFFF all fifteen names in bit order.
  const std::vector<Case> cases = {
      {{.machine = 0x1234, .characteristics = 0, .m = 1, .sections = 0},
       {{"MachineType", "Unknown"}, {"ImageFileCharacteristics", ""}}},
      {{.machine = 0x014C, .m = 4, .magic = 0x10B, .sections = 0},
       {{"MachineType", "Intel 386 or later, and compatibles"}, {"ImageFileCharacteristics", "Executable, Large address aware"},
        {"PEType", "PE32"}, {"LinkerVersion", "2.40"}}},
      {{.machine = 0xAA64, .characteristics = 0xFFFF, .m = 12, .magic = 0x107, .sections = 0},
       {{"MachineType", "ARM64 little endian"},
        {"ImageFileCharacteristics", "No relocs, Executable, No line numbers, No symbols, Aggressive working-set trim, "
                                     "Large address aware, Bytes reversed lo, 32-bit, No debug, Removable run from swap, "
                                     "Net run from swap, System file, DLL, Uniprocessor only, Bytes reversed hi"},
        {"PEType", "ROM Image"}, {"LinkerVersion", "2.40"}, {"CodeSize", "512"}, {"InitializedDataSize", "1024"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(mwtest::pairs(tags_of(build_pe(c.pe))), c.want);

  // No PE signature, a header offset past the end, or a file under 64 bytes: nothing.
  Bytes unsigned_pe = build_pe({.sections = 0});
  // Byte 65 is the 'E' of the signature at 64.
  unsigned_pe[65] = 'X';
  EXPECT_TRUE(tags_of(unsigned_pe).empty());
  Bytes far = build_pe({.sections = 0});
  // Byte 61 is the second byte of the header offset, turning 64 into 0x1040, past the end.
  far[61] = 0x10;
  EXPECT_TRUE(tags_of(far).empty());
  const Bytes whole = build_pe({});
  EXPECT_TRUE(tags_of(Bytes(whole.begin(), whole.begin() + 63)).empty());
  // An optional header running past the file stops before PEType.
  Bytes cut = build_pe({.sections = 0});
  // Keeps the 24-byte signature and COFF header plus 100 of the 240 optional-header bytes.
  cut.resize(64 + 24 + 100);
  EXPECT_EQ(mwtest::names(tags_of(cut)).back(), "ImageFileCharacteristics");
}

// "OriginalFilename" prints as "OriginalFileName" and "private key" as "Private key" with the raw
// key kept as description; the empty Comments value still gives a tag.
const std::vector<Bytes> kStrings = {string_entry("CompanyName", "Snap Co"), string_entry("OriginalFilename", "x.exe"),
                                     string_entry("Comments", ""), string_entry("private key", "v")};

TEST(Exe, VersionResource) {
  const auto tags = tags_of(build_pe({.rsrc = resource_section(version_info({}, "040904b0", kStrings))}));
  // The first 12 tags are the PE header tags, with no TimeStamp since the time is 0.
  EXPECT_EQ(mwtest::pairs(tags, 12),
            (Pairs{{"FileVersionNumber", "1.2.3.4"}, {"ProductVersionNumber", "5.6.7.8"}, {"FileFlagsMask", "0x003f"},
                   {"FileFlags", "(none)"}, {"FileOS", "Windows NT 32-bit"}, {"ObjectFileType", "Executable application"},
                   {"FileSubtype", "0"}, {"LanguageCode", "English (U.S.)"}, {"CharacterSet", "Unicode"},
                   {"CompanyName", "Snap Co"}, {"OriginalFileName", "x.exe"}, {"Comments", ""}, {"Private key", "v"}}));
  EXPECT_EQ(tags.back().description, "private key");

  struct Case {
    Fixed fixed;
    std::string lang;
    Pairs want;
  };
  // A key splits into four language and four charset hex digits: unknown 0C0A prints as written,
  // extra digits stay with the charset ("1009ABCDE" gives "ABCDE"), and a four-digit key gives no
  // CharacterSet. Type 6 gives no ObjectFileType tag, type 0 prints "Unknown", and unknown os
  // values print in hex.
  const std::vector<Case> cases = {
      {{.mask = 0x1FFFF, .flags = 0x123, .os = 0x50005, .type = 6, .subtype = 7}, "0C0A04B0",
       {{"FileFlagsMask", "0x1ffff"}, {"FileFlags", "Debug, Pre-release, Special build"}, {"FileOS", "0x50005"},
        {"FileSubtype", "7"}, {"LanguageCode", "0C0A"}, {"CharacterSet", "Unicode"}}},
      {{.os = 4, .type = 7}, "0c0a04e4",
       {{"FileFlagsMask", "0x003f"}, {"FileFlags", "(none)"}, {"FileOS", "Win32"}, {"ObjectFileType", "Static library"},
        {"FileSubtype", "0"}, {"LanguageCode", "0c0a"}, {"CharacterSet", "Windows, Latin1"}}},
      {{.os = 0x10000, .type = 0}, "1009ABCDE",
       {{"FileFlagsMask", "0x003f"}, {"FileFlags", "(none)"}, {"FileOS", "DOS"}, {"ObjectFileType", "Unknown"},
        {"FileSubtype", "0"}, {"LanguageCode", "English (Canadian)"}, {"CharacterSet", "ABCDE"}}},
      {{}, "0409",
       {{"FileFlagsMask", "0x003f"}, {"FileFlags", "(none)"}, {"FileOS", "Windows NT 32-bit"},
        {"ObjectFileType", "Executable application"}, {"FileSubtype", "0"}, {"LanguageCode", "English (U.S.)"}}},
  };
  for (const Case& c : cases) {
    const auto all = tags_of(build_pe({.rsrc = resource_section(version_info(c.fixed, c.lang, {string_entry("Z", "z")}))}));
    // Skipping 14 drops the 12 header tags and both version numbers, so comparison starts at
    // FileFlagsMask.
    Pairs got = mwtest::pairs(all, 14);
    got.pop_back();  // the "Z" string
    EXPECT_EQ(got, c.want) << c.lang;
  }
}

TEST(Exe, VersionKeyWithWideCharacter) {
  // "040é": the fourth UTF-8 byte lies inside "é".
  Bytes table = vblock("040?", {}, 0, {string_entry("Z", "z")});
  // Byte 12 is the key's fourth unit's low byte, after the 6-byte header and three 2-byte units.
  table[6 + 6] = 0xE9;  // the fourth unit's low byte: U+00E9
  const Bytes sfi = vblock("StringFileInfo", {}, 0, {table});
  const Bytes info = vblock("VS_VERSION_INFO", fixed_info({}), 52, {sfi});
  // No VarFileInfo here; the split character leaves neither language nor charset tag, yet the
  // strings are still read.
  const auto tags = tags_of(build_pe({.rsrc = resource_section(info)}));
  EXPECT_EQ(print_of(tags, "LanguageCode"), "<none>");
  EXPECT_EQ(print_of(tags, "CharacterSet"), "<none>");
  EXPECT_EQ(print_of(tags, "Z"), "z");
}

TEST(Exe, HostileResourcesAndBlocks) {
  // A 1 MB .rsrc whose 131,070 root entries all point at one subdirectory that points at
  // itself: each directory is scanned once per level and the entries examined are capped.
  Bytes rsrc = cat({Bytes(12, 0), le16(0xFFFF), le16(0xFFFF)});
  const Bytes self = cat({le32(16), le32(0x80000000)});
  while (rsrc.size() < (1u << 20)) rsrc.insert(rsrc.end(), self.begin(), self.end());
  const auto start = std::chrono::steady_clock::now();
  const auto tags = tags_of(build_pe({.rsrc = rsrc}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  EXPECT_EQ(print_of(tags, "FileVersionNumber"), "<none>");
  EXPECT_EQ(print_of(tags, "Subsystem"), "Windows command line");

  // A version tree behind `junk` root entries of another type: found while the entries
  // examined stay within 65,536 (junk + 3), not past that.
  const Bytes good = resource_section(version_info({}, "040904b0", kStrings));
  auto behind = [&](std::uint32_t junk) {
    // Junk entries of type 3 point back at the root; one type-16 entry follows them.
    Bytes root = cat({Bytes(12, 0), le16(0), le16(junk + 1)});
    const Bytes other = cat({le32(3), le32(0x80000000)});
    for (std::uint32_t i = 0; i < junk; ++i) root.insert(root.end(), other.begin(), other.end());
    // moved begins after the root and its final 8-byte entry. Its links at 44 and 68 (the second
    // and third directories' entries) and the data entry's address at 72 are rebased by that
    // shift; its own root is never used.
    const std::uint32_t shift = std::uint32_t(root.size() + 8);
    Bytes moved = good;
    for (std::size_t at : {44u, 68u, 72u}) {
      const Bytes v = le32(*mw::get_u32le(moved, at) + shift);
      std::copy(v.begin(), v.end(), moved.begin() + at);
    }
    // The type-16 entry jumps 0x18 into moved, to its name directory.
    return cat({root, le32(16), le32(0x80000000 | (shift + 0x18)), moved});
  };
  // 65,533 junk entries plus one entry at each of the three levels make 65,536, the cap; one junk
  // entry more and the tree is not reached.
  EXPECT_EQ(print_of(tags_of(build_pe({.rsrc = behind(65533)})), "FileVersionNumber"), "1.2.3.4");
  EXPECT_EQ(print_of(tags_of(build_pe({.rsrc = behind(65534)})), "FileVersionNumber"), "<none>");

  // Zero, odd and short block lengths end or advance the walks.
  Bytes odd = version_info({}, "040904b0", {string_entry("A", "a"), Bytes{1, 0, 0, 0, 0, 0, 0, 0}, string_entry("B", "b")});
  EXPECT_EQ(print_of(tags_of(build_pe({.rsrc = resource_section(odd)})), "A"), "a");
  // A zero length ends the string walk: A is read, B after it is not.
  Bytes zero = version_info({}, "040904b0", {string_entry("A", "a"), Bytes(8, 0), string_entry("B", "b")});
  const auto zero_tags = tags_of(build_pe({.rsrc = resource_section(zero)}));
  EXPECT_EQ(print_of(zero_tags, "A"), "a");
  EXPECT_EQ(print_of(zero_tags, "B"), "<none>");
  Bytes no_root = version_info({}, "040904b0", kStrings);
  no_root[0] = 0, no_root[1] = 0;
  EXPECT_EQ(print_of(tags_of(build_pe({.rsrc = resource_section(no_root)})), "CompanyName"), "<none>");

  // A section table claiming 65,535 sections: it does not fit, the headers stand.
  const auto many = tags_of(build_pe({.sections = 0xFFFF, .rsrc = good}));
  EXPECT_EQ(print_of(many, "Subsystem"), "Windows command line");
  EXPECT_EQ(print_of(many, "FileVersionNumber"), "<none>");
}

TEST(Exe, Elf) {
  auto elf = [](std::uint8_t cls, std::uint8_t enc, Bytes type_machine) {
    // Magic, class, data encoding, ten zero bytes to the end of the 16-byte identifier, then type
    // and machine from byte 16.
    return cat({{0x7F, 'E', 'L', 'F', cls, enc}, Bytes(10, 0), type_machine});
  };
  const Bytes short_elf = elf(2, 1, le32(0));
  // 19 bytes end inside the machine field, which needs 20, and no tags appear at all.
  EXPECT_TRUE(tags_of(Bytes(short_elf.begin(), short_elf.begin() + 19)).empty());
  EXPECT_EQ(mwtest::pairs(tags_of(elf(2, 1, cat({le16(1), le16(62)})))),
            (Pairs{{"CPUType", "ELF 64-bit"}, {"CPUByteOrder", "Little-endian"}, {"ObjectFileType", "Relocatable"},
                   {"CPUArchitecture", "AMD64"}}));
  // Class and encoding 0 print "Unknown", and the fields are read big-endian: {0, 2} gives type 2,
  // Executable, and {0, 183} ARM64.
  EXPECT_EQ(mwtest::pairs(tags_of(elf(0, 0, {0, 2, 0, 183}))),
            (Pairs{{"CPUType", "ELF Unknown"}, {"CPUByteOrder", "Unknown"}, {"ObjectFileType", "Executable"},
                   {"CPUArchitecture", "ARM64"}}));
  EXPECT_EQ(mwtest::pairs(tags_of(elf(1, 2, {0, 9, 0, 99}))),
            (Pairs{{"CPUType", "ELF 32-bit"}, {"CPUByteOrder", "Big-endian"}, {"ObjectFileType", "Unknown"},
                   {"CPUArchitecture", "Unknown"}}));
}

Bytes macho64(std::uint32_t cpu, std::uint32_t subtype, std::uint32_t type, std::uint32_t flags) {
  // The 32-byte little-endian 64-bit header: magic, cpu, subtype, file type, two zero command
  // fields, flags and a reserved word.
  return cat({{0xCF, 0xFA, 0xED, 0xFE}, le32(cpu), le32(subtype), le32(type), le32(0), le32(0), le32(flags), le32(0)});
}

TEST(Exe, MachO) {
  const Bytes x86 = macho64(0x01000007, 3, 2, 0x200085);
  EXPECT_EQ(mwtest::pairs(tags_of(x86)),
            (Pairs{{"CPUArchitecture", "64 bit"}, {"CPUByteOrder", "Little endian"}, {"CPUType", "x86 64-bit"},
                   {"CPUSubtype", "i386 (all) 64-bit"}, {"ObjectFileType", "Demand paged executable"},
                   {"ObjectFlags", "No undefs, Dyld link, Two level, Random address"}}));
  // 27 bytes end one byte short of the flags, and only the two tags from the magic remain.
  EXPECT_EQ(mwtest::pairs(tags_of(Bytes(x86.begin(), x86.begin() + 27))),
            (Pairs{{"CPUArchitecture", "64 bit"}, {"CPUByteOrder", "Little endian"}}));

  struct Case {
    std::uint32_t cpu, subtype, type, flags;
    Pairs want;
  };
  // Skipping 2 drops the magic tags. A subtype with its high bit set adds " 64-bit"; unknown pairs
  // print as signed decimals, so 0x8000004D shows -2147483571; unknown flags print in hex, 0 as
  // "0x0".
  for (const Case& c : std::vector<Case>{
           {12, 0x80000002, 1, 0x400000,
            {{"CPUType", "ARM"}, {"CPUSubtype", "ARM A500 64-bit"}, {"ObjectFileType", "Relocatable object"},
             {"ObjectFlags", "0x400000"}}},
           {12, 77, 12, 0, {{"CPUType", "ARM"}, {"CPUSubtype", "Unknown (12 77)"}, {"ObjectFileType", "Unknown"},
                            {"ObjectFlags", "0x0"}}},
           {0x0100000C, 0x8000004D, 11, 2,
            {{"CPUType", "ARM 64-bit"}, {"CPUSubtype", "Unknown (16777228 -2147483571) 64-bit"},
             {"ObjectFileType", "x86_64 kexts"}, {"ObjectFlags", "Incrementa link"}}},
           {0xFFFFFFFF, 0, 6, 0x2000, {{"CPUType", "Any 64-bit"}, {"CPUSubtype", "Unknown (-1 0)"},
                                       {"ObjectFileType", "Dynamically bound shared library"},
                                       {"ObjectFlags", "Subsections via symbols"}}},
           {300, 1, 1, 0, {{"CPUType", "Unknown"}, {"CPUSubtype", "Unknown (300 1)"},
                           {"ObjectFileType", "Relocatable object"}, {"ObjectFlags", "0x0"}}},
       })
    EXPECT_EQ(mwtest::pairs(tags_of(macho64(c.cpu, c.subtype, c.type, c.flags)), 2), c.want) << c.cpu;

  // A big-endian 32-bit file.
  const Bytes ppc = cat({{0xFE, 0xED, 0xFA, 0xCE}, be32(18), be32(100), be32(2), be32(0), be32(0), be32(1), be32(0)});
  EXPECT_EQ(mwtest::pairs(tags_of(ppc)),
            (Pairs{{"CPUArchitecture", "32 bit"}, {"CPUByteOrder", "Big endian"}, {"CPUType", "PowerPC"},
                   {"CPUSubtype", "PowerPC 970"}, {"ObjectFileType", "Demand paged executable"},
                   {"ObjectFlags", "No undefs"}}));

  // Universal files.
  EXPECT_EQ(mwtest::pairs(tags_of({0xCA, 0xFE, 0xBA, 0xBE, 0, 0, 0})), (Pairs{{"ExeType", "Mach-O Universal Binary"}}));
  const auto fat = tags_of(cat({{0xCA, 0xFE, 0xBA, 0xBE}, be32(2)}));
  EXPECT_EQ(print_of(fat, "NumArchitectures"), "2");
  EXPECT_EQ(fat[1].description, "Architectures");
}

Bytes ar_member(std::string_view name, std::string_view time, std::string_view size, const Bytes& data) {
  // Fields are space-padded and cut to width: name 16, time 12, owner 6, group 6, mode 8, size 10,
  // then "`\n", 60 bytes; odd-length data gets one '\n' so the next header starts at an even
  // offset.
  auto field = [](std::string_view s, std::size_t w) { return cat({bytes(s.substr(0, w)), Bytes(w - std::min(w, s.size()), ' ')}); };
  Bytes m = cat({field(name, 16), field(time, 12), field("0", 6), field("0", 6), field("644", 8), field(size, 10),
                 bytes("`\n"), data});
  if (m.size() % 2) m.push_back('\n');
  return m;
}

Bytes ar_file(std::string_view name, std::string_view time, const Bytes& data) {
  return ar_member(name, time, std::to_string(data.size()), data);
}

TEST(Exe, ArArchives) {
  const Bytes sig = bytes("!<arch>\n");
  const Bytes obj = macho64(0x01000007, 3, 1, 0x2000);
  // An empty time gives no CreateDate, and non-object data adds nothing.
  EXPECT_TRUE(tags_of(cat({sig, ar_file("a.o/", "", bytes("xyz"))})).empty());
  // CreateDate comes from the first member's time; the object yields four CPU tags but no file
  // type or flags.
  EXPECT_EQ(mwtest::pairs(tags_of(cat({sig, ar_file("a.o/", "1000000000", bytes("xyz")), ar_file("b.o/", "5", obj)}))),
            (Pairs{{"CreateDate", "2001:09:09 01:46:40+00:00"}, {"CPUArchitecture", "64 bit"},
                   {"CPUByteOrder", "Little endian"}, {"CPUType", "x86 64-bit"}, {"CPUSubtype", "i386 (all) 64-bit"}}));

  // A BSD long name in front of the data; a negative time; a time with a "+".
  const auto bsd = tags_of(cat({sig, ar_member("#1/12", "-86400", std::to_string(12 + obj.size()),
                                               cat({bytes(std::string_view("f.o\0\0\0\0\0\0\0\0\0", 12)), obj}))}));
  EXPECT_EQ(mwtest::pairs(bsd, 0).front(), (std::pair<std::string, std::string>{"CreateDate", "1969:12:31 00:00:00+00:00"}));
  EXPECT_EQ(print_of(bsd, "CPUType"), "x86 64-bit");
  EXPECT_EQ(print_of(tags_of(cat({sig, ar_file("a", "+7", {})})), "CreateDate"), "1970:01:01 00:00:07+00:00");
  EXPECT_TRUE(tags_of(cat({sig, ar_file("a", "+-7", {})})).empty());

  // Eleven members, the Mach-O one last: only ten headers are walked.
  Bytes eleven = sig;
  for (int i = 0; i < 10; ++i) eleven = cat({eleven, ar_file("m.o/", "", bytes("data"))});
  // Only ten headers are walked, so the eleventh member's object is never seen; as the tenth
  // below, it yields four tags.
  EXPECT_TRUE(tags_of(cat({eleven, ar_file("x.o/", "", obj)})).empty());
  Bytes ten = sig;
  for (int i = 0; i < 9; ++i) ten = cat({ten, ar_file("m.o/", "", bytes("data"))});
  EXPECT_EQ(tags_of(cat({ten, ar_file("x.o/", "", obj)})).size(), 4u);

  // An unparsable size spans the header alone; a huge one ends the walk; a bad terminator stops.
  EXPECT_EQ(tags_of(cat({sig, ar_member("a", "", "12x", {}), ar_file("b", "", obj)})).size(), 4u);
  EXPECT_TRUE(tags_of(cat({sig, ar_member("a", "", "9999999999", {}), ar_file("b", "", obj)})).empty());
  Bytes broken = cat({sig, ar_file("a", "1", obj)});
  // Offset 8 skips the signature and 58 is the first terminator byte; the check fails before the
  // time is used, so not even CreateDate appears.
  broken[8 + 58] = '!';
  EXPECT_TRUE(tags_of(broken).empty());
}

// ---- Files from real toolchains ----

TEST(ExeReal, MingwPortableExecutables) {
  // Each architecture is linked twice from the same script: t_ files carry a time stamp, n_ files
  // use --no-insert-timestamp.
  if (!mwtest::run("which x86_64-w64-mingw32-windres i686-w64-mingw32-ld cpp"))
    GTEST_SKIP() << "binutils-mingw-w64 is missing";
  const mwtest::ToolDir t("exe");
  ASSERT_TRUE(mwtest::run(t.cd +
                          "printf '1 VERSIONINFO\\nFILEVERSION 1,2,3,4\\nPRODUCTVERSION 5,6,7,8\\nFILEFLAGSMASK 0x3f\\n"
                          "FILEFLAGS 0\\nFILEOS 0x40004\\nFILETYPE 1\\nBEGIN\\n BLOCK \"StringFileInfo\"\\n BEGIN\\n"
                          "  BLOCK \"040904b0\"\\n  BEGIN\\n   VALUE \"CompanyName\", \"Snap Test Co\"\\n"
                          "   VALUE \"OriginalFilename\", \"x.exe\"\\n  END\\n END\\nEND\\n' > v.rc && "
                          "printf '.globl start\\nstart:\\n ret\\n' > e.s && "
                          "for a in x86_64 i686; do $a-w64-mingw32-windres --preprocessor=cpp v.rc -O coff -o v_$a.o && "
                          "$a-w64-mingw32-as e.s -o e_$a.o && "
                          "$a-w64-mingw32-ld --subsystem console -e start -o t_$a.exe e_$a.o v_$a.o && "
                          "$a-w64-mingw32-ld --no-insert-timestamp --subsystem console -e start -o n_$a.exe e_$a.o v_$a.o; "
                          "done"));
  for (auto [arch, machine, type] : {std::tuple{"x86_64", "AMD AMD64", "PE32+"},
                                     std::tuple{"i686", "Intel 386 or later, and compatibles", "PE32"}}) {
    // The n_ files hold time 0, so TimeStamp is absent while the version values match the
    // synthetic tests.
    const auto d = mwtest::dump(t.dir / (std::string("n_") + arch + ".exe"));
    EXPECT_EQ(d.value("EXE\tEXE\tMachineType"), machine);
    EXPECT_EQ(d.value("EXE\tEXE\tPEType"), type);
    EXPECT_EQ(d.value("EXE\tEXE\tSubsystem"), "Windows command line");
    EXPECT_EQ(d.value("EXE\tEXE\tFileVersionNumber"), "1.2.3.4");
    EXPECT_EQ(d.value("EXE\tEXE\tProductVersionNumber"), "5.6.7.8");
    EXPECT_EQ(d.value("EXE\tEXE\tFileFlagsMask"), "0x003f");
    EXPECT_EQ(d.value("EXE\tEXE\tFileFlags"), "(none)");
    EXPECT_EQ(d.value("EXE\tEXE\tFileOS"), "Windows NT 32-bit");
    EXPECT_EQ(d.value("EXE\tEXE\tObjectFileType"), "Executable application");
    EXPECT_EQ(d.value("EXE\tEXE\tLanguageCode"), "English (U.S.)");
    EXPECT_EQ(d.value("EXE\tEXE\tCharacterSet"), "Unicode");
    EXPECT_EQ(d.value("EXE\tEXE\tCompanyName"), "Snap Test Co");
    EXPECT_EQ(d.value("EXE\tEXE\tOriginalFileName"), "x.exe");
    EXPECT_EQ(d.value("EXE\tEXE\tTimeStamp"), "<none>");

    const fs::path stamped = t.dir / (std::string("t_") + arch + ".exe");
    const Bytes raw = mwtest::read_file(stamped);
    // The header offset sits at byte 60, and the time stamp 8 bytes past it, after the signature,
    // machine and section count.
    const std::uint32_t time = *mw::get_u32le(raw, *mw::get_u32le(raw, 60) + 8);
    EXPECT_NE(time, 0u);
    EXPECT_EQ(mwtest::dump(stamped).value("EXE\tEXE\tTimeStamp"), mw::local_date::utc_datetime(time) + "+00:00");
  }
}

TEST(ExeReal, ElfMachOAndArchives) {
  if (!mwtest::run("which gcc clang ar llvm-ar") || !fs::exists("/usr/lib/llvm-14/bin/llvm-lipo"))
    GTEST_SKIP() << "gcc, clang or the LLVM tools are missing";
  const mwtest::ToolDir t("exe");
  // g.o is dated 1000000000 and "ar rcSU" keeps real times without a symbol index; llvm-ar builds
  // a Darwin-format archive around the x86_64 object.
  ASSERT_TRUE(mwtest::run(t.cd + "echo 'int f(void){return 1;}' > f.c && gcc -c f.c -o f.o && "
                                 "gcc -shared -fPIC f.c -o libf.so && "
                                 "clang -target x86_64-apple-macos11 -c f.c -o m64.o && "
                                 "clang -target arm64-apple-macos11 -c f.c -o a64.o && "
                                 "/usr/lib/llvm-14/bin/llvm-lipo -create m64.o a64.o -output fat.o && "
                                 "cp f.o g.o && touch -d @1000000000 g.o && ar rcSU libg.a g.o && "
                                 "llvm-ar rcs --format=darwin libm.a m64.o"));
  const auto o = mwtest::dump(t.dir / "f.o");
  EXPECT_EQ(o.value("EXE\tEXE\tCPUType"), "ELF 64-bit");
  EXPECT_EQ(o.value("EXE\tEXE\tCPUByteOrder"), "Little-endian");
  EXPECT_EQ(o.value("EXE\tEXE\tObjectFileType"), "Relocatable");
  EXPECT_EQ(o.value("EXE\tEXE\tCPUArchitecture"), "AMD64");
  EXPECT_EQ(mwtest::dump(t.dir / "libf.so").value("EXE\tEXE\tObjectFileType"), "Shared Object");

  for (auto [file, type, subtype] : {std::tuple{"m64.o", "x86 64-bit", "i386 (all) 64-bit"},
                                     std::tuple{"a64.o", "ARM 64-bit", "ARM (all) 64-bit"}}) {
    const auto m = mwtest::dump(t.dir / file);
    EXPECT_EQ(m.value("EXE\tEXE\tCPUArchitecture"), "64 bit");
    EXPECT_EQ(m.value("EXE\tEXE\tCPUByteOrder"), "Little endian");
    EXPECT_EQ(m.value("EXE\tEXE\tCPUType"), type);
    EXPECT_EQ(m.value("EXE\tEXE\tCPUSubtype"), subtype);
    EXPECT_EQ(m.value("EXE\tEXE\tObjectFileType"), "Relocatable object");
    EXPECT_EQ(m.value("EXE\tEXE\tObjectFlags"), "Subsections via symbols");
  }
  const auto fat = mwtest::dump(t.dir / "fat.o");
  EXPECT_EQ(fat.value("EXE\tEXE\tExeType"), "Mach-O Universal Binary");
  EXPECT_EQ(fat.value("EXE\tEXE\tNumArchitectures"), "2");

  // The archive's only member is g.o, so its date prints as 2001:09:09 01:46:40.
  EXPECT_EQ(mwtest::dump(t.dir / "libg.a").value("EXE\tEXE\tCreateDate"), "2001:09:09 01:46:40+00:00");
  const auto darwin = mwtest::dump(t.dir / "libm.a");
  EXPECT_NE(darwin.value("EXE\tEXE\tCreateDate"), "<none>");
  EXPECT_EQ(darwin.value("EXE\tEXE\tCPUType"), "x86 64-bit");
  EXPECT_EQ(darwin.value("EXE\tEXE\tCPUSubtype"), "i386 (all) 64-bit");
  EXPECT_EQ(darwin.value("EXE\tEXE\tObjectFileType"), "<none>");
  EXPECT_EQ(darwin.value("EXE\tEXE\tObjectFlags"), "<none>");
  // Exactly five EXE tags: CreateDate and the four CPU tags.
  EXPECT_EQ(darwin.count("EXE\tEXE\t"), 5u);

  // A Debian static library: deterministic archives store time 0.
  const fs::path libz = "/usr/lib/x86_64-linux-gnu/libz.a";
  if (fs::exists(libz)) EXPECT_EQ(mwtest::dump(libz).value("EXE\tEXE\tCreateDate"), "1970:01:01 00:00:00+00:00");
}

}  // namespace
