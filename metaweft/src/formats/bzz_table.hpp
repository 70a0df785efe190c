#pragma once

#include <array>
#include <cstdint>

namespace metaweft::formats::bzz {

// One state of the ZP-coder: LPS probability, MPS adaptation threshold, next states.
struct ZpRow {
  std::uint16_t p;
  std::uint16_t m;
  std::uint8_t up;
  std::uint8_t dn;
};

extern const std::array<ZpRow, 256> kZpTable;

}  // namespace metaweft::formats::bzz
