#pragma once
// Qualcomm camera attributes in APP7.

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The payload after the 27-byte identifier. Never fails.
std::vector<Tag> parse_qualcomm(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::jpeg
