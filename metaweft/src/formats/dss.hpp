#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::dss {

// A DSS or DS2 dictation file: make, model, time and duration tags.
Result<std::vector<Tag>> read_dss(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::dss
