// XML property lists through a small forward-only parser, and the flattening of both plist
// forms into tags named by their key paths.

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/capture_one.hpp"
#include "formats/plist.hpp"

namespace metaweft::formats::plist {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trim_ws(std::string_view s) {
  while (!s.empty() && is_ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_ws(s.back())) s.remove_suffix(1);
  return s;
}

// A number between white space. Read from the front and failing at the first stray byte: an
// unclosed element may reach far, up to a close that many such elements share.
template <class T>
bool parse_number(std::string_view s, T& v) {
  while (!s.empty() && is_ws(s.front())) s.remove_prefix(1);
  // from_chars takes no leading "+", so one is stripped here. "+-5" is refused, because from_chars
  // would otherwise accept the minus.
  if (s.starts_with('+')) {
    s.remove_prefix(1);
    if (s.starts_with('-')) return false;
  }
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc()) return false;
  // Trailing white space is allowed and anything else fails: " 42\n" reads 42, while "42abc"
  // fails.
  for (const char* p = end; p != s.data() + s.size(); ++p)
    if (!is_ws(*p)) return false;
  return true;
}

// Searches of one needle whose start only moves forward: the last answer is kept, and a
// search that failed stays failed, so every needle costs one pass over the text.
class Finder {
 public:
  // Must always be called with the same text. A cached hit is reused when the new start lies
  // between the last start and the hit, since no match can sit before it. After a search from 10
  // finds 50, a search from 30 returns 50 without scanning, and a search from 60 scans again.
  std::size_t find(std::string_view text, std::string_view needle, std::size_t from) {
    Memo& m = memo_for(needle);
    if (m.failed_from != npos && from >= m.failed_from) return npos;
    if (m.found != npos && from <= m.found && from >= m.from) return m.found;
    const std::size_t at = text.find(needle, from);
    // Keeps the smallest start that failed, so any later search from that point or beyond returns
    // npos at once.
    if (at == npos) m.failed_from = std::min(m.failed_from, from);
    m.from = from;
    m.found = at;
    return at;
  }

 private:
  // The needle is held only as a view; every needle this parser passes is a literal or a kLeaves
  // constant.
  struct Memo {
    std::string_view needle;
    std::size_t from = 0, found = npos, failed_from = npos;
  };
  Memo& memo_for(std::string_view needle) {
    for (Memo& m : memos_)
      if (m.needle == needle) return m;
    memos_.push_back(Memo{needle});
    return memos_.back();
  }
  std::vector<Memo> memos_;
};

struct Leaf {
  std::string_view open, close;
};
constexpr Leaf kLeaves[] = {{"<string>", "</string>"}, {"<integer>", "</integer>"}, {"<real>", "</real>"},
                            {"<date>", "</date>"},     {"<data>", "</data>"}};

class XmlParser {
 public:
  explicit XmlParser(std::string_view text) : t_(text) {}

  // Reads members up to "</dict>" or the end of the text, so a truncated file gives the members
  // read so far. A later duplicate key replaces the earlier one, and a key whose value fails is
  // dropped. Any other text is skipped up to its next ">". Every pass moves pos forward.
  PlistValue::Dict dict(std::size_t& pos, std::uint32_t depth) {
    PlistValue::Dict out;
    for (;;) {
      skip_ws(pos);
      if (pos >= t_.size()) return out;
      if (at(pos, "</dict>")) {
        pos += 7;
        return out;
      }
      if (at(pos, "<key>")) {
        const std::size_t end = f_.find(t_, "</key>", pos + 5);
        if (end == npos) return out;
        std::string key = capture_one::xml_unescape(t_.substr(pos + 5, end - pos - 5));
        pos = end + 6;
        skip_ws(pos);
        if (pos >= t_.size()) return out;
        if (auto v = value(pos, depth)) out.insert_or_assign(std::move(key), std::move(*v));
        continue;
      }
      const std::size_t gt = f_.find(t_, ">", pos);
      if (gt == npos) return out;
      pos = gt + 1;
    }
  }

