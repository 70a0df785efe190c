#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace metaweft::formats::bzz {

// The first block of a BZZ stream (the compression of DjVu "ANTz" chunks), or nothing when
// the stream is malformed or the read's copy budget cannot pay for the block.
std::optional<std::vector<std::uint8_t>> decode(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::bzz
