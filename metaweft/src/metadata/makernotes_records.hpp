#pragma once
// Records the walker decodes for Minolta, Panasonic, Ricoh and Apple notes, and PrintIM.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::makernotes {

// Any vendor's 0x0E00 when it holds a PrintIM block.
std::vector<Tag> decode_printim(std::span<const std::uint8_t> bytes);
std::vector<Tag> decode_panasonic_record(std::span<const std::uint8_t> bytes, bool big_endian);
std::vector<Tag> decode_ricoh_image_info(std::span<const std::uint8_t> bytes, bool big_endian);
// Minolta 0x0001, 0x0003, 0x0018 and 0x0089.
std::vector<Tag> decode_minolta_record(std::uint16_t tag_id, std::span<const std::uint8_t> bytes,
                                       bool big_endian, std::string_view model);
// Apple 0x0003: the run-time property list.
std::vector<Tag> decode_apple_run_time(std::span<const std::uint8_t> bytes);

}  // namespace metaweft::metadata::makernotes
