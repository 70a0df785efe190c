#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::quicktime {

// A QuickTime or ISO base media file; timed metadata of embedded tracks only with
// extract_embedded.
Result<std::vector<Tag>> read_quicktime_with_ee(std::span<const std::uint8_t> data,
                                                bool extract_embedded);

}  // namespace metaweft::formats::quicktime
