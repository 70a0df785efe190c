#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::rtf {

// An RTF document: information-group and date tags.
Result<std::vector<Tag>> read_rtf(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::rtf
