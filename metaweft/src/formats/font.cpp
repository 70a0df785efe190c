// sfnt fonts (TrueType, OpenType, collections, Mac resource forks) read through their 'name'
// table; WOFF and WOFF2 only through their header.

#include "formats/font.hpp"

#include <array>
#include <cstdio>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::font {

namespace {

// kNameIds is indexed by the nameID read from a record.
struct NameId {
  std::string_view name, description;
};
// Indexed by nameID; an empty name is passed over (15).
constexpr std::array<NameId, 23> kNameIds = {{
    {"Copyright", "Copyright"},
    {"FontFamily", "Font Family"},
    {"FontSubfamily", "Font Subfamily"},
    {"FontSubfamilyID", "Unique ID"},
    {"FontName", "Font Name"},
    {"NameTableVersion", "Name Table Version"},
    {"PostScriptFontName", "PostScript Font Name"},
    {"Trademark", "Trademark"},
    {"Manufacturer", "Manufacturer"},
    {"Designer", "Designer"},
    {"Description", "Description"},
    {"VendorURL", "Vendor URL"},
    {"DesignerURL", "Designer URL"},
    {"License", "License"},
    {"LicenseInfoURL", "License Info URL"},
    {"", ""},
    {"PreferredFamily", "Preferred Family"},
    {"PreferredSubfamily", "Preferred Subfamily"},
    {"CompatibleFontName", "Compatible Font Name"},
    {"SampleText", "Sample Text"},
    {"PostScriptFontName", "PostScript Font Name"},
    {"WWSFamilyName", "WWS Family Name"},
    {"WWSSubfamilyName", "WWS Subfamily Name"},
}};

struct Language {
  std::uint16_t id;
  std::string_view code;
};

// Mac language ids. An id without an entry, such as 29, comes out as its decimal number.
constexpr Language kMacLanguages[] = {
    {0, "en"},     {1, "fr"},  {2, "de"},  {3, "it"},  {4, "nl-NL"}, {5, "sv"},     {6, "es"},  {7, "da"},
    {8, "pt"},     {9, "no"},  {10, "he"}, {11, "ja"}, {12, "ar"},   {13, "fi"},    {14, "el"}, {15, "is"},
    {16, "mt"},    {17, "tr"}, {18, "hr"}, {19, "zh-TW"}, {20, "ur"}, {21, "hi"},   {22, "th"}, {23, "ko"},
    {24, "lt"},    {25, "pl"}, {26, "hu"}, {27, "et"}, {28, "lv"},   {33, "zh-CN"},
};

// Sorted by id.
constexpr Language kWindowsLanguages[] = {
    {0x0401, "ar-SA"}, {0x0402, "bg"},    {0x0403, "ca"},    {0x0404, "zh-TW"}, {0x0405, "cs"},
    {0x0406, "da"},    {0x0407, "de-DE"}, {0x0408, "el"},    {0x0409, "en-US"}, {0x040A, "es-ES"},
    {0x040B, "fi"},    {0x040C, "fr-FR"}, {0x040D, "he"},    {0x040E, "hu"},    {0x040F, "is"},
    {0x0410, "it-IT"}, {0x0411, "ja"},    {0x0412, "ko"},    {0x0413, "nl-NL"}, {0x0414, "no-NO"},
    {0x0415, "pl"},    {0x0416, "pt-BR"}, {0x0417, "rm"},    {0x0418, "ro"},    {0x0419, "ru"},
    {0x041A, "hr"},    {0x041B, "sk"},    {0x041C, "sq"},    {0x041D, "sv-SE"}, {0x041E, "th"},
    {0x041F, "tr"},    {0x0420, "ur"},    {0x0421, "id"},    {0x0422, "uk"},    {0x0423, "be"},
    {0x0424, "sl"},    {0x0425, "et"},    {0x0426, "lv"},    {0x0427, "lt"},    {0x0429, "fa"},
    {0x042A, "vi"},    {0x042D, "eu"},    {0x042F, "mk"},    {0x0436, "af"},    {0x0438, "fo"},
    {0x0439, "hi"},    {0x043E, "ms-MY"}, {0x0441, "sw"},    {0x0445, "bn-IN"}, {0x0447, "gu"},
    {0x0449, "ta"},    {0x044A, "te"},    {0x044B, "kn"},    {0x044C, "ml"},    {0x044E, "mr"},
    {0x044F, "sa"},    {0x0450, "mn-MN"}, {0x0456, "gl"},    {0x045A, "syr"},   {0x0804, "zh-CN"},
    {0x0807, "de-CH"}, {0x0809, "en-GB"}, {0x080A, "es-MX"}, {0x080C, "fr-BE"}, {0x0810, "it-CH"},
    {0x0813, "nl-BE"}, {0x0814, "nn"},    {0x0816, "pt-PT"}, {0x0C01, "ar-EG"}, {0x0C04, "zh-HK"},
    {0x0C07, "de-AT"}, {0x0C09, "en-AU"}, {0x0C0A, "es-ES"}, {0x0C0C, "fr-CA"}, {0x1001, "ar-LY"},
    {0x1009, "en-CA"}, {0x100A, "es-GT"}, {0x100C, "fr-CH"}, {0x1401, "ar-DZ"}, {0x1409, "en-NZ"},
    {0x140A, "es-CR"}, {0x140C, "fr-LU"}, {0x1801, "ar-MA"}, {0x1809, "en-IE"}, {0x180A, "es-PA"},
    {0x180C, "fr-MC"}, {0x1C01, "ar-TN"}, {0x1C09, "en-ZA"}, {0x1C0A, "es-DO"}, {0x2001, "ar-OM"},
    {0x2009, "en-JM"}, {0x200A, "es-VE"}, {0x2401, "ar-YE"}, {0x2409, "en-CB"}, {0x240A, "es-CO"},
    {0x2801, "ar-SY"}, {0x2809, "en-BZ"}, {0x280A, "es-PE"}, {0x2C01, "ar-JO"}, {0x2C09, "en-TT"},
    {0x2C0A, "es-AR"}, {0x3001, "ar-LB"}, {0x3009, "en-ZW"}, {0x300A, "es-EC"}, {0x3401, "ar-KW"},
    {0x3409, "en-PH"}, {0x340A, "es-CL"}, {0x3801, "ar-AE"}, {0x380A, "es-UY"}, {0x3C01, "ar-BH"},
    {0x3C0A, "es-PY"}, {0x4001, "ar-QA"}, {0x400A, "es-BO"}, {0x440A, "es-SV"}, {0x480A, "es-HN"},
    {0x4C0A, "es-NI"}, {0x500A, "es-PR"},
};

// A linear first-match scan, so the result does not depend on the table being sorted.
const Language* find_language(std::span<const Language> table, std::uint16_t id) {
  for (const Language& l : table)
    if (l.id == id) return &l;
  return nullptr;
}

// Caps the members read from a collection. NumFonts still reports the stored count.
constexpr std::uint64_t kMaxCollectionMembers = 64;
// Per resource type of a fork: the collection limit applied to 'sfnt' and 'vers' references.
constexpr unsigned kMaxForkResources = 64;

// Each candidate is exactly four bytes long and is compared at `at`.
bool is_sfnt_version(ByteSpan d, std::uint64_t at) {
  for (std::string_view v : {std::string_view("\x00\x01\x00\x00", 4), std::string_view("OTTO"),
                             std::string_view("true"), std::string_view("typ1"),
                             std::string_view("\xA5\x6B\x62\x64"), std::string_view("\xA5\x6C\x73\x74")})
    if (has_bytes_at(d, at, v)) return true;
  return false;
}

// Language-tag records of a format-1 table; at most one entry per record that fits the table.
LanguageTags read_language_tags(ByteSpan table, std::uint16_t count, std::uint16_t storage) {
  LanguageTags map;
  // The tag count follows the 6-byte header and count 12-byte name records. The size check
  // requires the table to cover that count (12 * count + 8 bytes).
  const std::uint64_t at = 6 + 12ull * count;
  if (get_u16be(table, 0) != 1 || table.size() < 12ull * count + 8) return map;
  const std::uint16_t n = get_u16be(table, at).value_or(0);
  // Keys 0x8000 + index match the language ids that name records use to refer to these tags. Odd
  // lengths are skipped since the text is UTF-16BE. A refused charge keeps the entries read so
  // far.
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint64_t rec = at + 2 + 4ull * i;
    auto len = get_u16be(table, rec);
    auto off = get_u16be(table, rec + 2);
    if (!len || !off) break;
    if (*len % 2) continue;
    auto text = sub_span(table, std::uint64_t(storage) + *off, *len);
    if (!text) continue;
    std::string s = encoding::decode_utf16be(*text);
    if (!read_budget::charge_text(s.size())) break;
    map[std::uint16_t(0x8000 + i)] = std::move(s);
  }
  return map;
}

