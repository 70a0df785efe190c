#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::metadata::iptc {

struct IptcReader {
  // IPTC-IIM datasets into tags; makes no digest tag.
  static Result<std::vector<Tag>> read(std::span<const std::uint8_t> data);
};

}  // namespace metaweft::metadata::iptc
