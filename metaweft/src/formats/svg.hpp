#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::svg {

// An SVG file: root attributes and embedded RDF.
Result<std::vector<Tag>> read_svg(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::svg
