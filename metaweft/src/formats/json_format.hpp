#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::json_format {

// A JSON document: keys flattened into tags.
Result<std::vector<Tag>> read_json(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::json_format
