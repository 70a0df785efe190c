// JPEG XR (HD Photo): a little-endian TIFF layout under its own identifier, read by the TIFF
// reader from a copy whose header says 42.
#include "formats/jxr.hpp"

#include "base/byte_reader.hpp"
#include "base/read_budget.hpp"
#include "formats/tiff.hpp"

namespace metaweft::formats::jxr {

Result<std::vector<Tag>> read_jxr(std::span<const std::uint8_t> data) {
  if (data.size() < 8 || !has_bytes_at(data, 0, "II\xBC")) return Error::invalid_data("not a JPEG XR file");
  if (data[3] > 1) return Error::invalid_data("JPEG XR version " + std::to_string(data[3]) + " not supported");
  if (!read_budget::charge(data.size())) return Error::invalid_data("JPEG XR file too large to read");
  Bytes copy(data.begin(), data.end());
  copy[2] = 0x2A;
  copy[3] = 0x00;
  return tiff::read_tiff(copy);
}

}  // namespace metaweft::formats::jxr
