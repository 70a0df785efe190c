/*
 * Decodes the Nikon shooting-mode flags: each set bit from 0 to 8 adds its name, joined with ", ",
 * and bits above 8 are ignored.
 */
#include "tags/nikon_conv.hpp"

namespace metaweft::tags::nikon_conv {

std::string shooting_mode(std::uint64_t bits) {
  static constexpr const char* kBits[] = {
      "Continuous",  "Delay",    "PC Control",               "Self-timer", "Exposure Bracketing",
      "Auto ISO",    "White-Balance Bracketing", "IR Control", "D-Lighting Bracketing"};
  std::string out;
  for (std::size_t i = 0; i < std::size(kBits); ++i) {
    if (!(bits & (std::uint64_t{1} << i))) continue;
    if (!out.empty()) out += ", ";
    out += kBits[i];
  }
  // Bits 0 and 4 (a value of 17) give "Continuous, Exposure Bracketing".
  return out.empty() ? std::string("Single-Frame") : out;
}

}  // namespace metaweft::tags::nikon_conv
