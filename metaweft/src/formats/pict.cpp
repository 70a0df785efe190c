// Apple QuickDraw pictures: the frame and, for extended version 2, the resolution.

#include "formats/pict.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/byte_reader.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::pict {

namespace {

// Truncated toward zero, saturating at the 32-bit range (NaN gives 0).
std::int64_t saturate(double x, double lo, double hi) {
  // The value is clamped to [lo, hi] before truncation, so the cast cannot overflow. For example,
  // 3.0e10 becomes 2147483647 and -2.7 becomes -2.
  if (std::isnan(x)) return 0;
  return static_cast<std::int64_t>(std::trunc(std::clamp(x, lo, hi)));
}

}  // namespace

Result<std::vector<Tag>> read_pict(std::span<const std::uint8_t> d) {
  // Files from Mac applications may carry a 512-byte header of zeros.
  bool app_header = d.size() >= 523;
  for (std::size_t i = 0; app_header && i < 512; ++i) app_header = d[i] == 0;
  const std::size_t start = app_header ? 512 : 0;
  // Ten bytes from start hold the big-endian words at 2, 4, 6 and 8 that give the frame.
  if (d.size() < start + 10) return Error::invalid_data("not a PICT file");
  const auto u16 = [&](std::size_t off) { return *get_u16be(d, start + off); };
  // Differences wrap to 16 bits and are then read as signed. Left 0 and right 640 give 640; left
  // 10 and right 5 give -5.
  std::int32_t width = static_cast<std::int16_t>(std::uint16_t(u16(8) - u16(4)));
  std::int32_t height = static_cast<std::int16_t>(std::uint16_t(u16(6) - u16(2)));
  std::vector<Tag> tags;
  std::vector<Tag> resolution;
  // The two byte patterns at start+10 and start+16 mark the extended version 2 header. The 40-byte
  // check covers the resolution words read at 20 and 24.
  if (d.size() - start >= 40 && has_bytes_at(d, start + 10, std::string_view("\x00\x11\x02\xFF", 4)) &&
      has_bytes_at(d, start + 16, "\xFF\xFE")) {
    // Resolutions are signed 16.16 fixed point. If either is zero, the frame size is kept and the
    // resolution tags are skipped.
    const auto hres = static_cast<std::int32_t>(*get_u32be(d, start + 20));
    const auto vres = static_cast<std::int32_t>(*get_u32be(d, start + 24));
    if (hres != 0 && vres != 0) {
      const double h = hres / 65536.0, v = vres / 65536.0;
      constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
      // The frame is rescaled from 72 dpi, then 0.5 is added and the result truncated. A
      // resolution of 144 dpi (0x00900000) and width 100 give 200.5, so 200.
      width = static_cast<std::int32_t>(saturate(h * width / 72 + 0.5, lo, hi));
      height = static_cast<std::int32_t>(saturate(v * height / 72 + 0.5, lo, hi));
      // The resolution tags show only the truncated integer part, so 72.5 dpi shows as 72.
      resolution.push_back(misc::mktag("PICT", "XResolution", "X Resolution",
                                       Value::string(std::to_string(saturate(h, lo, hi)))));
      resolution.push_back(misc::mktag("PICT", "YResolution", "Y Resolution",
                                       Value::string(std::to_string(saturate(v, lo, hi)))));
    }
  }
  tags.push_back(misc::mktag("PICT", "ImageWidth", "Image Width", Value::i32(width)));
  tags.push_back(misc::mktag("PICT", "ImageHeight", "Image Height", Value::i32(height)));
  // The resolution tags are gathered separately so they always follow the width and height.
  for (Tag& t : resolution) tags.push_back(std::move(t));
  return tags;
}

}  // namespace metaweft::formats::pict
