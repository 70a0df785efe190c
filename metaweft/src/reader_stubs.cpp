// Entry points whose readers have not landed yet. Each fails as "unsupported" (or yields
// nothing where the caller expects no failure); a reader that lands deletes its stub here.

#include "formats/icc.hpp"
#include "formats/czi.hpp"
#include "formats/xisf.hpp"

#include "formats/lif.hpp"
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

namespace formats::czi {
Result<std::vector<Tag>> read_czi(std::span<const std::uint8_t>) { return not_yet("czi"); }
}  // namespace formats::czi

namespace formats::xisf {
Result<std::vector<Tag>> read_xisf(std::span<const std::uint8_t>) { return not_yet("xisf"); }
}  // namespace formats::xisf

namespace formats::lif {
Result<std::vector<Tag>> read_lif(std::span<const std::uint8_t>) { return not_yet("lif"); }
}  // namespace formats::lif

}  // namespace metaweft
