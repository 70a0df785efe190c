#include "metadata/google_hdrp.hpp"

namespace metaweft::metadata::google_hdrp {

// The decoder of the packed record is not built yet: the property itself is still reported
// by the XMP reader.
std::vector<Tag> decode_hdrp_makernote(std::string_view) { return {}; }

}  // namespace metaweft::metadata::google_hdrp
