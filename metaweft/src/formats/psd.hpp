#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::psd {

// A Photoshop PSD or PSB file: header, image-resource and layer tags.
Result<std::vector<Tag>> read_psd(std::span<const std::uint8_t> data);

// Walks the Photoshop image-resource blocks in data[start, end) and appends their tags to `out`.
// Never fails. Leaves at most one "GlobalAngle" in `out`: the one of the last resource 1037.
// With `walked`, the start of every block the walk reached is appended to it, in order.
void read_irb_resources(std::span<const std::uint8_t> data, std::uint64_t start, std::uint64_t end,
                        std::vector<Tag>& out, std::vector<std::uint64_t>* walked = nullptr);

}  // namespace metaweft::formats::psd
