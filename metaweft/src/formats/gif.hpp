#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::gif {

// A GIF file: header, extension, comment, ICC and XMP tags.
Result<std::vector<Tag>> read_gif(std::span<const std::uint8_t> data);

// The offset just after the "?>" closing the last "?xpacket end=" in the buffer's final 512
// bytes; nothing when there is none.
std::optional<std::size_t> find_xpacket_end(std::span<const std::uint8_t> buf);

}  // namespace metaweft::formats::gif
