#pragma once
// Small tag lists for the composite tests.

#include <optional>
#include <string>
#include <vector>

#include "composite/common.hpp"
#include "metaweft/tag.hpp"

namespace comptest {

using metaweft::Tag;
using metaweft::Value;

inline Tag tag(std::string name, std::string print, Value raw, std::string f0 = "EXIF",
               std::string f1 = "IFD0") {
  Tag t;
  t.name = std::move(name);
  t.description = t.name;
  t.group = {std::move(f0), std::move(f1), "Other"};
  t.print_value = std::move(print);
  t.id = metaweft::TagId::text(t.name);
  t.raw_value = std::move(raw);
  return t;
}
// A tag whose raw value is its print text.
inline Tag text(std::string name, std::string print, std::string f0 = "EXIF", std::string f1 = "IFD0") {
  Value raw = Value::string(print);
  return tag(std::move(name), std::move(print), std::move(raw), std::move(f0), std::move(f1));
}
inline Tag u16(std::string name, std::uint16_t v) {
  return tag(std::move(name), std::to_string(v), Value::u16(v));
}
inline Tag f64(std::string name, double v) {
  return tag(std::move(name), Value::f64(v).to_display_string(), Value::f64(v));
}
inline Tag urat(std::string name, std::uint32_t n, std::uint32_t d) {
  Value v = Value::urational(n, d);
  return tag(std::move(name), v.to_display_string(), v);
}

// The composites of a list, without a city database.
inline std::vector<Tag> composites(const std::vector<Tag>& tags) {
  return metaweft::composite::compute_composite_tags_with(tags, [] {
    return static_cast<const metaweft::geolocation::GeolocationDb*>(nullptr);
  });
}

inline const Tag* find(const std::vector<Tag>& tags, const std::string& name) {
  for (const Tag& t : tags)
    if (t.name == name) return &t;
  return nullptr;
}

// The print value of the first composite of that name, or "<none>".
inline std::string value_of(const std::vector<Tag>& tags, const std::string& name) {
  const auto out = composites(tags);
  const Tag* t = find(out, name);
  return t ? t->print_value : "<none>";
}

}  // namespace comptest
