// The Capture One EIP reader over arbitrary bytes: archive walk, manifest, raw image and the
// settings records.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/capture_one.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  metaweft::read_budget::start(size);
  (void)metaweft::formats::capture_one::read_eip({data, size});
  return 0;
}
