// The Fujifilm RAF and Sony PMP readers over arbitrary bytes: headers, CFA records and the
// JPEG each file carries.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/raf.hpp"
#include "formats/sony_pmp.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  metaweft::read_budget::start(size);
  (void)metaweft::formats::raf::read_raf({data, size});
  metaweft::read_budget::start(size);
  (void)metaweft::formats::sony_pmp::read_sony_pmp({data, size});
  return 0;
}
