#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::torrent {

// A BitTorrent file: announce, name, size and file tags.
Result<std::vector<Tag>> read_torrent(std::span<const std::uint8_t> data);

// "1.5 MB", "1.0 kB", "999 bytes" (decimal units, one decimal).
std::string convert_file_size(std::int64_t size);

}  // namespace metaweft::formats::torrent
