#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::capture_one {

// Decodes the five predefined XML entities in one left-to-right pass; nothing else.
std::string xml_unescape(std::string_view s);

// A Capture One EIP package (a ZIP archive): entry tags and the paths of its manifest.
Result<std::vector<Tag>> read_eip(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::capture_one
