#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::real_audio {

// A RealAudio file: audio and text tags.
Result<std::vector<Tag>> read_real_audio(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::real_audio
