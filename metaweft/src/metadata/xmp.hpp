#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::metadata::xmp {

struct XmpReader {
  // An XMP packet, sidecar or other XML document into tags.
  static Result<std::vector<Tag>> read(std::span<const std::uint8_t> data);
};

}  // namespace metaweft::metadata::xmp
