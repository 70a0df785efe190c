#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "metaweft/tag.hpp"

namespace metaweft::formats::misc {

// A tag of group (group, group, "Other"), id the name, print value the default text.
Tag mktag(const std::string& group, const std::string& name, const std::string& description,
          Value value);

// A tag whose id is its name.
Tag make_tag(TagGroup group, std::string name, std::string description, Value raw, std::string print);

// An unsigned 32-bit decimal: an optional "+", then digits only, no overflow.
std::optional<std::uint32_t> parse_u32_decimal(std::string_view s);

// The engine's own "Warning" tag (group Metaweft) carrying `text`.
Tag warning_tag(std::string text);

}  // namespace metaweft::formats::misc