  // Parses one value at pos and leaves pos after it. An unknown tag is skipped past its ">" and
  // gives nothing. A leaf that fails leaves pos just after its open tag, so the caller skips
  // forward from there.
  std::optional<PlistValue> value(std::size_t& pos, std::uint32_t depth) {
    skip_ws(pos);
    if (pos >= t_.size()) return std::nullopt;
    if (at(pos, "<dict>") || at(pos, "<array>")) {
      const bool is_dict = t_[pos + 1] == 'd';
      pos += is_dict ? 6 : 7;
      // depth counts the containers already entered. A container beyond 64 levels is skipped
      // whole, to its matching close, and gives no value.
      if (depth >= kMaxDepth) {
        skip_to_close(pos, is_dict ? "<dict>" : "<array>", is_dict ? "</dict>" : "</array>");
        return std::nullopt;
      }
      if (is_dict) return PlistValue{dict(pos, depth + 1)};
      PlistValue::Array items;
      for (;;) {
        skip_ws(pos);
        if (pos >= t_.size()) break;
        if (at(pos, "</array>")) {
          pos += 8;
          break;
        }
        auto v = value(pos, depth + 1);
        // An item without a value ends the array and keeps the items read so far.
        if (!v) break;
        items.push_back(std::move(*v));
      }
      return PlistValue{std::move(items)};
    }
    if (at(pos, "<true/>") || at(pos, "<false/>")) {
      const bool yes = t_[pos + 1] == 't';
      pos += yes ? 7 : 8;
      return PlistValue{yes};
    }
    for (const Leaf& l : kLeaves) {
      if (!at(pos, l.open)) continue;
      const std::size_t start = pos + l.open.size();
      pos = start;
      const std::size_t end = f_.find(t_, l.close, start);
      // With no close ahead, the value is missing, and the Finder then answers npos for that close
      // from every later start as well.
      if (end == npos) return std::nullopt;
      auto v = leaf(l.open, t_.substr(start, end - start));
      if (v) pos = end + l.close.size();
      return v;
    }
    const std::size_t gt = f_.find(t_, ">", pos);
    pos = gt == npos ? t_.size() : gt + 1;
    return std::nullopt;
  }

 private:
  static constexpr std::uint32_t kMaxDepth = 64;

  bool at(std::size_t pos, std::string_view s) const { return t_.substr(pos, s.size()) == s; }
  void skip_ws(std::size_t& pos) const {
    while (pos < t_.size() && is_ws(t_[pos])) ++pos;
  }

  // Past the close that matches an open already passed, counting nested opens; one pass.
  void skip_to_close(std::size_t& pos, std::string_view open, std::string_view close) const {
    // Only tags with the same name are counted. Skipping a "<dict>" that contains
    // "<dict></dict></dict>" stops after the second close. An unclosed container moves pos to the
    // end of the text, which ends the parse.
    std::size_t depth = 1;
    while (pos < t_.size()) {
      const std::size_t lt = t_.find('<', pos);
      if (lt == npos) break;
      pos = lt + 1;
      if (at(lt, open)) ++depth;
      else if (at(lt, close) && --depth == 0) {
        pos = lt + close.size();
        return;
      }
    }
    pos = t_.size();
  }

  // name is the open tag. Anything that is not a string, integer, real or date is treated as data.
  static std::optional<PlistValue> leaf(std::string_view name, std::string_view inner) {
    if (name == "<string>") return PlistValue{capture_one::xml_unescape(inner)};
    if (name == "<integer>") {
      std::int64_t v = 0;
      if (!parse_number(inner, v)) return std::nullopt;
      return PlistValue{v};
    }
    if (name == "<real>") {
      double v = 0;
      if (!parse_number(inner, v)) return std::nullopt;
      return PlistValue{v};
    }
    if (name == "<date>") return PlistValue{PlistValue::Date{convert_plist_date(trim_ws(inner))}};
    // All white space, tabs included, is removed first. base64_decode_simple skips spaces and line
    // breaks but would count a tab as a zero digit.
    std::string compact;
    for (char c : inner)
      if (!is_ws(c)) compact.push_back(c);
    return PlistValue{base64_decode_simple(compact)};
  }

  std::string_view t_;
  Finder f_;
};

}  // namespace

// Any text of 19 bytes or more is cut at positions 10, 11 and 19 without checking what stands
// there. Each "-" in the first ten bytes becomes ":", byte 10 becomes a space, and everything from
// byte 19 on is kept as it is.
std::string convert_plist_date(std::string_view s) {
  if (s.size() < 19) return std::string(s);
  // Cutting inside a multi-byte character would give invalid text.
  for (std::size_t cut : {10, 11, 19})
    if (cut < s.size() && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) return std::string(s);
  std::string day(s.substr(0, 10));
  for (char& c : day)
    if (c == '-') c = ':';
  return day + " " + std::string(s.substr(11, 8)) + std::string(s.substr(19));
}

// Each digit adds six bits, and every four digits give three bytes. A tail of two digits (12 bits)
// gives one byte and a tail of three (18 bits) gives two. A single leftover digit is dropped. "="
// is skipped wherever it stands, but a tab is not.
Bytes base64_decode_simple(std::string_view s) {
  Bytes out;
  std::uint32_t acc = 0;
  int n = 0;
  for (char c : s) {
    if (c == '\n' || c == '\r' || c == ' ' || c == '=') continue;
    acc = acc << 6 | std::uint32_t(std::max(encoding::base64_digit(c), 0));
    if (++n == 4) {
      out.insert(out.end(), {std::uint8_t(acc >> 16), std::uint8_t(acc >> 8), std::uint8_t(acc)});
      acc = 0, n = 0;
    }
  }
  if (n == 2) out.push_back(std::uint8_t(acc >> 4));
  if (n == 3) out.insert(out.end(), {std::uint8_t(acc >> 10), std::uint8_t(acc >> 2)});
  return out;
}

