#pragma once
// Google HDR+ capture data carried in the GCamera:HdrPlusMakernote XMP property.

#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::google_hdrp {

// The property's base64 text into maker-note tags; damage gives fewer tags, never an error.
std::vector<Tag> decode_hdrp_makernote(std::string_view base64_text);

}  // namespace metaweft::metadata::google_hdrp
