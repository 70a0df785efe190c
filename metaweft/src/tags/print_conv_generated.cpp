#include "tags/print_conv_generated.hpp"

#include <algorithm>

namespace metaweft::tags::print_conv_generated {
namespace {

// The order of the entry tables: a length mismatch settles most comparisons without
// touching the bytes.
bool shorter_first_less(std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

template <class Entry>
const Entry* find_entry(std::span<const Entry> entries, std::string_view name) {
  auto it = std::lower_bound(entries.begin(), entries.end(), name,
                             [](const Entry& e, std::string_view n) {
                               return shorter_first_less(e.name, n);
                             });
  if (it == entries.end() || it->name != name) return nullptr;
  return &*it;
}

std::optional<std::string_view> find_text(std::span<const ValueRow> rows, std::uint64_t value) {
  const auto v = static_cast<std::int64_t>(value);
  auto it = std::lower_bound(rows.begin(), rows.end(), v,
                             [](const ValueRow& r, std::int64_t x) { return r.value < x; });
  // An empty text would print the entry as nothing at all; the caller's next step does better.
  if (it == rows.end() || it->value != v || it->text == nullptr || it->text[0] == '\0')
    return std::nullopt;
  return std::string_view(it->text);
}

}  // namespace

std::optional<std::string_view> print_conv(std::string_view module, std::uint16_t tag_id,
                                           std::uint64_t value) {
  const ModuleEntry* m = find_entry(module_entries(), module);
  if (m == nullptr) return std::nullopt;
  const auto keys = module_keys().subspan(m->first_key, m->key_count);
  auto k = std::lower_bound(keys.begin(), keys.end(), tag_id,
                            [](const ModuleKey& key, std::uint16_t id) { return key.tag_id < id; });
  if (k == keys.end() || k->tag_id != tag_id) return std::nullopt;
  return find_text(module_rows().subspan(k->first_row, k->row_count), value);
}

std::optional<std::string_view> print_conv_by_name(std::string_view tag_name,
                                                   std::uint64_t value) {
  const NameEntry* n = find_entry(name_entries(), tag_name);
  if (n == nullptr) return std::nullopt;
  return find_text(name_rows().subspan(n->first_row, n->row_count), value);
}

}  // namespace metaweft::tags::print_conv_generated
