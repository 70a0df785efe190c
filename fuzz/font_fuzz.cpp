// The font readers (sfnt, collections, resource forks, WOFF, AFM, PFA, PFB), the printer font
// metrics reader and the Palm/Mobipocket reader over arbitrary bytes. The first byte picks the
// reader so that one corpus serves them all.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/read_budget.hpp"
#include "formats/font.hpp"
#include "formats/palm.hpp"
#include "formats/pfm.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace mw = metaweft;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> d(data + 1, size - 1);
  mw::read_budget::start(d.size());
  switch (data[0] % 6) {
    case 0: (void)mw::formats::font::read_font(d); break;
    case 1: (void)mw::formats::font::read_afm(d); break;
    case 2: (void)mw::formats::font::read_pfa(d); break;
    case 3: (void)mw::formats::font::read_pfb(d); break;
    case 4: (void)mw::formats::pfm::read_pfm(d); break;
    default: (void)mw::formats::palm::read_palm(d); break;
  }
  return 0;
}
