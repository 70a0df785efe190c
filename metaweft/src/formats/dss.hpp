#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::dss {

// A DSS or DS2 dictation file: make, model, time and duration tags.
Result<std::vector<Tag>> read_dss(std::span<const std::uint8_t> data);

// A 12-character YYMMDDhhmmss field as "20YY:MM:DD hh:mm:ss"; nothing when it does not parse.
std::optional<std::string> parse_dss_time(const std::string& decoded);

}  // namespace metaweft::formats::dss
