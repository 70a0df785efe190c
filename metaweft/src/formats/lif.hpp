#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::lif {

// A Leica LIF file: tags of its XML block.
Result<std::vector<Tag>> read_lif(std::span<const std::uint8_t> data);

// The attribute tags of the LIF XML (UTF-8), appended to `tags`.
void lif_extract_xml_tags(std::string_view xml, std::vector<Tag>& tags);

}  // namespace metaweft::formats::lif
