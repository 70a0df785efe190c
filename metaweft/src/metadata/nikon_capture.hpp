#pragma once
// Nikon Capture edit data (maker-note tag 0x0E01).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::nikon_capture {

std::vector<Tag> decode_nikon_capture(std::span<const std::uint8_t> bytes);

}  // namespace metaweft::metadata::nikon_capture
