#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::itc {

// An iTunes artwork (ITC) file: item tags.
Result<std::vector<Tag>> read_itc(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::itc
