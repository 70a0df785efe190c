#pragma once
// Number and text forms the thermal-camera readers (FLIR FFF and FPF, InfiRay) share.

#include <cstdint>
#include <span>
#include <string>

namespace metaweft::formats::thermal {

// printf "%.*f" of the exact binary value; "NaN", "inf" and "-inf" for the non-finite ones.
std::string fixed(double x, int decimals);

// The field decoded whole (UTF-8 when valid, else Latin-1) less its trailing NULs only.
std::string field_text(std::span<const std::uint8_t> field);

// A little-endian IEEE single from its bit pattern.
float f32_from_bits(std::uint32_t bits);

}  // namespace metaweft::formats::thermal
