#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::vcard {

// A vCard or iCalendar file: property tags.
Result<std::vector<Tag>> read_vcard(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::vcard
