// The APPn payload decoders over arbitrary bytes; the first byte picks the decoder.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/read_budget.hpp"
#include "formats/jpeg_app12.hpp"
#include "formats/jpeg_hdr.hpp"
#include "formats/jpeg_jumbf.hpp"
#include "formats/jpeg_meta_ifd.hpp"
#include "formats/jpeg_qualcomm.hpp"
#include "formats/jpeg_ricoh.hpp"
#include "formats/jpeg_small_appn.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Empty input has no selector byte, so there is nothing to dispatch.
  if (size == 0) return 0;
  namespace jp = metaweft::formats::jpeg;
  metaweft::read_budget::start(size);
  const std::span<const std::uint8_t> d(data + 1, size - 1);
  // Thirteen choices: selectors 0 to 11 name a decoder each, and every other remainder goes to the
  // JUMD box walk; for example, a first byte of 25 gives 25 % 13 = 12, the default.
  switch (data[0] % 13) {
    case 0: (void)jp::process_jpeg_hdr(d); break;
    case 1: (void)jp::process_jumbf_app11(d); break;
    case 2: (void)jp::process_ducky(d); break;
    case 3: (void)jp::process_app12_picture_info(d); break;
    case 4: (void)jp::parse_meta_ifd(d); break;
    case 5: (void)jp::parse_qualcomm(d); break;
    case 6: (void)jp::parse_ricoh_rmeta(d); break;
    case 7: (void)jp::process_nitf(d); break;
    case 8: (void)jp::process_eppim(d); break;
    case 9: (void)jp::process_spiff(d); break;
    case 10: (void)jp::process_media_jukebox_xml(d); break;
    case 11: (void)jp::process_graphicconverter(d); break;
    default: {
      // This walk appends its tags to a caller's vector instead of returning a result, so a
      // scratch vector receives them.
      std::vector<metaweft::Tag> out;
      jp::parse_jumbf_boxes_jumd(d, out);
    }
  }
  return 0;
}
