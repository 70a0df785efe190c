#pragma once
// Olympus sub-directories (0x2010 to 0x2050), the text record 0x0208 and the tags made after
// the walk.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::makernotes {

// The sub-directory at `offset` of `data`, under parent tag `parent_tag`.
std::vector<Tag> read_olympus_subdir(std::span<const std::uint8_t> data, std::uint64_t offset,
                                     bool big_endian, std::uint16_t parent_tag);
std::vector<Tag> decode_olympus_text_info(std::span<const std::uint8_t> bytes);
// After the walk: the preview image and extender-status tags, appended to `tags`.
void olympus_post_walk(std::span<const std::uint8_t> data, bool big_endian,
                       std::vector<Tag>& tags);

}  // namespace metaweft::metadata::makernotes
