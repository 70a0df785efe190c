// Timed metadata over arbitrary bytes: the first byte picks a whole QuickTime read with embedded
// data extracted (synthetic moov trees with metadata tracks) or one sample decoder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/read_budget.hpp"
#include "formats/quicktime.hpp"
#include "formats/quicktime_stream_internal.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  namespace qs = metaweft::formats::quicktime_stream;
  metaweft::read_budget::start(size);
  const std::span<const std::uint8_t> d(data + 1, size - 1);
  qs::Tags out;
  switch (data[0] % 10) {
    case 0: (void)metaweft::formats::quicktime::read_quicktime_with_ee(d, true); break;
    case 1: (void)qs::process_freegps(d, out); break;
    case 2: (void)qs::process_gpmf_klv(d, 0, d.size(), out); break;
    case 3: qs::decode_camm(d, out); break;
    case 4: (void)qs::decode_mebx(d, out); break;
    case 5: qs::decode_tx3g(d, out); break;
    case 6: qs::decode_plain_text(d, out); break;
    case 7: qs::decode_rvmi(d, out); break;
    case 8: qs::decode_video_records(d, out); break;
    default: {
      const std::string text = qs::text_of(d);
      (void)qs::parse_nmea_rmc(text, out);
      (void)qs::parse_nmea_gga(text, out);
    }
  }
  return 0;
}
