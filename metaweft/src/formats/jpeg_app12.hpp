#pragma once
// APP12: Ducky records and the PictureInfo text block.

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The bytes after "Ducky". Never fails.
std::vector<Tag> process_ducky(std::span<const std::uint8_t> data);
// The whole APP12 payload. Never fails.
std::vector<Tag> process_app12_picture_info(std::span<const std::uint8_t> payload);

}  // namespace metaweft::formats::jpeg
