// The LIF reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/lif.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> d(data, size);
  // The single read gets a budget sized to the whole input.
  metaweft::read_budget::start(size);
  (void)metaweft::formats::lif::read_lif(d);
  return 0;
}
