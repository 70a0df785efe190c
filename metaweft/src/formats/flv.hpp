#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::flv {

// A Flash Video file: header, codec and on-metadata tags.
Result<std::vector<Tag>> read_flv(std::span<const std::uint8_t> data);

// "128 kbps", "1.23 Mbps": three significant digits below 100, the unit stops at Gbps.
std::string flv_convert_bitrate(double bits_per_second);
// "7.50 s" below 30 s, else "1:02:05" or "1d 1:01:01" from 25 hours on.
std::string flv_convert_duration(double seconds);
// Whole numbers as integers, others with at most 10 decimals ("29.97", "0.3333333333").
std::string flv_format_number(double v);

}  // namespace metaweft::formats::flv
