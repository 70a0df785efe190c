#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::font {

// An Adobe Font Metrics text file.
Result<std::vector<Tag>> read_afm(std::span<const std::uint8_t> data);
// A Type 1 ASCII font.
Result<std::vector<Tag>> read_pfa(std::span<const std::uint8_t> data);
// A Type 1 binary font (segments introduced by 0x80).
Result<std::vector<Tag>> read_pfb(std::span<const std::uint8_t> data);
// A TrueType, OpenType, TrueType collection, WOFF or WOFF2 font.
Result<std::vector<Tag>> read_font(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::font
