#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::pfm {

// Windows printer font metrics when the data begins 00 01 or 00 02, else a Netpbm
// Portable Float Map.
Result<std::vector<Tag>> read_pfm(std::span<const std::uint8_t> data);

// A tag of group File / Font / Document.
Tag mktag_font(std::string name, std::string description, Value value);

// Rows of the header layout table.
std::size_t header_field_count();

}  // namespace metaweft::formats::pfm
