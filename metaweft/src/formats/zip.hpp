#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::zip {

// A ZIP archive and the document properties of ZIP-based documents.
Result<std::vector<Tag>> read_zip(std::span<const std::uint8_t> data);

// An iWork package of the XML generation, walked through its local headers.
Result<std::vector<Tag>> read_iwork(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::zip
