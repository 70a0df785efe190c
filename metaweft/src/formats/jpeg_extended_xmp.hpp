#pragma once
// Extended XMP: a packet too large for one APP1 segment, sent in pieces.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/value.hpp"

namespace metaweft::formats::jpeg {

struct ExtendedXmpPiece {
  std::string_view guid;  // the 32 characters naming the packet
  std::uint32_t offset;   // where this piece goes in the packet
  std::span<const std::uint8_t> data;
};

// One packet per GUID, in order of the GUID's first piece; each packet is its pieces sorted by
// offset (equal offsets in arrival order) and concatenated. Gaps and overlaps are not checked.
std::vector<Bytes> join_extended_xmp(std::span<const ExtendedXmpPiece> pieces);

}  // namespace metaweft::formats::jpeg
