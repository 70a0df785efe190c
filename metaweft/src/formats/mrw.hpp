#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::mrw {

// A Minolta MRW file: block tags and its embedded TIFF block.
Result<std::vector<Tag>> read_mrw(std::span<const std::uint8_t> data);

// Minolta's white-balance mode byte and colour-mode number as text.
std::string convert_wb_mode(std::uint8_t v);
std::string convert_minolta_color_mode(std::uint32_t v);

}  // namespace metaweft::formats::mrw
