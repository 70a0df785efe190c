#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::matroska {

// A Matroska or WebM file: segment information, track and tag tags.
Result<std::vector<Tag>> read_matroska(std::span<const std::uint8_t> data);

// An EBML element's ID (marker bits kept), data size and header length. An unknown size (all
// value bits set) is kUnknownSize; `size_width` is the stored width of the size.
inline constexpr std::uint64_t kUnknownSize = UINT64_MAX;
struct ElementHeader {
  std::uint32_t id;
  std::uint64_t size;
  std::uint32_t header_length;
  std::uint32_t size_width;
};
Result<ElementHeader> read_element_header(std::span<const std::uint8_t> data, std::uint64_t pos);

}  // namespace metaweft::formats::matroska
