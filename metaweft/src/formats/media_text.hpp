#pragma once
// Print texts shared by the audio and video readers.

#include <cstdint>
#include <string>

namespace metaweft::formats::media_text {

// Float to integer without undefined behaviour: NaN and negatives give 0, huge values the bound.
std::uint64_t saturate_u64(double x);

// "S.ss s" below a minute, "M:SS.ss" below an hour, else "H:MM:SS.ss". The seconds are rounded
// to hundredths before minutes and hours are split off, so 119.996 s prints "2:00.00".
std::string clock_duration(double seconds);

// "M:SS.ss", or "H:MM:SS.ss" from an hour on, rounded to hundredths first (119.996 s prints
// "2:00.00"); NaN and negative values print 0:00.00, huge ones saturate.
std::string minutes_duration(double seconds);

// "28.8 Mbps", "128 kbps", "999 bps": one decimal after rounding halves away from zero, dropped
// when it is 0.
std::string bitrate(double bits_per_second);

}  // namespace metaweft::formats::media_text
