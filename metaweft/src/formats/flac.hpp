#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::flac {

// A FLAC file: stream-information, comment and picture tags.
Result<std::vector<Tag>> read_flac(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::flac
