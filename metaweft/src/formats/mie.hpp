#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::mie {

// A MIE container: element tags and those of its payloads.
Result<std::vector<Tag>> read_mie(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::mie
