#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::tnef {

// A TNEF (winmail.dat) file: attribute and message-property tags.
Result<std::vector<Tag>> read_tnef(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::tnef
