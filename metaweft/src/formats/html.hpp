#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::html {

// An HTML document: title, meta-element and embedded XMP tags.
Result<std::vector<Tag>> read_html(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::html
