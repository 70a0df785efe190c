#pragma once
// The MPEG audio bitrate and sample-rate tables (ISO/IEC 11172-3 and 13818-3), shared by the
// readers that decode audio frame headers. Each reader keeps its own header rules.

#include <cstdint>

namespace metaweft::formats::mpeg_audio {

// `version_bits` is the header's 2-bit version field (0 MPEG 2.5, 1 reserved, 2 MPEG 2,
// 3 MPEG 1), `layer` 1 to 3. Bits per second; 0 for free format, index 15 and bad arguments.
std::uint32_t bitrate(unsigned version_bits, unsigned layer, unsigned index);

// Hertz for sample-rate index 0 to 2; 0 for index 3, the reserved version and bad arguments.
std::uint32_t sample_rate(unsigned version_bits, unsigned index);

}  // namespace metaweft::formats::mpeg_audio
