/*
 * Shared helpers for format readers. Tag builders fill the names, group, display text and a text
 * id derived from the name, and push_charged adds a tag only when the read budget can pay for it.
 * Around them sit lookups of names in code tables, strict decimal parsers, and a reader of
 * base-128 numbers stored most significant group first.
 */
#include "base/misc.hpp"

#include <charconv>

#include "base/read_budget.hpp"

namespace metaweft::formats::misc {

Tag mktag(const std::string& group, const std::string& name, const std::string& description,
          Value value) {
  Tag t;
  t.name = name;
  t.description = description;
  t.group = TagGroup{group, group, "Other"};
  // The display text is taken before the value is moved into raw_value.
  t.print_value = value.to_display_string();
  t.id = TagId::text(name);
  t.raw_value = std::move(value);
  t.priority = 0;
  return t;
}

Tag mktag(const std::string& group, const std::string& name, const std::string& description, Value value,
          const std::string& family2) {
  // Builds as the other overload does, then overrides only the family2 field.
  Tag t = mktag(group, name, description, std::move(value));
  t.group.family2 = family2;
  return t;
}

void append_ok(std::vector<Tag>& tags, Result<std::vector<Tag>> result) {
  if (!result.ok()) return;
  for (Tag& t : *result) tags.push_back(std::move(t));
}

void mark_describes_file(std::vector<Tag>& tags, std::size_t from) {
  for (std::size_t i = from; i < tags.size(); ++i) tags[i].describes_file = true;
}

bool push_charged(std::vector<Tag>& tags, Tag tag) {
  const std::uint64_t cost = read_budget::tag_cost(tag);
  // Returns false only when the tag's cost exceeds what remains, after recording the shortfall, so
  // callers can stop adding tags.
  if (cost > read_budget::tags_remaining()) {
    read_budget::note_tags_short();
    return false;
  }
  std::uint64_t bytes = 0;
  // Only Binary and Undefined payloads count toward the byte charge; any other value charges 0
  // bytes.
  if (const auto* b = tag.raw_value.get_if<Value::Binary>()) bytes = b->bytes.size();
  if (const auto* u = tag.raw_value.get_if<Value::Undefined>()) bytes = u->bytes.size();
  if (!read_budget::charge(bytes)) return true;
  (void)read_budget::charge_text(cost);
  tags.push_back(std::move(tag));
  return true;
}

std::optional<std::string_view> find_name(std::span<const CodeName> table, std::uint32_t code) {
  for (const CodeName& row : table)
    if (row.code == code) return row.name;
  return std::nullopt;
}

std::string bit_names(std::span<const CodeName> table, std::uint32_t value) {
  std::string out;
  for (const CodeName& row : table) {
    // Every row sharing a bit with the value is named, in table order; a row with code 0 never
    // matches. With rows 1 "A" and 4 "B", value 5 gives "A, B".
    if (!(value & row.code)) continue;
    if (!out.empty()) out += ", ";
    out += row.name;
  }
  return out;
}

std::string join_comma(std::span<const std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out += ", ";
    out += p;
  }
  return out;
}

Tag make_tag(TagGroup group, std::string name, std::string description, Value raw, std::string print) {
  Tag t;
  // The id is built from name before name is moved out.
  t.id = TagId::text(name);
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = std::move(group);
  t.print_value = std::move(print);
  t.raw_value = std::move(raw);
  return t;
}

namespace {
template <class T>
std::optional<T> parse_decimal(std::string_view s) {
  // One leading '+' and ASCII digits only, so "-1", " 1" and "" fail; a value past T's range makes
  // from_chars fail and yields nullopt.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  T v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}
}  // namespace

std::optional<std::uint32_t> parse_u32_decimal(std::string_view s) { return parse_decimal<std::uint32_t>(s); }
std::optional<std::uint64_t> parse_u64_decimal(std::string_view s) { return parse_decimal<std::uint64_t>(s); }

std::optional<std::int64_t> parse_i64_decimal(std::string_view s) {
  const bool plus = !s.empty() && s.front() == '+';
  if (plus) s.remove_prefix(1);
  // "+-5" is refused, while a plain "-5" parses as negative.
  if (s.empty() || (plus && s.front() == '-')) return std::nullopt;
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<Base128> read_base128(std::span<const std::uint8_t> d, std::uint64_t pos) {
  std::uint64_t v = 0;
  // Each byte adds its low 7 bits below the previous ones until a byte lacks the top bit, for at
  // most 9 bytes (63 bits). The bytes 0x81 0x00 give 128 with length 2; nine continued bytes give
  // nullopt.
  for (std::size_t i = 0; i < 9; ++i) {
    // Comparing i with the room left, rather than pos + i with the size, cannot overflow for a
    // huge pos.
    if (pos >= d.size() || i >= d.size() - pos) return std::nullopt;
    const std::uint8_t b = d[pos + i];
    v = (v << 7) | (b & 0x7F);
    if (!(b & 0x80)) return Base128{v, i + 1};
  }
  return std::nullopt;
}

Tag warning_tag(std::string text) {
  Tag t;
  t.name = "Warning";
  t.description = "Warning";
  t.group = TagGroup{"Metaweft", "Metaweft", "Other"};
  t.id = TagId::text("Warning");
  // The display text is copied before the string is moved into the raw value.
  t.print_value = text;
  t.raw_value = Value::string(std::move(text));
  return t;
}

}  // namespace metaweft::formats::misc
