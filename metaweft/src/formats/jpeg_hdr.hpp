#pragma once
// JPEG-HDR header in APP11 ("HDR_RI ").

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The whole APP11 payload, identifier included. Never fails.
std::vector<Tag> process_jpeg_hdr(std::span<const std::uint8_t> payload);

}  // namespace metaweft::formats::jpeg