// `seen` holds the names the font already gave, from this table or an earlier one.
void read_name_table(ByteSpan table, std::vector<Tag>& tags, std::unordered_set<std::string>& seen) {
  // Needs at least 6 bytes; parse_otf_font only passes tables longer than 5.
  const std::uint16_t count = *get_u16be(table, 2);
  const std::uint16_t storage = *get_u16be(table, 4);
  const LanguageTags languages = read_language_tags(table, count, storage);
  for (std::uint32_t j = 0; j < count; ++j) {
    // Each 12-byte record holds platform, encoding, language, nameID, length, and an offset from
    // storage.
    const std::uint64_t rec = 6 + 12ull * j;
    if (!in_range(table.size(), rec, 12)) break;
    const std::uint16_t platform = *get_u16be(table, rec);
    const std::uint16_t language = *get_u16be(table, rec + 4);
    const std::uint16_t name_id = *get_u16be(table, rec + 6);
    auto bytes = sub_span(table, std::uint64_t(storage) + *get_u16be(table, rec + 10), *get_u16be(table, rec + 8));
    // Skips records whose text lies outside the table, nameIDs past 22, and nameID 15.
    if (!bytes || name_id >= kNameIds.size() || kNameIds[name_id].name.empty()) continue;
    // Platforms 0 and 3 are decoded as UTF-16BE; others as UTF-8 or Latin-1.
    std::string text = platform == 0 || platform == 3 ? encoding::decode_utf16be(*bytes)
                                                      : encoding::decode_utf8_or_latin1(*bytes);
    const std::string_view trimmed = encoding::trim_whitespace(text);
    if (trimmed.empty()) continue;
    std::string name(kNameIds[name_id].name);
    std::string description(kNameIds[name_id].description);
    const std::string lang = get_font_language_code(platform, language, languages);
    // Non-English codes become suffixes: platform 3 language 0x0407 gives "FontFamily-de-DE" and
    // "Font Family (de-DE)". Platform 0 is always "en" and gets none.
    if (!lang.empty() && lang != "en") {
      name += "-" + lang;
      description += " (" + lang + ")";
    }
    // The first text for a name wins across all name tables of this font.
    if (seen.contains(name)) continue;
    if (!read_budget::charge_text(name.size())) return;
    seen.insert(name);
    if (!add_text(tags, name, description, std::string(trimmed))) return;
  }
}

