#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::psd {

// A Photoshop PSD or PSB file: header, image-resource and layer tags.
Result<std::vector<Tag>> read_psd(std::span<const std::uint8_t> data);

// What earlier walks of one buffer (all to its end) learnt: block starts they passed without a
// tag, and whether a resource 1037 lies on the chain from there. A walk that reaches such a start
// stops: the rest of its chain is known to add nothing.
struct WalkMemo {
  std::vector<bool> passed, angle_after;
};

// Walks the Photoshop image-resource blocks in data[start, end) and appends their tags to `out`.
// Never fails. Leaves at most one "GlobalAngle" in `out`: the one of the last resource 1037.
void read_irb_resources(std::span<const std::uint8_t> data, std::uint64_t start, std::uint64_t end,
                        std::vector<Tag>& out, WalkMemo* memo = nullptr);

}  // namespace metaweft::formats::psd
