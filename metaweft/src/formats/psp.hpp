#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::psp {

// A Paint Shop Pro image: header and block tags.
Result<std::vector<Tag>> read_psp(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::psp
