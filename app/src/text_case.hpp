#pragma once
// Unicode case mapping and code points of UTF-8 text (invalid sequences read as U+FFFD).

#include <string>
#include <string_view>
#include <vector>

namespace Snapmender_lib::text_case {

// Full lower-case mapping, independent of the locale.
std::string to_lower(std::string_view utf8);
std::u32string code_points(std::string_view utf8);

}  // namespace Snapmender_lib::text_case