Result<std::vector<Tag>> read_woff(ByteSpan d) {
  if (d.size() < 44) return Error::invalid_data("file too small for WOFF");
  // Both formats keep the flavor at offset 4. Major and minor version sit at 20 for WOFF and 24
  // for WOFF2, both within the 44-byte minimum.
  const std::uint64_t at = has_bytes_at(d, 0, "wOF2") ? 24 : 20;
  char version[16];
  std::snprintf(version, sizeof version, "%u.%u", unsigned(*get_u16be(d, at)), unsigned(*get_u16be(d, at + 2)));
  std::vector<Tag> tags;
  // Both formats report FontFormat "WOFF".
  tags.push_back(mk("FontFormat", "Font Format", Value::string("WOFF")));
  tags.push_back(mk("FontFlavor", "Font Flavor", Value::string(has_bytes_at(d, 4, "OTTO") ? "OpenType/CFF" : "TrueType")));
  tags.push_back(mk("Version", "Version", Value::string(version)));
  return tags;
}

bool looks_like_fork(ByteSpan d) {
  if (d.size() < 16) return false;
  // A fork header holds four 32-bit fields: data offset, map offset, data length, map length. Both
  // regions must lie in the file, and the map must hold its 30-byte header.
  const std::uint64_t data_off = *get_u32be(d, 0), map_off = *get_u32be(d, 4);
  const std::uint64_t data_len = *get_u32be(d, 8), map_len = *get_u32be(d, 12);
  return data_off >= 16 && map_off >= 16 && in_range(d.size(), data_off, data_len) && map_len >= 30 &&
         in_range(d.size(), map_off, map_len);
}

