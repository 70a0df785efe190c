/*
 * Table lookups behind the mpeg_audio declarations. bitrate uses the MPEG 1 row for the layer when
 * the version field is 3, and otherwise one of two rows, one for layer 1 and one shared by layers
 * 2 and 3; the kbps entry times 1000 gives bits per second. sample_rate indexes kRates directly by
 * the raw version field, whose reserved row holds zeros.
 */
#include "formats/mpeg_audio.hpp"

namespace metaweft::formats::mpeg_audio {
namespace {

// kbps by index; MPEG 2.5 uses the MPEG 2 rows.
constexpr std::uint16_t kMpeg1[3][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
};
constexpr std::uint16_t kMpeg2[2][16] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
};
constexpr std::uint32_t kRates[4][3] = {
    {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

}  // namespace

std::uint32_t bitrate(unsigned version_bits, unsigned layer, unsigned index) {
  if (version_bits > 3 || version_bits == 1 || layer < 1 || layer > 3 || index > 15) return 0;
  // Version 2, layer 3, index 9 selects kMpeg2[1][9] = 80, returned as 80000.
  const std::uint16_t kbps = version_bits == 3 ? kMpeg1[layer - 1][index] : kMpeg2[layer == 1 ? 0 : 1][index];
  return std::uint32_t(kbps) * 1000;
}

std::uint32_t sample_rate(unsigned version_bits, unsigned index) {
  if (version_bits > 3 || index > 2) return 0;
  return kRates[version_bits][index];
}

}  // namespace metaweft::formats::mpeg_audio
