#pragma once
// The last steps of a read: composites, misleading-tag drops and the two filters.

#include <string>
#include <vector>

#include "metaweft/metaweft.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::finish {

// All steps in order, under the handle's options.
std::vector<Tag> finish_tags(std::vector<Tag> tags, const Metaweft& handle);

// The steps one by one; each keeps the order of the tags it leaves.
// Drops the composite LensID beside FLIR data, the composite Lens unless the first Make says
// Canon, and RIFF copies of Quality, SampleSize and StreamType that another group also has.
void drop_misleading(std::vector<Tag>& tags);
// Keeps per name the tags of the highest priority (ties all kept).
void keep_highest_priority(std::vector<Tag>& tags);
// Keeps the tags whose name equals a requested name, ignoring case; empty `requested` keeps all.
void keep_requested(std::vector<Tag>& tags, const std::vector<std::string>& requested);

}  // namespace metaweft::finish
