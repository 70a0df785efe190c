// Entry points whose readers have not landed yet. Each fails as "unsupported" (or yields
// nothing where the caller expects no failure); a reader that lands deletes its stub here.

#include "formats/icc.hpp"
#include "formats/jpeg.hpp"
#include "formats/pdf.hpp"
#include "formats/tiff.hpp"
#include "metadata/exif.hpp"
#include "metadata/iptc.hpp"
#include "metadata/makernotes.hpp"
#include "metadata/makernotes_canon_af.hpp"
#include "metadata/makernotes_canon_color.hpp"
#include "metadata/makernotes_canon_custom.hpp"
#include "metadata/makernotes_canon_records.hpp"
#include "metadata/makernotes_canon_small.hpp"
#include "metadata/makernotes_kodak.hpp"
#include "metadata/makernotes_nikon.hpp"
#include "metadata/makernotes_olympus.hpp"
#include "metadata/makernotes_pentax.hpp"
#include "metadata/makernotes_records.hpp"
#include "metadata/makernotes_ricoh.hpp"
#include "metadata/makernotes_text.hpp"
#include "metadata/nikon_capture.hpp"
#include "metadata/xmp.hpp"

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
// Maker-note record decoders still to come: an empty list sends the entry on through the
// walker's ordinary steps; the passes run after the walk add nothing.
using Span = std::span<const std::uint8_t>;
std::vector<Tag> decode_canon_camera_info_common(Span, std::uint32_t, bool) { return {}; }
std::vector<Tag> decode_canon_camera_info_fields(Span, std::uint32_t, bool, std::string_view,
                                                 bool) { return {}; }
std::vector<Tag> decode_canon_record(std::uint16_t, Span, std::uint32_t, bool,
                                     std::string_view) { return {}; }
std::vector<Tag> decode_canon_custom_functions(Span, bool, std::string_view) { return {}; }
std::vector<Tag> decode_canon_custom_functions2(Span, bool, std::string_view) { return {}; }
std::vector<Tag> decode_canon_color_data(Span, std::uint32_t, bool) { return {}; }
std::vector<Tag> decode_canon_afinfo(Span, std::uint32_t, bool) { return {}; }
std::vector<Tag> decode_canon_afinfo2(Span, std::uint32_t, bool) { return {}; }
std::vector<Tag> decode_canon_time_info(Span, bool) { return {}; }
std::vector<Tag> decode_canon_color_balance(Span, std::uint32_t, bool) { return {}; }
std::vector<Tag> decode_canon_vignetting_corr2(Span, bool) { return {}; }
std::vector<Tag> decode_canon_lighting_opt(Span, bool) { return {}; }
std::vector<Tag> decode_canon_ambience(Span, bool) { return {}; }
std::vector<Tag> decode_canon_filter_info(Span, bool) { return {}; }
std::vector<Tag> decode_canon_hdr_info(Span, bool) { return {}; }
void decrypt_nikon_subtables(Span, std::uint64_t, bool, std::vector<Tag>&, std::string_view) {}
std::vector<Tag> decode_nikon_scan_ifd(Span, Span, bool) { return {}; }
std::vector<Tag> decode_nikon_capture_offsets(Span, bool) { return {}; }
std::vector<Tag> decode_nikon_record(std::uint16_t, Span, std::uint32_t, bool,
                                     std::string_view) { return {}; }
std::vector<Tag> read_olympus_subdir(Span, std::uint64_t, bool, std::uint16_t) { return {}; }
std::vector<Tag> decode_olympus_text_info(Span) { return {}; }
void olympus_post_walk(Span, bool, std::vector<Tag>&) {}
// No list at all (not an empty one): an empty list would swallow every Pentax entry.
std::optional<std::vector<Tag>> pentax_special_tag_conv(std::uint16_t, std::uint16_t,
                                                        std::uint32_t, Span) {
  return std::nullopt;
}
std::vector<Tag> decode_pentax_lens_rec(Span) { return {}; }
std::vector<Tag> decode_pentax_sr_info(Span) { return {}; }
std::vector<Tag> decode_pentax_camera_settings(Span, bool, std::string_view) { return {}; }
std::vector<Tag> decode_pentax_ae_info(Span) { return {}; }
std::vector<Tag> decode_pentax_lens_info(Span) { return {}; }
std::vector<Tag> decode_pentax_flash_info(Span) { return {}; }
std::vector<Tag> decode_pentax_camera_info(Span, bool) { return {}; }
std::vector<Tag> decode_pentax_battery_info(Span) { return {}; }
std::vector<Tag> decode_pentax_af_info(Span, bool) { return {}; }
std::vector<Tag> decode_pentax_color_info(Span) { return {}; }
std::vector<Tag> decode_printim(Span) { return {}; }
std::vector<Tag> decode_panasonic_record(Span, bool) { return {}; }
std::vector<Tag> decode_ricoh_image_info(Span, bool) { return {}; }
std::vector<Tag> decode_minolta_record(std::uint16_t, Span, bool, std::string_view) { return {}; }
std::vector<Tag> decode_apple_run_time(Span) { return {}; }
std::vector<Tag> decode_ricoh_subdir(Span, Span) { return {}; }
std::vector<Tag> decode_jvc_text(Span) { return {}; }
std::vector<Tag> decode_google_hdrp(Span) { return {}; }
std::vector<Tag> decode_kodak_binary(Span) { return {}; }
}  // namespace metadata::makernotes

namespace metadata::nikon_capture {
std::vector<Tag> decode_nikon_capture(std::span<const std::uint8_t>) { return {}; }
}  // namespace metadata::nikon_capture

namespace formats::jpeg {
Result<std::vector<Tag>> read_jpeg(std::span<const std::uint8_t>) { return not_yet("jpg"); }
}  // namespace formats::jpeg

namespace formats::tiff {
Result<std::vector<Tag>> read_tiff(std::span<const std::uint8_t>) { return not_yet("tif"); }
}  // namespace formats::tiff

namespace formats::pdf {
Result<std::vector<Tag>> read_pdf(std::span<const std::uint8_t>) { return not_yet("pdf"); }
}  // namespace formats::pdf

}  // namespace metaweft
