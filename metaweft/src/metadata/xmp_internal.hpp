#pragma once
// Pieces of the XMP reader shared between its source files.

#include <cstddef>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::xmp {

// The RDF walk over a balanced text; `input_len` (the packet's length in bytes) bounds the
// tags that node expansions may add and the work spent on names.
std::vector<Tag> walk_rdf(std::string_view text, std::size_t input_len);

}  // namespace metaweft::metadata::xmp
