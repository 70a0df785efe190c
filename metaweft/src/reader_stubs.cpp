// Entry points whose readers have not landed yet. Each fails as "unsupported" (or yields
// nothing where the caller expects no failure); a reader that lands deletes its stub here.

#include "formats/icc.hpp"
#include "formats/jpeg.hpp"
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

namespace metadata::makernotes {
std::vector<Tag> parse_makernotes(std::span<const std::uint8_t>, std::size_t, std::size_t,
                                  std::string_view, std::string_view, bool) { return {}; }
std::vector<Tag> parse_makernotes_with_base(std::span<const std::uint8_t>, std::size_t,
                                            std::size_t, std::string_view, std::string_view,
                                            bool, std::uint64_t) { return {}; }
}  // namespace metadata::makernotes

namespace formats::jpeg {
Result<std::vector<Tag>> read_jpeg(std::span<const std::uint8_t>) { return not_yet("jpg"); }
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
