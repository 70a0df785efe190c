#pragma once
// Canon CIFF (CRW) reader.

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::canon_raw {

// A CIFF block ("II"/"MM", header length, "HEAP", directories) into tags.
Result<std::vector<Tag>> read_crw(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::canon_raw
