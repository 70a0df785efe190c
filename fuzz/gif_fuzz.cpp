// The GIF reader over arbitrary bytes: block walk, sub-block chains, ICC and XMP extensions.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/gif.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  metaweft::read_budget::start(size);
  auto tags = metaweft::formats::gif::read_gif({data, size});
  (void)tags;
  return 0;
}
