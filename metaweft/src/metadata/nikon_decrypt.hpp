#pragma once
// The fixed values of the byte-substitution scheme newer Nikon cameras use on some maker-note
// records: two 256-byte tables and the start of an 8-bit counter.

#include <array>
#include <cstdint>

namespace metaweft::metadata::nikon_decrypt {

// Indexed by the low byte of the serial number.
extern const std::array<std::uint8_t, 256> kXlat0;
// Indexed by the XOR of the four bytes of the shutter count.
extern const std::array<std::uint8_t, 256> kXlat1;
inline constexpr std::uint8_t kCounterStart = 0x60;

}  // namespace metaweft::metadata::nikon_decrypt
