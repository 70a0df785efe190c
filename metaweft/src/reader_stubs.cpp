// Entry points whose readers have not landed yet. Each fails as "unsupported" (or yields
// nothing where the caller expects no failure); a reader that lands deletes its stub here.

#include "formats/icc.hpp"
#include "formats/rtf.hpp"
#include "formats/svg.hpp"
#include "formats/html.hpp"

#include "formats/vcard.hpp"
#include "formats/flashpix.hpp"
#include "formats/tnef.hpp"
#include "formats/jpeg_app12.hpp"
#include "formats/jpeg_fpxr.hpp"
#include "formats/jpeg_hdr.hpp"
#include "formats/jpeg_jps.hpp"
#include "formats/jpeg_jumbf.hpp"
#include "formats/jpeg_meta_ifd.hpp"
#include "formats/jpeg_mpf.hpp"
#include "formats/jpeg_qualcomm.hpp"
#include "formats/jpeg_ricoh.hpp"
#include "formats/jpeg_small_appn.hpp"
#include "formats/tiff.hpp"
#include "metadata/exif.hpp"
#include "metadata/iptc.hpp"
#include "metadata/xmp.hpp"

namespace metaweft {
namespace {
Error not_yet(const char* what) { return Error::unsupported_file_type(what); }
}  // namespace

namespace formats::rtf {
Result<std::vector<Tag>> read_rtf(std::span<const std::uint8_t>) { return not_yet("rtf"); }
}  // namespace formats::rtf

namespace formats::svg {
Result<std::vector<Tag>> read_svg(std::span<const std::uint8_t>) { return not_yet("svg"); }
}  // namespace formats::svg

namespace formats::html {
Result<std::vector<Tag>> read_html(std::span<const std::uint8_t>) { return not_yet("html"); }
}  // namespace formats::html

namespace formats::vcard {
Result<std::vector<Tag>> read_vcard(std::span<const std::uint8_t>) { return not_yet("vcard"); }
}  // namespace formats::vcard

}  // namespace metaweft
