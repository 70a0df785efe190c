#pragma once
// Tags derived from the tags a reader produced.

#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::composite {

// The composite tags of a read, from its reader and File-group tags; never fails.
std::vector<Tag> compute_composite_tags(const std::vector<Tag>& tags);
// The MWG tags, from the list with its composite tags; never fails.
std::vector<Tag> compute_mwg_composites(const std::vector<Tag>& tags);

}  // namespace metaweft::composite
