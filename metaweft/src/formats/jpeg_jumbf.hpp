#pragma once
// JUMBF boxes in APP11 ("JP").

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The whole APP11 payload. Never fails.
std::vector<Tag> process_jumbf_app11(std::span<const std::uint8_t> payload);

}  // namespace metaweft::formats::jpeg
