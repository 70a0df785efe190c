/*
 * Declares the two Canon custom-function decoders, the 350D-family word array and the grouped
 * records; both take raw bytes, byte order and model name, and return no tags when their checks
 * fail.
 */
#pragma once
// Canon custom functions (tags 0x000F and 0x0099).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::makernotes {

std::vector<Tag> decode_canon_custom_functions(std::span<const std::uint8_t> bytes,
                                               bool big_endian, std::string_view model);
std::vector<Tag> decode_canon_custom_functions2(std::span<const std::uint8_t> bytes,
                                                bool big_endian, std::string_view model);

}  // namespace metaweft::metadata::makernotes
