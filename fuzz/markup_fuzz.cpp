// The SVG, HTML, vCard/iCalendar and RTF readers over arbitrary bytes; every text they hand
// out must be valid UTF-8. The first byte picks the reader so that one corpus serves them all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/encoding.hpp"
#include "base/read_budget.hpp"
#include "formats/html.hpp"
#include "formats/rtf.hpp"
#include "formats/svg.hpp"
#include "formats/vcard.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace mw = metaweft;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> d(data + 1, size - 1);
  mw::read_budget::start(d.size());
  mw::Result<std::vector<mw::Tag>> r = [&] {
    switch (data[0] % 4) {
      case 0: return mw::formats::svg::read_svg(d);
      case 1: return mw::formats::html::read_html(d);
      case 2: return mw::formats::vcard::read_vcard(d);
      default: return mw::formats::rtf::read_rtf(d);
    }
  }();
  if (r)
    for (const mw::Tag& t : *r)
      if (!mw::encoding::is_valid_utf8(t.name) || !mw::encoding::is_valid_utf8(t.print_value)) std::abort();
  return 0;
}
