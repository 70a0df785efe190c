#pragma once

#include <optional>
#include <string>
#include <vector>

namespace metaweft {

// One queued write; an absent value deletes the tag.
struct NewValue {
  std::string tag;
  std::optional<std::string> group;
  std::optional<std::string> value;
  // A list value's items in order (value then holds them joined with ", "): list-capable
  // places take them one by one, never split again at commas. Empty for a plain value.
  std::vector<std::string> items = {};
  friend bool operator==(const NewValue&, const NewValue&) = default;
};

}  // namespace metaweft
