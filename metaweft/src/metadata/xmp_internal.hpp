#pragma once
// Pieces of the XMP reader shared between its source files.

#include <cstddef>
#include <string_view>
#include <vector>

#include "base/encoding.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::metadata::xmp {

// The Unicode White_Space property, without a table lookup for ASCII.
inline bool is_ws(char32_t cp) {
  if (cp < 0x80) return (cp >= 9 && cp <= 13) || cp == 32;
  return encoding::is_unicode_whitespace(cp);
}

// `s` without Unicode white space at either end; `s` is valid UTF-8.
std::string_view trim_ws(std::string_view s);

// The RDF walk over a balanced text; `input_len` (the packet's length in bytes) bounds the
// tags that node expansions may add and the work spent on names.
// `dropped_deep`: the text lost elements nested too deep, which earns the read a warning.
std::vector<Tag> walk_rdf(std::string_view text, std::size_t input_len, bool dropped_deep = false);

}  // namespace metaweft::metadata::xmp
