/*
 * Turns one tag into a single tab-separated dump line, escaping each field so that tabs, line
 * feeds and control bytes inside values cannot split the line.
 */
#include "engine/dump_line.hpp"

namespace metaweft::dump_line {

std::string escape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\\': out += "\\\\"; break;
      case '\0': out += "\\0"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789ABCDEF";
          out += "\\x";
          // Example: carriage return 0x0D becomes \x0D, while bytes from 0x20 up, including 0x7F
          // and non-ASCII bytes, are copied unchanged.
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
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
