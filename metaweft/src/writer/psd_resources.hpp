#pragma once
// Photoshop image resources as a writer sees them: parsed into whole records, written back
// byte for byte.

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/value.hpp"

namespace metaweft::writer::psd_resources {

struct Resource {
  std::uint16_t id = 0;
  Bytes raw;   // the whole record: signature, id, padded name, size, padded data
  std::size_t data_offset = 0;  // where the data starts inside raw
  std::uint32_t data_size = 0;
};

// A stream of resources; a damaged stream is InvalidData. Trailing zero bytes are padding.
Result<std::vector<Resource>> parse(std::span<const std::uint8_t> data);
// A "8BIM" resource with an empty name.
Resource make(std::uint16_t id, std::span<const std::uint8_t> data);

}  // namespace metaweft::writer::psd_resources
