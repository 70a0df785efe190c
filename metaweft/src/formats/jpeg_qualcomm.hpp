#pragma once
// Qualcomm camera attributes in APP7.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The payload after the 27-byte identifier. Never fails.
std::vector<Tag> parse_qualcomm(std::span<const std::uint8_t> data);
// The tag name an attribute name gives; empty when nothing of it is kept.
std::string qualcomm_tag_name(std::string_view attribute);

}  // namespace metaweft::formats::jpeg
