// The Minolta MRW reader over arbitrary bytes: block directory, PRD/RIF/WBG tables, TTW's EXIF.
#include <cstddef>
#include <cstdint>

#include "formats/mrw.hpp"
#include "read_budget.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  metaweft::read_budget::start(size);
  (void)metaweft::formats::mrw::read_mrw({data, size});
  return 0;
}
