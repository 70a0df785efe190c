// QuickTime / ISO media files from hostile bytes: the atom walk with and without the
// sample-table collection.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/read_budget.hpp"
#include "formats/quicktime.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace metaweft;
  const std::span<const std::uint8_t> in(data, size);
  read_budget::start(size);
  (void)formats::quicktime::read_quicktime_with_ee(in, false);
  read_budget::start(size);
  (void)formats::quicktime::read_quicktime_with_ee(in, true);
  return 0;
}
