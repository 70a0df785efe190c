#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::psd {

// A Photoshop PSD or PSB file: header, image-resource and layer tags.
Result<std::vector<Tag>> read_psd(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::psd
