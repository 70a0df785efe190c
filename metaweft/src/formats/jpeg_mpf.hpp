#pragma once
// Multi-picture format index in APP2 ("MPF" NUL).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// `payload` starts with the identifier and lies at file offset `payload_pos` of `file` (the
// offsets of the index count from there; the large thumbnails are copied out of `file`).
// Never fails.
std::vector<Tag> parse_mpf(std::span<const std::uint8_t> payload,
                           std::span<const std::uint8_t> file, std::size_t payload_pos);

}  // namespace metaweft::formats::jpeg
