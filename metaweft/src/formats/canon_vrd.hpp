#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::canon_vrd {

// A Canon VRD recipe ("CANON OPTIONAL DATA" header).
Result<std::vector<Tag>> read_vrd(std::span<const std::uint8_t> data);
// A Canon DR4 recipe.
Result<std::vector<Tag>> read_dr4(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::canon_vrd
