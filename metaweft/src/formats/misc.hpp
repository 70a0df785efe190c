#pragma once

#include <string>

#include "metaweft/tag.hpp"

namespace metaweft::formats::misc {

// A tag of group (group, group, "Other"), id the name, print value the default text.
Tag mktag(const std::string& group, const std::string& name, const std::string& description,
          Value value);

}  // namespace metaweft::formats::misc
