// Canon CRW files and CIFF heaps from hostile bytes, alone and as a JPEG APP0 payload.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/read_budget.hpp"
#include "formats/canon_raw.hpp"
#include "formats/jpeg.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace metaweft;
  const std::span<const std::uint8_t> in(data, size);
  read_budget::start(size);
  (void)formats::canon_raw::read_crw(in);
  if (size + 2 <= 0xFFFF) {
    std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, std::uint8_t((size + 2) >> 8),
                                      std::uint8_t(size + 2)};
    jpeg.insert(jpeg.end(), in.begin(), in.end());
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    read_budget::start(jpeg.size());
    (void)formats::jpeg::read_jpeg(jpeg);
  }
  return 0;
}
