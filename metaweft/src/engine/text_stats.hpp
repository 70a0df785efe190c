#pragma once
// Statistics that describe a plain-text or CSV file.

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::text_stats {

// Encoding, byte order mark, newlines and either line/word counts or CSV shape; never fails.
std::vector<Tag> compute_text_tags(std::span<const std::uint8_t> data, bool is_csv);

}  // namespace metaweft::text_stats
