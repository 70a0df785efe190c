#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::torrent {

// A BitTorrent file: announce, name, size and file tags.
Result<std::vector<Tag>> read_torrent(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::torrent
