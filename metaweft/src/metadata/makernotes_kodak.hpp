#pragma once
// The Kodak fixed-layout binary maker note.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::makernotes {

// `record`: the note without its 8-byte header.
std::vector<Tag> decode_kodak_binary(std::span<const std::uint8_t> record);

}  // namespace metaweft::metadata::makernotes