// Keeps ASCII letters, digits, "-" and "_". Every other byte, non-ASCII included, is dropped and
// upper-cases the letter after it. Distinct paths can collide: "a/b" and "aB" both give "AB".
std::string plist_tag_id_to_name(std::string_view path) {
  std::string out;
  bool dropped = false;
  for (char c : path) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!keep) {
      dropped = true;
      continue;
    }
    out.push_back(dropped && c >= 'a' && c <= 'z' ? char(c - 32) : c);
    dropped = false;
  }
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = char(out[0] - 32);
  return out;
}

// Null, data, dictionaries and arrays give "", so nested containers inside an array show as empty
// items, as in "1, , 2".
std::string plist_value_to_string(const PlistValue& v) {
  if (auto* i = v.get_if<PlistValue::Integer>()) return std::to_string(*i);
  if (auto* r = v.get_if<PlistValue::Real>()) return value::format_float_positional(*r);
  if (auto* b = v.get_if<PlistValue::Boolean>()) return *b ? "True" : "False";
  if (auto* s = v.get_if<PlistValue::String>()) return *s;
  if (auto* d = v.get_if<PlistValue::Date>()) return d->text;
  return {};
}

// The display text is taken before the value is moved into the tag.
Tag mk_plist_tag(std::string name, Value value, TagGroup group) {
  std::string print = value.to_display_string();
  return misc::make_tag(std::move(group), name, "", std::move(value), std::move(print));
}

// Dictionaries recurse with the path as prefix, and Null gives no tag. Data is charged first as a
// tag of fixed size, then byte for byte. When only the bytes are refused, that one tag is dropped
// but the walk goes on.
bool flatten_plist_value(const std::string& path, const PlistValue& v, const TagGroup& group, std::vector<Tag>& tags) {
  if (auto* d = v.get_if<PlistValue::Dict>()) return flatten_plist_dict(*d, path, group, tags);
  if (v.get_if<PlistValue::Null>()) return true;
  std::string name = plist_tag_id_to_name(path);
  Value value;
  if (auto* data = v.get_if<PlistValue::Data>()) {
    if (!read_budget::charge_tag(2 * name.size() + 32)) return false;
    if (!read_budget::charge(data->size())) return true;
    value = Value::binary(*data);
  } else {
    std::string text;
    if (auto* a = v.get_if<PlistValue::Array>()) {
      for (std::size_t i = 0; i < a->size(); ++i) {
        if (i) text += ", ";
        text += plist_value_to_string((*a)[i]);
        // Checked after each item, so a huge array stops before its whole text is built.
        if (text.size() > read_budget::tags_remaining()) {
          read_budget::note_tags_short();
          return false;
        }
      }
    } else {
      text = plist_value_to_string(v);
    }
    if (!read_budget::charge_tag(2 * name.size() + 2 * text.size())) return false;
    value = Value::string(std::move(text));
  }
  tags.push_back(mk_plist_tag(std::move(name), std::move(value), group));
  return true;
}

bool flatten_plist_dict(const PlistValue::Dict& dict, const std::string& path, const TagGroup& group, std::vector<Tag>& tags) {
  // Paths repeat their prefix for every member: charged before they are built.
  for (const auto& [key, value] : dict)
    if (!read_budget::charge_text(path.size() + 1 + key.size()) ||
        !flatten_plist_value(path.empty() ? key : path + "/" + key, value, group, tags))
      return false;
  return true;
}

// The whole input must be valid UTF-8. Parsing starts after the first "<dict>" found anywhere, at
// depth 1, and any text after its matching close is ignored.
std::optional<PlistValue::Dict> parse_xml_plist_dict(std::span<const std::uint8_t> data) {
  if (!encoding::is_valid_utf8(data)) return std::nullopt;
  const std::string_view text = as_chars(data);
  const std::size_t open = text.find("<dict>");
  if (open == npos) return std::nullopt;
  XmlParser p(text);
  std::size_t pos = open + 6;
  return p.dict(pos, 1);
}

Result<std::vector<Tag>> read_xml_plist(std::span<const std::uint8_t> data) {
  std::vector<Tag> tags;
  // A budget stop keeps the tags made so far. Input that cannot be parsed gives an empty list, not
  // an error.
  if (auto dict = parse_xml_plist_dict(data)) flatten_plist_dict(*dict, "", TagGroup{"PLIST", "XML", "Document"}, tags);
  return tags;
}

Result<std::vector<Tag>> read_binary_plist_tags(std::span<const std::uint8_t> data) {
  std::vector<Tag> tags;
  // Same flattening as for XML, but the group's middle name is "PLIST".
  if (auto dict = parse_binary_plist(data)) flatten_plist_dict(*dict, "", TagGroup{"PLIST", "PLIST", "Document"}, tags);
  return tags;
}

}  // namespace metaweft::formats::plist
