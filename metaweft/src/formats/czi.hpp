#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::czi {

// A Zeiss CZI file: header and metadata tags.
Result<std::vector<Tag>> read_czi(std::span<const std::uint8_t> data);

// The tags of the metadata XML (valid UTF-8), appended to `tags`; a parse error or a spent copy
// budget ends the walk with what it has.
void czi_parse_xml(std::string_view xml, std::vector<Tag>& tags);

// The reported tag name of an element path (may be empty: no tag).
std::string czi_shorten_tag_name(std::string_view name);

// The few pattern forms the shortening uses: "^text" (replace a leading text), plain text
// (replace the first occurrence) and nine fixed grouped patterns; any other grouped pattern
// leaves the text unchanged.
std::string regex_replace(std::string_view text, std::string_view pattern, std::string_view replacement);
// "text?" (trailing question marks): removes the first "text", else the first "tex"; other
// patterns leave the text unchanged.
std::string regex_replace_first(std::string_view text, std::string_view pattern);

}  // namespace metaweft::formats::czi
