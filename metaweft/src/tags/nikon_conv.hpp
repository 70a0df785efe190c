#pragma once
// Nikon value conversions.

#include <cstdint>
#include <string>

namespace metaweft::tags::nikon_conv {

// Names of the set flag bits 0..8 joined with ", "; "Single-Frame" when none is set.
std::string shooting_mode(std::uint64_t bits);

}  // namespace metaweft::tags::nikon_conv
