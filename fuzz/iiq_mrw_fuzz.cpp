// The Phase One IIQ and Minolta MRW readers over arbitrary bytes: IIQ's TIFF side, vendor
// directory and calibration block; MRW's block directory, PRD/RIF/WBG tables and TTW's EXIF.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/iiq.hpp"
#include "formats/mrw.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  metaweft::read_budget::start(size);
  (void)metaweft::formats::iiq::read_iiq({data, size});
  metaweft::read_budget::start(size);
  (void)metaweft::formats::mrw::read_mrw({data, size});
  return 0;
}
