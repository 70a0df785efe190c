#pragma once
// One metadata item and where it came from.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "metaweft/value.hpp"

namespace metaweft {
namespace tag {

struct TagGroup {
  std::string family0;
  std::string family1;
  std::string family2;
  friend bool operator==(const TagGroup&, const TagGroup&) = default;
};

struct TagId {
  // Text: normally the tag's name; Numeric: the entry number in its source structure.
  std::variant<std::string, std::uint16_t> v;

  static TagId text(std::string s) { return TagId{std::move(s)}; }
  static TagId numeric(std::uint16_t n) { return TagId{n}; }
  bool is_text() const { return v.index() == 0; }
  bool is_numeric() const { return v.index() == 1; }
  const std::string* as_text() const { return std::get_if<std::string>(&v); }
  const std::uint16_t* as_numeric() const { return std::get_if<std::uint16_t>(&v); }
  friend bool operator==(const TagId&, const TagId&) = default;
};

struct Tag {
  std::string name;
  std::string description;
  TagGroup group;
  std::string print_value;
  TagId id;
  Value raw_value;
  std::int32_t priority = 0;
  // Made from how the file is stored (container and stream headers, encoding fields), not from
  // what it holds: a copy of it into another file would be wrong there, so transfers skip it.
  bool describes_file = false;
  friend bool operator==(const Tag&, const Tag&) = default;
};

}  // namespace tag

using tag::Tag;
using tag::TagGroup;
using tag::TagId;

}  // namespace metaweft
