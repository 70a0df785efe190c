#pragma once

#include <string>
#include <string_view>

namespace metaweft::formats::capture_one {

// Decodes the five predefined XML entities in one left-to-right pass; nothing else.
std::string xml_unescape(std::string_view s);

}  // namespace metaweft::formats::capture_one
