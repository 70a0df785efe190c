// The JPEG reader over arbitrary bytes: the walk, every inline decoder and the trailer searches.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/jpeg.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  metaweft::read_budget::start(size);
  auto tags = metaweft::formats::jpeg::read_jpeg({data, size});
  (void)tags;
  return 0;
}
