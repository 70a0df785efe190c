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

namespace metaweft {
namespace {
Error not_yet(const char* what) { return Error::unsupported_file_type(what); }
}  // namespace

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

namespace formats::jpeg {
Result<std::vector<Tag>> read_jpeg(std::span<const std::uint8_t>) { return not_yet("jpg"); }
}  // namespace formats::jpeg

namespace formats::pdf {
Result<std::vector<Tag>> read_pdf(std::span<const std::uint8_t>) { return not_yet("pdf"); }
}  // namespace formats::pdf

}  // namespace metaweft
