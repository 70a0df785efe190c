// The fixed-layout media readers (DV, MOI, AAC ADTS, DSS, Audible, ITC) over arbitrary bytes; the
// first byte picks the reader so one corpus serves all six.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/aac.hpp"
#include "formats/audible.hpp"
#include "formats/dss.hpp"
#include "formats/dv.hpp"
#include "formats/itc.hpp"
#include "formats/moi.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> d(data + 1, size - 1);
  metaweft::read_budget::start(d.size());
  using namespace metaweft::formats;
  switch (data[0] % 6) {
    case 0: (void)dv::read_dv(d, d.size()); break;
    case 1: (void)moi::read_moi(d); break;
    case 2: (void)aac::read_aac(d); break;
    case 3: (void)dss::read_dss(d); break;
    case 4: (void)audible::read_audible(d); break;
    default: (void)itc::read_itc(d); break;
  }
  return 0;
}
