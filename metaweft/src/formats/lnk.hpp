#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::lnk {

// A Windows shell link.
Result<std::vector<Tag>> read_lnk(std::span<const std::uint8_t> data);
// An Internet shortcut (INI text).
Result<std::vector<Tag>> read_url(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::lnk
