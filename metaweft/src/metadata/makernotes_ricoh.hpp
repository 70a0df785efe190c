#pragma once
// Ricoh camera-info sub-directory (tag 0x2001).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::makernotes {

// `data` is the whole block the walker walks.
std::vector<Tag> decode_ricoh_subdir(std::span<const std::uint8_t> bytes,
                                     std::span<const std::uint8_t> data);

}  // namespace metaweft::metadata::makernotes
