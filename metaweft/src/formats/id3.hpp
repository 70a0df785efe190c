#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::id3 {

// An MP3 file (also WavPack and DSF): ID3 tags and the first audio frame.
Result<std::vector<Tag>> read_mp3(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::id3
