#pragma once
// Ricoh RMETA records in APP5.

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The payload after "RMETA" NUL. Never fails.
std::vector<Tag> parse_ricoh_rmeta(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::jpeg
