#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::mpeg {

// An MPEG-1/2 program or elementary stream: sequence and first audio header tags.
Result<std::vector<Tag>> read_mpeg(std::span<const std::uint8_t> data);

// The tags of the first valid MPEG audio frame header in `data`.
std::optional<std::vector<Tag>> find_mpeg_audio(std::span<const std::uint8_t> data);

// "128 kbps", "1.500 Mbps", "999 bps".
std::string format_bitrate(std::uint32_t bits_per_second);

}  // namespace metaweft::formats::mpeg
