#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::red {

// A RED R3D clip: header, camera, lens and reel tags.
Result<std::vector<Tag>> read_r3d(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::red