// The long version string of a 'vers' resource.
void read_vers(ByteSpan res, std::vector<Tag>& tags) {
  if (res.size() <= 7) return;
  // Byte 6 is the length s of the short version string that starts at 7. The long string's length
  // byte is at 7 + s, with its text from 8 + s; s = 3 puts the length at 10.
  const std::uint64_t s = res[6];
  if (res.size() < s + 8) return;
  const std::uint64_t l = res[7 + s];
  if (l == 0 || res.size() < s + l + 8) return;
  add_text(tags, "ApplicationVersion", "Application Version", encoding::decode_utf8_or_latin1(res.subspan(8 + s, l)));
}

}  // namespace

// Every font tag goes into the Font group, with its display text taken from the value.
Tag mk(std::string name, std::string description, Value value) {
  std::string print = value.to_display_string();
  return misc::make_tag(TagGroup{"Font", "Font", "Other"}, std::move(name), std::move(description),
                        std::move(value), std::move(print));
}

bool add_text(std::vector<Tag>& tags, std::string_view name, std::string_view description, std::string text) {
  // Name and text count twice each. A refused charge adds nothing and returns false, which ends
  // the caller's table.
  if (!read_budget::charge_tag(2 * name.size() + description.size() + 2 * text.size())) return false;
  tags.push_back(mk(std::string(name), std::string(description), Value::string(std::move(text))));
  return true;
}

std::string get_font_language_code(std::uint16_t platform, std::uint16_t language, const LanguageTags& map) {
  // Tag-record entries from the map win. Platform 0 is always "en". Mac falls back to the number,
  // Windows to empty, so an unknown Windows id adds no suffix.
  if (auto it = map.find(language); it != map.end()) return it->second;
  if (platform == 0) return "en";
  if (platform == 1) {
    const Language* l = find_language(kMacLanguages, language);
    return l ? std::string(l->code) : std::to_string(language);
  }
  if (platform == 3) {
    const Language* l = find_language(kWindowsLanguages, language);
    return l ? std::string(l->code) : std::string();
  }
  return {};
}

void parse_otf_font(ByteSpan file, std::uint64_t start, std::vector<Tag>& tags) {
  // The table count is at +4 and 16-byte records follow from +12, each holding tag, checksum,
  // offset at +8 and length at +12.
  if (!in_range(file.size(), start, 12) || !is_sfnt_version(file, start)) return;
  const std::uint16_t tables = *get_u16be(file, start + 4);
  // Table counts outside 1..256 give nothing.
  if (tables < 1 || tables > 256) return;
  std::unordered_set<std::string> seen;
  for (std::uint32_t i = 0; i < tables; ++i) {
    const std::uint64_t rec = start + 12 + 16ull * i;
    if (!in_range(file.size(), rec, 16)) return;
    if (!has_bytes_at(file, rec, "name")) continue;
    const std::uint32_t length = *get_u32be(file, rec + 12);
    // Table offsets count from the start of file, not from start.
    auto table = sub_span(file, *get_u32be(file, rec + 8), length);
    // Every name table longer than 5 bytes is read, all sharing one seen set.
    if (table && length > 5) read_name_table(*table, tags, seen);
  }
}

