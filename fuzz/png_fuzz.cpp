// The PNG reader over arbitrary bytes: chunk walk, text chunks, compressed iTXt, eXIf and XMP.
#include <cstddef>
#include <cstdint>

#include "formats/png.hpp"
#include "read_budget.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  metaweft::read_budget::start(size);
  auto tags = metaweft::formats::png::read_png({data, size});
  (void)tags;
  return 0;
}
