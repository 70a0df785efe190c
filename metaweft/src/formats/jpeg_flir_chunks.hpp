#pragma once
// Gathers the chunks of APP1 "FLIR" segments into one block.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "metaweft/value.hpp"

namespace metaweft::formats::jpeg {

class FlirChunkTable {
 public:
  // One "FLIR" NUL payload of at least 8 bytes (index at 6, count - 1 at 7, data from 8).
  // Returns the joined data of all chunks when this one completes the set.
  std::optional<Bytes> add(std::span<const std::uint8_t> payload);

 private:
  std::vector<std::optional<Bytes>> slots_;
  unsigned expected_ = 0;
  unsigned received_ = 0;
  bool collecting_ = false;
};

}  // namespace metaweft::formats::jpeg
