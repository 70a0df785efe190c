#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::tnef {

// A TNEF (winmail.dat) file: attribute and message-property tags.
Result<std::vector<Tag>> read_tnef(std::span<const std::uint8_t> data);

// Bytes up to the first NUL, as UTF-8 when valid else Latin-1, trimmed of white space.
std::string read_str(std::span<const std::uint8_t> bytes);

// Little-endian UTF-16 units cut at the first zero unit; unpaired surrogates become U+FFFD.
std::string read_utf16le(std::span<const std::uint8_t> bytes);

}  // namespace metaweft::formats::tnef
