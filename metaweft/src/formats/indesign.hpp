#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::indesign {

// An Adobe InDesign document: tags of its XMP packet.
Result<std::vector<Tag>> read_indesign(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::indesign
