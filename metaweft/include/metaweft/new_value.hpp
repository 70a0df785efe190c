#pragma once

#include <optional>
#include <string>

namespace metaweft {

// One queued write; an absent value deletes the tag.
struct NewValue {
  std::string tag;
  std::optional<std::string> group;
  std::optional<std::string> value;
  friend bool operator==(const NewValue&, const NewValue&) = default;
};

}  // namespace metaweft
