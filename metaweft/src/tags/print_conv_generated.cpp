/*
 * Answers the generated value-name lookups without allocating. print_conv scans the module list
 * for the name and follows the key index to that module's tag. print_conv_by_name hashes the tag
 * name into its own index. Both hand the tag's rows to find_text, which indexes a run of codes
 * directly or binary-searches a sparse one.
 */
#include "tags/print_conv_generated.hpp"

#include <algorithm>

namespace metaweft::tags::print_conv_generated {
namespace {

std::optional<std::string_view> text_of(const ValueRow& row) {
  // An empty text would print the entry as nothing at all; the caller's next step does better.
  if (row.text == nullptr || row.text[0] == '\0') return std::nullopt;
  return std::string_view(row.text);
}

// Needs non-empty, strictly rising rows; then last minus first equal to size minus one means every
// code between them is present. Canon 0x0008 holds 0 to 3, so value 2 reads rows[2], and 7 gives
// an index past the end.
std::optional<std::string_view> find_text(std::span<const ValueRow> rows, std::uint64_t value) {
  const auto v = static_cast<std::int64_t>(value);
  const std::int64_t first = rows.front().value;
  const bool unbroken =
      static_cast<std::uint64_t>(rows.back().value) - static_cast<std::uint64_t>(first) ==
      rows.size() - 1;
  if (unbroken) {
    // Most maps are a run of codes: the value is its own index.
    if (v < first) return std::nullopt;
    const std::uint64_t at = value - static_cast<std::uint64_t>(first);
    return at < rows.size() ? text_of(rows[at]) : std::nullopt;
  }
  auto it = std::lower_bound(rows.begin(), rows.end(), v,
                             [](const ValueRow& r, std::int64_t x) { return r.value < x; });
  if (it == rows.end() || it->value != v) return std::nullopt;
  return text_of(*it);
}

}  // namespace

std::optional<std::string_view> print_conv(std::string_view module, std::uint16_t tag_id,
                                           std::uint64_t value) {
  const auto modules = module_entries();
  std::size_t pos = 0;
  // Sixteen short names: the length and first byte settle nearly every comparison.
  while (pos < modules.size() &&
         (modules[pos].name.size() != module.size() || modules[pos].name[0] != module[0] ||
          modules[pos].name != module))
    ++pos;
  if (pos == modules.size()) return std::nullopt;
  const ModuleEntry& m = modules[pos];

  const auto slots = key_slots();
  const auto keys = module_keys();
  // The index holds the keys of every module, so a slot counts only if its tag matches and it lies
  // in this module's key range. Tag 0x0001, for instance, exists for Canon, Casio and DJI.
  for (std::size_t i = key_slot(pos, tag_id), probes = 0; probes < slots.size();
       i = (i + 1) % slots.size(), ++probes) {
    const std::uint16_t k = slots[i];
    // Keys are only ever added, so an empty slot ends the chain.
    if (k == kEmptySlot) return std::nullopt;
    if (keys[k].tag_id == tag_id && k >= m.first_key && k - m.first_key < m.key_count)
      return find_text(module_rows().subspan(keys[k].first_row, keys[k].row_count), value);
  }
  return std::nullopt;
}

// Uses the same probing over the name index, accepting only an exact name match.
std::optional<std::string_view> print_conv_by_name(std::string_view tag_name,
                                                   std::uint64_t value) {
  const auto slots = name_slots();
  const auto names = name_entries();
  for (std::size_t i = name_slot(tag_name), probes = 0; probes < slots.size();
       i = (i + 1) % slots.size(), ++probes) {
    const std::uint16_t n = slots[i];
    if (n == kEmptySlot) return std::nullopt;
    if (names[n].name == tag_name)
      return find_text(name_rows().subspan(names[n].first_row, names[n].row_count), value);
  }
  return std::nullopt;
}

}  // namespace metaweft::tags::print_conv_generated
