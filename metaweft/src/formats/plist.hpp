#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::plist {

// A binary property list ("bplist"): its top dictionary flattened into tags.
Result<std::vector<Tag>> read_binary_plist_tags(std::span<const std::uint8_t> data);
// An XML property list: its dictionary flattened into tags.
Result<std::vector<Tag>> read_xml_plist(std::span<const std::uint8_t> data);
// An Apple AAE adjustment sidecar (an XML property list).
Result<std::vector<Tag>> read_aae_plist(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::plist
