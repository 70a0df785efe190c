#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::gzip {

// A date of seconds since 1970 in the machine's local time with that zone's offset at the
// instant, e.g. "2023:11:14 23:13:20+01:00".
std::string gzip_unix_to_datetime(std::int64_t unix_seconds);

// A GZIP file: member-header tags.
Result<std::vector<Tag>> read_gzip(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::gzip
