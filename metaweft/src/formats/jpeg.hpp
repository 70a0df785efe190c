/*
 * Declares the JPEG metadata reader, which fails only on data lacking the FF D8 start.
 */
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

Result<std::vector<Tag>> read_jpeg(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::jpeg
