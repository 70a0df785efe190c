#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::jxr {

// A JPEG XR / HD Photo file: TIFF-style tags.
Result<std::vector<Tag>> read_jxr(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::jxr
