/*
 * Builders for the Tag records that format readers return, plus a strict decimal parser. Every tag
 * built here gets the id TagId::text of its name. mktag fixes the group's third part to "Other",
 * derives the print text from the value and sets priority 0. make_tag takes group and print text
 * from the caller and does not set priority.
 */
#include "formats/misc.hpp"

#include <charconv>

namespace metaweft::formats::misc {

Tag mktag(const std::string& group, const std::string& name, const std::string& description,
          Value value) {
  Tag t;
  t.name = name;
  t.description = description;
  t.group = TagGroup{group, group, "Other"};
  // The print text must be taken before the value is moved into raw_value below.
  t.print_value = value.to_display_string();
  t.id = TagId::text(name);
  t.raw_value = std::move(value);
  t.priority = 0;
  return t;
}

Tag make_tag(TagGroup group, std::string name, std::string description, Value raw, std::string print) {
  Tag t;
  // The id is computed before `name` is moved into the tag; swapping these lines would build the
  // id from a moved-from string.
  t.id = TagId::text(name);
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = std::move(group);
  t.print_value = std::move(print);
  t.raw_value = std::move(raw);
  return t;
}

std::optional<std::uint32_t> parse_u32_decimal(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  std::uint32_t v = 0;
  // The digit check above already rejects signs and spaces, so from_chars fails here only on
  // overflow, e.g. "4294967296".
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

Tag warning_tag(std::string text) {
  Tag t;
  t.name = "Warning";
  t.description = "Warning";
  t.group = TagGroup{"Metaweft", "Metaweft", "Other"};
  t.id = TagId::text("Warning");
  t.print_value = text;
  t.raw_value = Value::string(std::move(text));
  return t;
}

}  // namespace metaweft::formats::misc
