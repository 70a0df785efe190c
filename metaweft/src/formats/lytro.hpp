#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::lytro {

// A Lytro LFP light-field file: tags of its JSON sections.
Result<std::vector<Tag>> read_lfp(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::lytro
