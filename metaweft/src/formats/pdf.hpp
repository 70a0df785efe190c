#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::pdf {

// Inflate compressed streams while looking for metadata (set per read on the reading thread).
extern thread_local bool PROCESS_COMPRESSED;

Result<std::vector<Tag>> read_pdf(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::pdf
