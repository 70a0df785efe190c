// The RIFF reader over arbitrary bytes: WebP chunks, the AVI/WAVE walk, INFO lists and bext.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/riff.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  metaweft::read_budget::start(size);
  auto tags = metaweft::formats::riff::read_riff({data, size});
  (void)tags;
  return 0;
}
