// The fixed-header raw readers over arbitrary bytes: Kyocera raw, Rawzor, Kodak Photo CD and
// RED R3D (header block and metadata directory).
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/kyocera_raw.hpp"
#include "formats/photo_cd.hpp"
#include "formats/rawzor.hpp"
#include "formats/red.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  metaweft::read_budget::start(size);
  (void)metaweft::formats::kyocera_raw::read_kyocera_raw({data, size});
  (void)metaweft::formats::rawzor::read_rawzor({data, size});
  (void)metaweft::formats::photo_cd::read_photo_cd({data, size});
  (void)metaweft::formats::red::read_r3d({data, size});
  return 0;
}
