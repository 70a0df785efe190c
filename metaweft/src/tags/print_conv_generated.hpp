#pragma once
// Generated value-name tables: by (module, tag id) and by tag name.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace metaweft::tags::print_conv_generated {

// `value` carries the 64 bits of a signed code: callers pass unsigned field values widened
// without sign, and the few negative codes of the tables match only their two's-complement
// pattern (-1 as 0xFFFF'FFFF'FFFF'FFFF), never a 32-bit one. Names compare byte for byte.
// The text lives as long as the program; a lookup allocates nothing and keeps no state.
std::optional<std::string_view> print_conv(std::string_view module, std::uint16_t tag_id,
                                           std::uint64_t value);
std::optional<std::string_view> print_conv_by_name(std::string_view tag_name,
                                                   std::uint64_t value);

// The raw tables, for the lookups and for checks of the data itself.
struct ValueRow {
  std::int64_t value;
  const char* text;  // nullptr: the value has a row but no wording yet (answers absent)
};
struct ModuleKey {
  std::uint16_t tag_id;
  std::uint16_t row_count;
  std::uint32_t first_row;  // into module_rows()
};
struct ModuleEntry {
  std::string_view name;
  std::uint32_t first_key;  // into module_keys(); the module's keys have rising tag ids
  std::uint32_t key_count;
};
struct NameEntry {
  std::string_view name;
  std::uint32_t first_row;  // into name_rows()
  std::uint32_t row_count;
};

// Entries are ordered by name length, then bytes; rows of one key or name by rising value.
std::span<const ModuleEntry> module_entries();
std::span<const ModuleKey> module_keys();
std::span<const ValueRow> module_rows();
std::span<const NameEntry> name_entries();
std::span<const ValueRow> name_rows();

// Open-addressing indexes, built when the data compiles: a slot holds an index into
// name_entries() (or module_keys()) or kEmptySlot; probing goes on to the next slot.
inline constexpr std::size_t kIndexSlots = 4096;
inline constexpr std::uint16_t kEmptySlot = 0xFFFF;
constexpr std::size_t name_slot(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h & (kIndexSlots - 1);
}
constexpr std::size_t key_slot(std::size_t module_pos, std::uint16_t tag_id) {
  const auto k = static_cast<std::uint32_t>((module_pos << 16) | tag_id);
  return (k * 2654435761u) >> 20;  // top 12 bits of a multiplicative hash
}
static_assert(kIndexSlots == (1u << 12));
std::span<const std::uint16_t> name_slots();
std::span<const std::uint16_t> key_slots();  // module_pos: position in module_entries()

}  // namespace metaweft::tags::print_conv_generated
