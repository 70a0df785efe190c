// JSON through a lenient character-level parser that turns members straight into (key path,
// text) pairs; arrays become comma-separated texts and arrays of objects merge by key path.

#include "formats/json_format.hpp"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::json_format {

namespace {

using Text = std::u32string_view;
using Str = std::u32string;

// Nesting limit. An array or object deeper than this is skipped whole, because its caller has
// already moved `pos` past its matching bracket. The top object starts at depth 1.
constexpr std::uint32_t kMaxDepth = 64;

struct Pair {
  Str path, value;
};

// The pairs of the top object become tags; those of an array's objects are merged first.
struct Pairs {
  std::vector<Pair> list;
  // Only the Pairs that read_json passes in sets this. Nested objects share that same Pairs and so
  // pay the tag budget. The local Pairs of each array element pay only the copy budget until the
  // merged groups are added above.
  bool become_tags = false;
};

// One key path seen in an array of objects, with the values from every element that has it, in
// element order.
struct Group {
  Str name;
  std::vector<Str> values;
};

bool is_ws(char32_t c) { return encoding::is_unicode_whitespace(c); }

std::string utf8(Text s) {
  std::string out;
  for (char32_t c : s) encoding::append_utf8(out, c);
  return out;
}

Str utf32(std::string_view s) {
  Str out;
  for (std::size_t i = 0; i < s.size();) out.push_back(encoding::next_code_point(s, i));
  return out;
}

// Only the first character is upper-cased, and it goes through UTF-8 because encoding::to_upper
// takes a std::string.
Str ucfirst(Text s) {
  if (s.empty()) return {};
  return utf32(encoding::to_upper(utf8(s.substr(0, 1)))) + Str(s.substr(1));
}

// The closing bracket that matches the opening one at `pos` (or the last character). Escapes
// inside strings are skipped as the string reader reads them, so "C:\\" ends its string.
std::size_t matching(Text t, std::size_t pos) {
  // Any opener other than '[' is treated as '{'. Depth counts only brackets of the same kind, so
  // "[{]" is still closed by its ']'.
  const char32_t open = t[pos], close = open == U'[' ? U']' : U'}';
  bool in_string = false;
  std::size_t depth = 0;
  for (std::size_t i = pos; i < t.size(); ++i) {
    const char32_t c = t[i];
    if (in_string && c == U'\\') {
      ++i;
      continue;
    }
    if (c == U'"') in_string = !in_string;
    if (in_string || c == U'"') continue;
    if (c == open) ++depth;
    else if (c == close && --depth == 0) return i;
  }
  // An unclosed bracket runs to the end. For "[1,[2]" at 0, depth ends at 1, so 5 is returned, the
  // caller's substring is the rest of the text, and its `pos` becomes the size.
  return t.size() - 1;
}

// Gives -1 when fewer than four characters remain or one is not a hex digit, else 0..0xFFFF. For
// example, "00e9" gives 233.
int hex4(Text t, std::size_t at) {
  if (at + 4 > t.size()) return -1;
  int v = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const int d = encoding::hex_digit(t[i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// `pos` must be on the opening quote and is left just past the closing one. An unterminated string
// takes the rest of the text and leaves `pos` at the size.
Str read_json_string(Text t, std::size_t& pos) {
  if (pos >= t.size() || t[pos] != U'"') return {};
  Str out;
  for (++pos; pos < t.size(); ++pos) {
    const char32_t c = t[pos];
    if (c == U'"') {
      ++pos;
      return out;
    }
    // A backslash as the last character is kept as text.
    if (c != U'\\' || pos + 1 == t.size()) {
      out.push_back(c);
      continue;
    }
    const char32_t e = t[++pos];
    switch (e) {
      case U'n': out.push_back(U'\n'); break;
      case U'r': out.push_back(U'\r'); break;
      case U't': out.push_back(U'\t'); break;
      case U'b': out.push_back(U'\b'); break;
      case U'f': out.push_back(U'\f'); break;
      case U'u': {
        const int v = hex4(t, pos + 1);
        if (v < 0) {
          out.push_back(e);
          break;
        }
        // `pos` now sits on the last hex digit, and the loop's increment steps past it.
        pos += 4;
        char32_t cp = char32_t(v);
        if (cp >= 0xD800 && cp <= 0xDBFF && pos + 2 < t.size() && t[pos + 1] == U'\\' && t[pos + 2] == U'u') {
          const int low = hex4(t, pos + 3);
          if (low >= 0xDC00 && low <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + char32_t(low - 0xDC00);
            pos += 6;
          }
        }
        // A surrogate left unpaired becomes U+FFFD.
        out.push_back(cp >= 0xD800 && cp <= 0xDFFF ? char32_t(0xFFFD) : cp);
        break;
      }
      // This covers \", \\, \/ and any unknown escape, which keep the escaped character itself.
      default: out.push_back(e);
    }
  }
  return out;
}

// Reads an unquoted scalar such as a number. It can be empty when `pos` is already on a comma or
// the stop bracket, and then `pos` does not move.
Text raw_until(Text t, std::size_t& pos, char32_t stop) {
  const std::size_t start = pos;
  while (pos < t.size() && !is_ws(t[pos]) && t[pos] != U',' && t[pos] != stop) ++pos;
  return t.substr(start, pos - start);
}

// Pairs and items are charged to the copy budget as they are made: key paths repeat their
// prefix, so a long key above many members would otherwise multiply memory. Once the budget
// refuses, nothing more is added and the parse winds down.
bool charge(std::size_t chars) { return read_budget::charge_text(std::uint64_t(chars) * sizeof(char32_t) + 16); }

// Counts the UTF-8 bytes `utf8` would produce without building the string. For example, "é" counts
// 2.
std::uint64_t utf8_size(Text s) {
  std::uint64_t n = 0;
  for (char32_t c : s) n += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  return n;
}

// A pair that becomes a tag pays for it here (name, description and id; value and print), so
// a parse that spends the budget still leaves the tags of the pairs it kept. The first
// character of a name may grow when upper-cased.
void add_pair(Pairs& pairs, Str path, Str value) {
  // Worked example: the path "Make" with the value "Canon" asks charge_tag for 3 * (4 + 12) + 2 *
  // 5 = 58.
  if (!charge(path.size() + value.size())) return;
  if (pairs.become_tags && !read_budget::charge_tag(3 * (utf8_size(path) + 12) + 2 * utf8_size(value))) return;
  pairs.list.push_back({std::move(path), std::move(value)});
}
void add_item(std::vector<Str>& items, Str item) {
  if (charge(item.size())) items.push_back(std::move(item));
}

// Array of objects splits on ", " again, so a string item that contains ", " later counts as
// several values.
Str join(const std::vector<Str>& items) {
  Str out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += U", ";
    out += items[i];
  }
  return out;
}

void parse_json_object(Text t, const Str& prefix, Pairs& pairs, std::uint32_t depth);

// Nested arrays are flattened into the same item list.
void parse_json_array(Text t, std::vector<Str>& items, std::uint32_t depth) {
  std::size_t pos = !t.empty() && t[0] == U'[' ? 1 : 0;
  while (pos < t.size()) {
    const char32_t c = t[pos];
    if (is_ws(c) || c == U',') {
      ++pos;
    } else if (c == U'"') {
      add_item(items, read_json_string(t, pos));
    } else if (c == U'[') {
      const std::size_t end = matching(t, pos);
      if (depth < kMaxDepth) parse_json_array(t.substr(pos, end - pos + 1), items, depth + 1);
      pos = end + 1;
    } else if (c == U']') {
      return;
    } else if (c == U't' || c == U'n') {
      // true becomes "1", false becomes "0" and null becomes "null". `pos` jumps by the literal's
      // length without checking the letters.
      add_item(items, c == U't' ? U"1" : U"null");
      pos += 4;
    } else if (c == U'f') {
      add_item(items, U"0");
      pos += 5;
    } else if (c == U'{') {
      // Objects inside a plain array are skipped and give no items.
      pos = matching(t, pos) + 1;
    } else {
      add_item(items, Str(raw_until(t, pos, U']')));
    }
  }
}

void parse_json_array_of_objects(Text t, const Str& prefix, std::vector<Group>& groups, std::uint32_t depth) {
  // Maps each key path to its place in `groups`, so groups keep the order in which their keys
  // first appear.
  std::unordered_map<Str, std::size_t> index;
  std::size_t pos = !t.empty() && t[0] == U'[' ? 1 : 0;
  while (pos < t.size()) {
    const char32_t c = t[pos];
    if (c == U']') return;
    if (c == U'{') {
      const std::size_t end = matching(t, pos);
      Pairs pairs;
      // Each element is parsed under the array's own path. Members missing from an element add
      // nothing for it, so the values of different groups need not line up by element.
      if (depth < kMaxDepth) parse_json_object(t.substr(pos, end - pos + 1), prefix, pairs, depth + 1);
      pos = end + 1;
      for (Pair& p : pairs.list) {
        auto [it, added] = index.try_emplace(p.path, groups.size());
        if (added) groups.push_back(Group{std::move(p.path), {}});
        std::vector<Str>& values = groups[it->second].values;
        Text v = p.value;
        // Once the budget refuses, the rest of the array is dropped.
        if (!charge(v.size())) return;
        // An element's value that was itself a joined array is split back into items. For example,
        // [{"a":"x"},{"a":"y, z"}] under "K" yields KA = [x, y, z], later joined as "x, y, z".
        for (std::size_t cut; (cut = v.find(U", ")) != Text::npos; v.remove_prefix(cut + 2)) values.emplace_back(v.substr(0, cut));
        values.emplace_back(v);
      }
    } else if (is_ws(c) || c == U',') {
      ++pos;
    } else {
      while (pos < t.size() && t[pos] != U',' && t[pos] != U']') ++pos;
    }
  }
}

void parse_json_object(Text t, const Str& prefix, Pairs& pairs, std::uint32_t depth) {
  std::size_t pos = !t.empty() && t[0] == U'{' ? 1 : 0;
  while (pos < t.size()) {
    const char32_t c = t[pos];
    if (is_ws(c) || c == U',') {
      ++pos;
      continue;
    }
    // Anything other than a quoted key ends the object, and that includes its closing '}'.
    if (c != U'"') return;
    const Str name = read_json_string(t, pos);
    while (pos < t.size() && (is_ws(t[pos]) || t[pos] == U':')) ++pos;
    if (pos >= t.size() || !charge(prefix.size() + name.size())) return;
    // Nested keys are joined in camel case. "exif" holding "make" gives "exifMake", while
    // top-level keys stay as written.
    const Str path = prefix.empty() ? name : prefix + ucfirst(name);
    const char32_t v = t[pos];
    if (v == U'"') {
      add_pair(pairs, path, read_json_string(t, pos));
    } else if (v == U'[') {
      const std::size_t end = matching(t, pos);
      const Text array = t.substr(pos, end - pos + 1);
      pos = end + 1;
      if (depth >= kMaxDepth) continue;
      // Only the first element decides whether the array is read as objects or as plain values.
      std::size_t first = 1;
      while (first < array.size() && (is_ws(array[first]) || array[first] == U',')) ++first;
      if (first < array.size() && array[first] == U'{') {
        std::vector<Group> groups;
        parse_json_array_of_objects(array, path, groups, depth + 1);
        for (Group& g : groups) add_pair(pairs, std::move(g.name), join(g.values));
      } else {
        std::vector<Str> items;
        parse_json_array(array, items, depth + 1);
        // An empty array adds no pair.
        if (!items.empty()) add_pair(pairs, path, join(items));
      }
    } else if (v == U't' || v == U'n') {
      add_pair(pairs, path, v == U't' ? U"1" : U"null");
      pos += 4;
    } else if (v == U'f') {
      add_pair(pairs, path, U"0");
      pos += 5;
    } else if (v == U'{') {
      const std::size_t end = matching(t, pos);
      if (depth < kMaxDepth) parse_json_object(t.substr(pos, end - pos + 1), path, pairs, depth + 1);
      pos = end + 1;
    } else {
      add_pair(pairs, path, Str(raw_until(t, pos, U'}')));
    }
  }
}

// ASCII lower-case letters after any character that is not an ASCII letter are raised, so
// "gps_lat" becomes "Gps_Lat" and "x2y" becomes "X2Y".
std::string tag_name(Text path) {
  Str name = ucfirst(path);
  for (std::size_t i = 1; i < name.size(); ++i) {
    const char32_t prev = name[i - 1];
    const bool letter = (prev >= U'a' && prev <= U'z') || (prev >= U'A' && prev <= U'Z');
    if (!letter && name[i] >= U'a' && name[i] <= U'z') name[i] -= 32;
  }
  return utf8(name);
}

}  // namespace

Result<std::vector<Tag>> read_json(std::span<const std::uint8_t> data) {
  const std::string decoded = encoding::decode_utf8_or_latin1(data);
  const Str all = utf32(encoding::trim_whitespace(decoded));
  if (all.empty() || (all[0] != U'{' && all[0] != U'[')) return Error::invalid_data("not a JSON file");
  std::vector<Tag> tags;
  // A top-level array is accepted as JSON but yields no tags.
  if (all[0] == U'[') return tags;
  Pairs pairs{.become_tags = true};
  parse_json_object(all, Str(), pairs, 1);
  for (const Pair& p : pairs.list) {
    std::string name = tag_name(p.path);
    // This happens when the path is empty, as for the key "".
    if (name.empty()) continue;
    tags.push_back(misc::mktag("JSON", name, name, Value::string(utf8(p.value))));
  }
  return tags;
}

}  // namespace metaweft::formats::json_format
