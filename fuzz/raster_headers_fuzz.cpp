// The small raster header readers over arbitrary bytes; the first byte picks the reader.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/bmp.hpp"
#include "formats/hdr.hpp"
#include "formats/ico.hpp"
#include "formats/openexr.hpp"
#include "formats/pcx.hpp"
#include "formats/pict.hpp"
#include "formats/ppm.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace f = metaweft::formats;
  // An empty input has no selector byte, and size - 1 would wrap around, so it is skipped.
  if (size == 0) return 0;
  // The budget is started with the whole input size, selector byte included, though the reader
  // only sees the rest.
  metaweft::read_budget::start(size);
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  // The first byte picks the reader: for example 10 % 7 = 3 picks PICT, and 6, 13, 20 and so on
  // fall to OpenEXR through default.
  switch (data[0] % 7) {
    case 0: (void)f::bmp::read_bmp(rest); break;
    case 1: (void)f::ico::read_ico(rest); break;
    case 2: (void)f::pcx::read_pcx(rest); break;
    case 3: (void)f::pict::read_pict(rest); break;
    case 4: (void)f::ppm::read_ppm(rest); break;
    case 5: (void)f::hdr::read_hdr(rest); break;
    default: (void)f::openexr::read_openexr(rest); break;
  }
  return 0;
}
