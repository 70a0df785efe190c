#pragma once
// The line form of metaweft-dump: one tag per line, tab-separated.

#include <string>
#include <string_view>

#include "metaweft/tag.hpp"

namespace metaweft::dump_line {

// Tab, line feed and backslash written as \t, \n and \\, NUL as \0 and the other control bytes
// below 0x20 as \xHH: one tag stays one line.
std::string escape(std::string_view s);
// family0 TAB family1 TAB name TAB print value, each escaped, without the line end.
std::string format(const Tag& tag);

}  // namespace metaweft::dump_line
