#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::photo_cd {

// A Kodak Photo CD image pack ("PCD_IPI" at byte 2048).
Result<std::vector<Tag>> read_photo_cd(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::photo_cd
