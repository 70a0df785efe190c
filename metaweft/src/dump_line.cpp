/*
 * Turns a tag into one tab-separated line of family0 group, family1 group, name and print value,
 * escaping tabs, newlines and backslashes so fields and lines stay unambiguous.
 */
#include "dump_line.hpp"

namespace metaweft::dump_line {

std::string escape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

std::string format(const Tag& tag) {
  std::string line = escape(tag.group.family0);
  line += '\t';
  line += escape(tag.group.family1);
  line += '\t';
  line += escape(tag.name);
  line += '\t';
  line += escape(tag.print_value);
  return line;
}

}  // namespace metaweft::dump_line