Result<Unit> read_dfont(ByteSpan d, std::vector<Tag>& tags) {
  if (d.size() < 30) return Error::invalid_data("dfont too small");
  const std::uint64_t data_off = *get_u32be(d, 0), map_off = *get_u32be(d, 4);
  const std::uint64_t map_len = *get_u32be(d, 12);
  if (map_len < 30 || !in_range(d.size(), map_off, map_len)) return Error::invalid_data("invalid dfont map");
  const ByteSpan map = d.subspan(map_off, map_len);
  // The map holds the type-list offset at 24, the name-list offset at 26 and the type count minus
  // one at 28, all relative to the map.
  const std::uint64_t type_list = *get_u16be(map, 24);
  if (type_list <= 27 || *get_u16be(map, 26) < 30) return Error::invalid_data("bad offsets");
  // The count plus one is computed in 16 bits, so a stored 0xFFFF yields 0 types.
  const std::uint32_t types = std::uint16_t(*get_u16be(map, 28) + 1);
  // A forged map may point many type entries at one reference list: each list is walked once
  // per type, and each type reads a bounded number of resources.
  std::unordered_set<std::uint64_t> walked;
  unsigned sfnt_read = 0, vers_read = 0;
  for (std::uint32_t i = 0; i < types; ++i) {
    // Type entries are 8 bytes long after the 2-byte count: type code, reference count minus one,
    // and the reference list's offset from the type list.
    const std::uint64_t entry = type_list + 2 + 8ull * i;
    if (!in_range(map.size(), entry, 8)) break;
    const bool sfnt = has_bytes_at(map, entry, "sfnt");
    if (!sfnt && !has_bytes_at(map, entry, "vers")) continue;
    const std::uint32_t refs = std::uint32_t(*get_u16be(map, entry + 4)) + 1;
    const std::uint64_t list = type_list + *get_u16be(map, entry + 6);
    // The key pairs the list offset with the type, so one list can be walked once as 'sfnt' and
    // once as 'vers'.
    if (!walked.insert(list << 1 | (sfnt ? 1 : 0)).second) continue;
    unsigned& read = sfnt ? sfnt_read : vers_read;
    // Each type has one counter shared by all its lists, so at most kMaxForkResources resources of
    // that type are read.
    for (std::uint32_t r = 0; r < refs && read < kMaxForkResources; ++r) {
      const std::uint64_t ref = list + 12ull * r;
      if (!in_range(map.size(), ref, 12)) break;
      ++read;
      // Reference entries are 12 bytes long, and bytes 5..7 hold a 24-bit offset into the data
      // area. Each resource there starts with a 32-bit length.
      const std::uint64_t pos = data_off + (std::uint64_t(map[ref + 5]) << 16 | std::uint64_t(map[ref + 6]) << 8 | map[ref + 7]);
      auto length = get_u32be(d, pos);
      if (!length) continue;
      auto res = sub_span(d, pos + 4, *length);
      if (!res) continue;
      // sfnt resources are parsed with table offsets relative to the resource.
      if (sfnt)
        parse_otf_font(*res, 0, tags);
      else
        read_vers(*res, tags);
    }
  }
  return Unit{};
}

Result<std::vector<Tag>> read_font(ByteSpan d) {
  if (d.size() < 12) return Error::invalid_data("file too small for font");
  // Dispatch order is WOFF or WOFF2 by header only, then a 'ttcf' collection, then a resource
  // fork, then a single sfnt at offset 0.
  if (has_bytes_at(d, 0, "wOFF") || has_bytes_at(d, 0, "wOF2")) return read_woff(d);
  std::vector<Tag> tags;
  if (has_bytes_at(d, 0, "ttcf")) {
    // The member count is at 8, and 32-bit member offsets follow from 12.
    const std::uint32_t fonts = *get_u32be(d, 8);
    tags.push_back(mk("NumFonts", "Num Fonts", Value::u32(fonts)));
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(fonts, kMaxCollectionMembers); ++i) {
      auto offset = get_u32be(d, 12 + 4 * i);
      if (!offset) break;
      if (in_range(d.size(), *offset, 12)) parse_otf_font(d, *offset, tags);
    }
    return tags;
  }
  if (looks_like_fork(d)) {
    // A fork that fails, or gives no tags, is reread as a plain sfnt, and any partial tags are
    // discarded.
    if (read_dfont(d, tags).ok() && !tags.empty()) return tags;
    tags.clear();
  }
  parse_otf_font(d, 0, tags);
  return tags;
}

SfntTableCounts sfnt_table_counts() {
  // The sizes of the name, Mac language and Windows language tables.
  return {kNameIds.size(), std::size(kMacLanguages), std::size(kWindowsLanguages)};
}

}  // namespace metaweft::formats::font
