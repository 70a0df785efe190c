// The ASF, MXF and WTV readers over arbitrary bytes; the first byte picks the reader so one
// corpus serves all three.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/asf.hpp"
#include "formats/mxf.hpp"
#include "formats/wtv.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> d(data + 1, size - 1);
  metaweft::read_budget::start(d.size());
  using namespace metaweft::formats;
  switch (data[0] % 3) {
    case 0: (void)asf::read_asf(d); break;
    case 1: (void)mxf::read_mxf(d); break;
    default: (void)wtv::read_wtv(d); break;
  }
  return 0;
}
