// The PNG reader over arbitrary bytes: chunk walk, text chunks, compressed iTXt, eXIf and XMP.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/png.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  metaweft::read_budget::start(size);
  auto tags = metaweft::formats::png::read_png({data, size});
  (void)tags;
  return 0;
}
