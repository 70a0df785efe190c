#pragma once
// Maker notes that are text, not directories: JVC "VER:" and Google "HDRP".

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::makernotes {

std::vector<Tag> decode_jvc_text(std::span<const std::uint8_t> note);
std::vector<Tag> decode_google_hdrp(std::span<const std::uint8_t> note);

}  // namespace metaweft::metadata::makernotes
