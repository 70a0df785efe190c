#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::ram {

// A RealAudio metafile: URL tags.
Result<std::vector<Tag>> read_ram(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::ram
