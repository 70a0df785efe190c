#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::font {

// An Adobe Font Metrics text file.
Result<std::vector<Tag>> read_afm(std::span<const std::uint8_t> data);
// A Type 1 ASCII font.
Result<std::vector<Tag>> read_pfa(std::span<const std::uint8_t> data);
// A Type 1 binary font (segments introduced by 0x80).
Result<std::vector<Tag>> read_pfb(std::span<const std::uint8_t> data);
// A TrueType, OpenType, TrueType collection, WOFF or WOFF2 font.
Result<std::vector<Tag>> read_font(std::span<const std::uint8_t> data);

// The 'name' table tags of the sfnt font whose offset table is at `start`; table offsets count
// from the start of `file`. Never fails; stops quietly when the read's copy budget refuses.
void parse_otf_font(std::span<const std::uint8_t> file, std::uint64_t start, std::vector<Tag>& tags);

// The fonts and version resources of a Mac resource fork.
Result<Unit> read_dfont(std::span<const std::uint8_t> data, std::vector<Tag>& tags);

// Language ids of a format-1 name table's language-tag records (0x8000 + index).
using LanguageTags = std::unordered_map<std::uint16_t, std::string>;
// The language code of a name record; may be empty.
std::string get_font_language_code(std::uint16_t platform, std::uint16_t language, const LanguageTags& map);

// A tag of group Font / Font / Other.
Tag mk(std::string name, std::string description, Value value);

// Appends a text tag of `mk`, charged to the read's copy budget; false (nothing added) once
// the budget refuses.
bool add_text(std::vector<Tag>& tags, std::string_view name, std::string_view description, std::string text);

// Row counts of the module's constant tables.
struct SfntTableCounts {
  std::size_t name_ids, mac_languages, windows_languages;
};
SfntTableCounts sfnt_table_counts();
struct Type1TableCounts {
  std::size_t afm_keys, pfa_keys;
};
Type1TableCounts type1_table_counts();

}  // namespace metaweft::formats::font
