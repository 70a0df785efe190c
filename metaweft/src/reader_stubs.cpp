// Entry points whose readers have not landed yet. Each fails as "unsupported" (or yields
// nothing where the caller expects no failure); a reader that lands deletes its stub here.

#include "formats/canon_raw.hpp"
#include "formats/icc.hpp"
#include "formats/jpeg_app12.hpp"
#include "formats/jpeg_canon_vrd.hpp"
#include "formats/jpeg_flir.hpp"
#include "formats/jpeg_fpxr.hpp"
#include "formats/jpeg_gopro.hpp"
#include "formats/jpeg_hdr.hpp"
#include "formats/jpeg_infray.hpp"
#include "formats/jpeg_jps.hpp"
#include "formats/jpeg_jumbf.hpp"
#include "formats/jpeg_meta_ifd.hpp"
#include "formats/jpeg_mpf.hpp"
#include "formats/jpeg_qualcomm.hpp"
#include "formats/jpeg_ricoh.hpp"
#include "formats/jpeg_small_appn.hpp"
#include "formats/pdf.hpp"
#include "formats/tiff.hpp"
#include "metadata/exif.hpp"
#include "metadata/iptc.hpp"
#include "metadata/makernotes.hpp"
#include "metadata/xmp.hpp"
#include "tags/print_conv_generated.hpp"

namespace metaweft {
namespace {
Error not_yet(const char* what) { return Error::unsupported_file_type(what); }
}  // namespace

namespace metadata::exif {
Result<std::vector<Tag>> ExifReader::read(std::span<const std::uint8_t>) { return not_yet("exif"); }
}  // namespace metadata::exif

namespace metadata::iptc {
Result<std::vector<Tag>> IptcReader::read(std::span<const std::uint8_t>) { return not_yet("iptc"); }
}  // namespace metadata::iptc

namespace formats::icc {
Result<std::vector<Tag>> read_icc(std::span<const std::uint8_t>) { return not_yet("icc"); }
std::vector<Tag> parse_icc_tags(std::span<const std::uint8_t>) { return {}; }
}  // namespace formats::icc

namespace metadata::xmp {
Result<std::vector<Tag>> XmpReader::read(std::span<const std::uint8_t>) { return not_yet("xmp"); }
}  // namespace metadata::xmp

namespace metadata::makernotes {
std::vector<Tag> parse_makernotes(std::span<const std::uint8_t>, std::size_t, std::size_t,
                                  std::string_view, std::string_view, bool) { return {}; }
std::vector<Tag> parse_makernotes_with_base(std::span<const std::uint8_t>, std::size_t,
                                            std::size_t, std::string_view, std::string_view,
                                            bool, std::uint64_t) { return {}; }
}  // namespace metadata::makernotes

namespace formats::canon_raw {
Result<std::vector<Tag>> read_crw(std::span<const std::uint8_t>) { return not_yet("crw"); }
}  // namespace formats::canon_raw

// Record decoders the JPEG walk calls; each yields no tags until its decoder lands.
namespace formats::jpeg {
using Span = std::span<const std::uint8_t>;
std::vector<Tag> decode_flir_fff(Span) { return {}; }
std::vector<Tag> decode_infray_version(Span) { return {}; }
std::vector<Tag> decode_infray_factory(Span) { return {}; }
std::vector<Tag> decode_infray_picture(Span) { return {}; }
std::vector<Tag> decode_infray_mixmode(Span) { return {}; }
std::vector<Tag> decode_infray_opmode(Span) { return {}; }
std::vector<Tag> decode_infray_isothermal(Span) { return {}; }
std::vector<Tag> decode_infray_sensor(Span) { return {}; }
std::vector<Tag> process_jpeg_hdr(Span) { return {}; }
std::vector<Tag> parse_mpf(Span, Span, std::size_t) { return {}; }
std::vector<Tag> parse_jps(Span) { return {}; }
std::vector<Tag> process_jumbf_app11(Span) { return {}; }
std::vector<Tag> process_ducky(Span) { return {}; }
std::vector<Tag> process_app12_picture_info(Span) { return {}; }
std::vector<Tag> parse_meta_ifd(Span) { return {}; }
std::vector<Tag> parse_canon_vrd(Span) { return {}; }
std::vector<Tag> parse_qualcomm(Span) { return {}; }
void accumulate_fpxr(Span, std::vector<FpxrEntry>&) {}
std::vector<Tag> decode_fpxr_entries(const std::vector<FpxrEntry>&) { return {}; }
std::vector<Tag> parse_gopro_gpmf(Span) { return {}; }
std::vector<Tag> parse_ricoh_rmeta(Span) { return {}; }
std::vector<Tag> process_nitf(Span) { return {}; }
std::vector<Tag> process_eppim(Span) { return {}; }
std::vector<Tag> process_spiff(Span) { return {}; }
std::vector<Tag> process_media_jukebox_xml(Span) { return {}; }
std::vector<Tag> process_graphicconverter(Span) { return {}; }
}  // namespace formats::jpeg

namespace formats::tiff {
Result<std::vector<Tag>> read_tiff(std::span<const std::uint8_t>) { return not_yet("tif"); }
}  // namespace formats::tiff

namespace formats::pdf {
Result<std::vector<Tag>> read_pdf(std::span<const std::uint8_t>) { return not_yet("pdf"); }
}  // namespace formats::pdf

namespace tags::print_conv_generated {
std::optional<std::string_view> print_conv(std::string_view, std::uint16_t, std::uint64_t) {
  return std::nullopt;
}
std::optional<std::string_view> print_conv_by_name(std::string_view, std::uint64_t) {
  return std::nullopt;
}
}  // namespace tags::print_conv_generated

}  // namespace metaweft
