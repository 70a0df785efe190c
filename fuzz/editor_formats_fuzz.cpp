// The editor and niche image readers (XCF, PSP, PGF, FLIF, BPG, WPG) over arbitrary bytes;
// the first byte picks the reader.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/bpg.hpp"
#include "formats/flif.hpp"
#include "formats/gimp.hpp"
#include "formats/pgf.hpp"
#include "formats/psp.hpp"
#include "formats/wpg.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace f = metaweft::formats;
  if (size == 0) return 0;
  metaweft::read_budget::start(size);
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  switch (data[0] % 6) {
    case 0: (void)f::gimp::read_xcf(rest); break;
    case 1: (void)f::psp::read_psp(rest); break;
    case 2: (void)f::pgf::read_pgf(rest); break;
    case 3: (void)f::flif::read_flif(rest); break;
    case 4: (void)f::bpg::read_bpg(rest); break;
    default: (void)f::wpg::read_wpg(rest); break;
  }
  return 0;
}
