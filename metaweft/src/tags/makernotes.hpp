#pragma once
// Maker-note tag names, the tag constructors the vendor decoders share, checked integer reads
// and the print conversion of directory entries.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "metadata/makernotes.hpp"
#include "metaweft/tag.hpp"
#include "metaweft/value.hpp"

namespace metaweft::tags::makernotes {

using metadata::makernotes::Manufacturer;

// (name, description); ("Unknown", "Unknown MakerNote Tag") when no table knows the id.
std::pair<std::string, std::string> lookup(Manufacturer vendor, std::uint16_t tag_id);

// Rows of (key, name) of the generated per-vendor name lists. Empty for now: no source for
// their content is at hand, so lookup goes on to the further lists.
struct GeneratedNameRow {
  std::uint32_t key;
  const char* name;
};
std::span<const GeneratedNameRow> generated_names(Manufacturer vendor);

Tag mk_canon_str(std::string_view name, std::string text);
Tag mk_nikon_str(std::string_view name, std::string text);
Tag mk_pentax(std::string_view name, std::string text);
Tag mk_canon(std::string_view name, Value value);

// The number at pos in the given byte order; 0 when it does not fit in the bytes.
std::uint16_t read_u16(std::span<const std::uint8_t> bytes, std::uint64_t pos, bool big_endian);
std::uint32_t read_u32(std::span<const std::uint8_t> bytes, std::uint64_t pos, bool big_endian);

// Conversions coded here (Nikon, Sony); nothing for other vendors, tags and values.
std::optional<std::string> apply_mn_print_conv(Manufacturer vendor, std::uint16_t tag_id,
                                               const Value& value);
// The generated tables: by module and tag id, then by name; integers only.
std::optional<std::string> mn_print_conv_fallback(std::optional<std::string> coded,
                                                  Manufacturer vendor, const Value& value,
                                                  std::uint16_t tag_id, std::string_view name);
// The whole chain, ending in the value's default display.
std::string mn_print_value(Manufacturer vendor, std::uint16_t tag_id, std::string_view name,
                           const Value& value);

// Canon white-balance code to its name; empty when the code has none.
std::string_view canon_wb_name(std::uint16_t code);

}  // namespace metaweft::tags::makernotes
