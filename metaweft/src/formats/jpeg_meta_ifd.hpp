#pragma once
// TIFF-style "Meta" directory in APP3.

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The bytes after the 6-byte identifier. Never fails.
std::vector<Tag> parse_meta_ifd(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::jpeg
