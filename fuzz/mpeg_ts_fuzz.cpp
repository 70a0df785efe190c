// The MPEG-2 transport stream reader (with and without extract-embedded) and the MPEG
// program/elementary stream reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/m2ts.hpp"
#include "formats/mpeg.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace f = metaweft::formats;
  for (const bool ee : {false, true}) {
    metaweft::read_budget::start(size);
    (void)f::m2ts::read_m2ts({data, size}, ee);
  }
  metaweft::read_budget::start(size);
  (void)f::mpeg::read_mpeg({data, size});
  return 0;
}
