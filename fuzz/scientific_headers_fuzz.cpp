// The DICOM, MRC (with its FEI extended header) and DPX readers; the first byte picks one.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/read_budget.hpp"
#include "formats/dicom.hpp"
#include "formats/dpx.hpp"
#include "formats/mrc.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace f = metaweft::formats;
  if (size == 0) return 0;
  metaweft::read_budget::start(size);
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: (void)f::dicom::read_dicom(rest); break;
    case 1: (void)f::mrc::read_mrc(rest); break;
    default: (void)f::dpx::read_dpx(rest); break;
  }
  return 0;
}
