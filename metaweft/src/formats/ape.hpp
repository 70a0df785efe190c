#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::ape {

// A Monkey's Audio file: header and APE tag tags.
Result<std::vector<Tag>> read_ape(std::span<const std::uint8_t> data);
// A Musepack file: stream header, ID3 and APE tag tags.
Result<std::vector<Tag>> read_mpc(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::ape
