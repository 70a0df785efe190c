#pragma once
// Value forms shared by the Microsoft property formats (TNEF's MAPI properties and the OLE
// property sets of compound files).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace metaweft::formats::ole {

// Little-endian floats at pos; the caller has checked that they fit.
float f32_le(std::span<const std::uint8_t> d, std::uint64_t pos);
double f64_le(std::span<const std::uint8_t> d, std::uint64_t pos);

// Shortest round-trip digits, positional.
std::string float_text(double x);
std::string float_text(float x);

// Whole Unix seconds of a day count since 1899-12-30, truncated toward zero; nothing when
// the seconds are not finite or do not fit a signed 64-bit number.
std::optional<std::int64_t> days_since_1899_seconds(double days);
// "YYYY:MM:DD hh:mm:ss" UTC of that, pre-1970 instants included.
std::optional<std::string> days_since_1899_text(double days);

// A FILETIME (100 ns since 1601) from 1970 on as UTC date and time; nothing before 1970.
std::optional<std::string> filetime_text(std::uint64_t ticks);

// A 16-byte class id as 8-4-4-4-12 upper-case hex (first three groups little-endian).
std::string class_id_text(std::span<const std::uint8_t> b);

}  // namespace metaweft::formats::ole
