#pragma once
// MIE element streams as found in a JPEG trailer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// Walks one level of elements from `pos` (advanced; it may end past the stream), appending a
// text tag per data element. Groups are entered up to depth 8. Never fails.
void parse_mie_elements(std::span<const std::uint8_t> stream, std::size_t& pos,
                        std::vector<Tag>& out, unsigned depth);

}  // namespace metaweft::formats::jpeg
