/*
 * Returns no text tags for any input; both arguments are ignored.
 */
#include "text_stats.hpp"

namespace metaweft::text_stats {

std::vector<Tag> compute_text_tags(std::span<const std::uint8_t>, bool) { return {}; }

}  // namespace metaweft::text_stats
