#pragma once
// Photoshop image resources ("8BIM" records) as JPEG files carry them in APP13.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

struct PhotoshopIrbs {
  // Data of the last IPTC resource (0x0404) met; a sub-span of the walked data.
  std::optional<std::span<const std::uint8_t>> iptc;
  std::vector<Tag> tags;
};

// Walks the resource records after "Photoshop 3.0" NUL. Never fails.
PhotoshopIrbs extract_photoshop_irbs(std::span<const std::uint8_t> data);

// The resource tags, then CurrentIPTCDigest and the IPTC record's tags when there is one.
std::vector<Tag> read_photoshop_block(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::jpeg
