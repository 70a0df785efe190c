#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::rar {

// A RAR 4 or 5 archive: archive and file tags.
Result<std::vector<Tag>> read_rar(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::rar
