// Whole TIFF-family files (classic, BigTIFF, RW2, GeoTIFF keys) and the MPF and JPS payloads.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/read_budget.hpp"
#include "formats/jpeg_jps.hpp"
#include "formats/jpeg_mpf.hpp"
#include "formats/tiff.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace metaweft;
  const std::span<const std::uint8_t> in(data, size);
  read_budget::start(size);
  (void)formats::tiff::read_tiff(in);
  read_budget::start(size);
  (void)formats::jpeg::parse_mpf(in, in, 0);
  (void)formats::jpeg::parse_jps(in);
  return 0;
}
