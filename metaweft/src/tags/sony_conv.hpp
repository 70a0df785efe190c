#pragma once
// Sony value conversions.

#include <string>
#include <string_view>

namespace metaweft::tags::sony_conv {

// The stored style text, trimmed, with the abbreviated names spelled out.
std::string creative_style(std::string_view text);

}  // namespace metaweft::tags::sony_conv
