#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::m2ts {

// An MPEG-2 transport stream; every packet is scanned only with extract_embedded.
Result<std::vector<Tag>> read_m2ts(std::span<const std::uint8_t> data, bool extract_embedded);

// MSB-first bits with H.264 Exp-Golomb codes; every read fails at the end of the data.
class M2tsBitReader {
 public:
  explicit M2tsBitReader(std::span<const std::uint8_t> data) : data_(data) {}
  std::optional<std::uint32_t> read_bit();
  std::optional<std::uint32_t> read_bits(unsigned n);  // n <= 32
  std::optional<std::uint32_t> read_ue();
  std::optional<std::int64_t> read_se();

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  unsigned bits_left_ = 0;
  std::uint8_t current_ = 0;
};

// The cropped picture size of an H.264 SPS NAL unit (header byte first, emulation bytes
// removed), when it lies within 160..4096 x 120..3072.
struct PictureSize {
  std::uint32_t width, height;
};
std::optional<PictureSize> parse_sps(std::span<const std::uint8_t> nal);

// One camera record of an AVCHD "MDPM" SEI message.
struct MdpmRecord {
  std::optional<std::string> date_time_original, aperture_setting, gain, image_stabilization, exposure_time,
      shutter_speed, make, recording_mode;
};
// `data` starts at the entry count after "MDPM".
std::optional<MdpmRecord> m2ts_parse_mdpm(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::m2ts
