#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::icc {

// A whole ICC profile: header and tag-table tags (group ICC_Profile). A profile embedded in an
// image tells how its pixels are coded, so its tags describe that file; a profile file's own
// tags (`embedded` false) are its content.
Result<std::vector<Tag>> read_icc(std::span<const std::uint8_t> data, bool embedded = true);
// As read_icc, nothing on failure.
std::vector<Tag> parse_icc_tags(std::span<const std::uint8_t> data);
// A tag of group ICC_Profile / ICC_Profile / Image, id the name, print value the value's text.
Tag mk(std::string name, std::string description, Value value);

}  // namespace metaweft::formats::icc
