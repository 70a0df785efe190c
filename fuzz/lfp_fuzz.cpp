// The Lytro LFP reader over arbitrary bytes: section scan and the JSON walk.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/lytro.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  metaweft::read_budget::start(size);
  (void)metaweft::formats::lytro::read_lfp({data, size});
  return 0;
}
