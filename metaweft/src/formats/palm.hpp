#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::palm {

// A Palm database or Mobipocket book: database and book header tags.
Result<std::vector<Tag>> read_palm(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::palm
