// Photoshop resources over arbitrary bytes: the PSD/PSB reader (then the writer, whose output
// must read again), the MIFF reader, and the bare resource walker for anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/byte_reader.hpp"
#include "base/read_budget.hpp"
#include "formats/miff.hpp"
#include "formats/psd.hpp"
#include "writer/container_writers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace mw = metaweft;
  const mw::ByteSpan d(data, size);
  mw::read_budget::start(size);
  if (mw::has_bytes_at(d, 0, "8BPS")) {
    (void)mw::formats::psd::read_psd(d);
    const std::vector<std::uint8_t> iptc = {0x1C, 2, 5, 0, 3, 'a', 'b', 'c'};
    const std::string xmp = "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>";
    auto out = mw::writer::psd_writer::write_psd(d, iptc, xmp);
    if (out) {
      mw::read_budget::start(out->size());
      if (!mw::formats::psd::read_psd(*out).ok()) std::abort();
    }
  } else if (mw::has_bytes_at(d, 0, "id=ImageMagick")) {
    (void)mw::formats::miff::read_miff(d);
  } else {
    // Every "8BIM" in turn, as the PDF reader walks them: what earlier walks learnt must not
    // change any walk's tags.
    mw::formats::psd::WalkMemo memo;
    for (std::size_t at = 0; at + 4 <= size; ++at) {
      if (!mw::has_bytes_at(d, at, "8BIM")) continue;
      std::vector<mw::Tag> plain, remembered;
      mw::formats::psd::read_irb_resources(d, at, size, plain);
      mw::formats::psd::read_irb_resources(d, at, size, remembered, &memo);
      if (plain.size() != remembered.size()) std::abort();
      for (std::size_t i = 0; i < plain.size(); ++i)
        if (plain[i].name != remembered[i].name || plain[i].print_value != remembered[i].print_value) std::abort();
    }
  }
  return 0;
}
