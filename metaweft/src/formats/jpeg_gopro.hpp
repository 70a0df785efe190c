#pragma once
// GoPro GPMF records in APP6.

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The payload after "GoPro" NUL. Never fails.
std::vector<Tag> parse_gopro_gpmf(std::span<const std::uint8_t> data);

// One level of records; containers are read down to depth 8.
void parse_gpmf_records(std::span<const std::uint8_t> data, std::vector<Tag>& out, unsigned depth);

}  // namespace metaweft::formats::jpeg
