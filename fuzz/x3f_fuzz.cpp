// The Sigma X3F reader over arbitrary bytes: header layouts, section directory, properties and
// image sections.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/sigma_raw.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  metaweft::read_budget::start(size);
  (void)metaweft::formats::sigma_raw::read_x3f({data, size});
  return 0;
}
