// The EXIF reader's expansion of a GeoTIFF key directory into one tag per key.
#include <algorithm>
#include <charconv>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/read_budget.hpp"
#include "metadata/exif.hpp"
#include "tags/exif.hpp"
#include "tags/print_conv_generated.hpp"

namespace metaweft::metadata::exif {
namespace {

const Tag* first_named(const std::vector<Tag>& tags, std::string_view name) {
  for (const auto& t : tags)
    if (t.name == name) return &t;
  return nullptr;
}

// An optional "+" and decimal digits only, below 65536.
std::optional<std::uint16_t> parse_u16(const std::string& s) {
  // Accepts an optional leading '+' and then digits only: "+42" gives 42, while "", "+", "-1" and
  // "4 2" give nothing. The limit is checked after each digit, so "65536" fails on its last digit
  // and a long digit run cannot overflow n.
  std::string_view v = s;
  if (!v.empty() && v[0] == '+') v.remove_prefix(1);
  if (v.empty()) return std::nullopt;
  std::uint32_t n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::uint32_t>(c - '0');
    if (n > 65535) return std::nullopt;
  }
  return static_cast<std::uint16_t>(n);
}

// The space and the range tab through carriage return, which covers tab, newline, vertical tab,
// form feed and carriage return, without depending on the locale.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Doubles joined with " ", given up once the text would overrun the copy budget. The work
// already done is spent: the budget is drained, so later keys give up at once.
std::optional<std::string> joined_doubles(const std::vector<double>& d, std::size_t from,
                                          std::size_t n) {
  std::string out;
  // The limit is half of the remaining tag budget. For example, with 1000 left the text gives up
  // once it grows past 500 characters.
  const std::uint64_t cap = read_budget::tags_remaining() / 2;
  for (std::size_t i = from; i < from + n; ++i) {
    if (i > from) out += ' ';
    out += value::format_float_positional(d[i]);
    // The check runs after each number is appended, so the text overshoots the limit by at most
    // one number before it is dropped.
    if (out.size() > cap) {
      (void)read_budget::charge_text(read_budget::tags_remaining());
      read_budget::note_tags_short();
      return std::nullopt;
    }
  }
  return out;
}

// Valid UTF-8 is returned unchanged. Otherwise every byte is taken as a Latin-1 character, so the
// result is always valid UTF-8.
std::string valid_utf8(std::string s) {
  if (encoding::is_valid_utf8(s)) return s;
  return encoding::latin1_to_utf8(as_bytes(s));
}

}  // namespace

// Any code not listed returns the caller's value text unchanged. This includes the 0 passed for
// text that is not a number.
std::string geotiff_pcs_name(std::uint16_t code, const std::string& value) {
  switch (code) {
    case 4267: return "NAD27";
    case 4269: return "NAD83";
    case 4326: return "WGS 84";
    case 26918: return "NAD83 UTM zone 18N";
    case 26919: return "NAD83 UTM zone 19N";
    case 32618: return "WGS84 UTM zone 18N";
    case 32619: return "WGS84 UTM zone 19N";
    case 32767: return "User Defined";
    default: return value;
  }
}

std::string geotiff_linear_unit_name(std::uint16_t code, const std::string& value) {
  static constexpr const char* kUnits[] = {
      "Linear Meter",       "Linear Foot",        "Linear Foot US Survey",
      "Linear Foot Modified American", "Linear Foot Clarke", "Linear Foot Indian",
      "Linear Link",        "Linear Link Benoit", "Linear Link Sears",
      "Linear Chain Benoit", "Linear Chain Sears", "Linear Yard Sears",
      "Linear Yard Indian", "Linear Fathom",      "Linear Mile International Nautical"};
  // The table index is code minus 9001. For example, 9002 gives "Linear Foot". The 15 entries
  // cover exactly 9001 through 9015.
  if (code >= 9001 && code <= 9015) return kUnits[code - 9001];
  return value;
}

std::pair<std::string, std::string> geotiff_key_to_tag(std::uint16_t key,
                                                       const std::string& value) {
  const auto* row = tags::exif::find_geotiff_key(key);
  // A key missing from the generated table, or key 2062 even if listed, yields an empty name, and
  // the caller drops that key.
  if (!row || key == 2062) return {};
  // This is empty when the text is not a plain number, such as joined doubles or ASCII text. In
  // that case every comparison below fails and the print stays the raw text.
  const auto n = parse_u16(value);
  std::string print = value;
  switch (key) {
    case 1024:
      if (n == 1) print = "Projected";
      else if (n == 2) print = "Geographic";
      else if (n == 3) print = "Geocentric";
      else if (n == 32767) print = "User Defined";
      break;
    case 1025:
      if (n == 1) print = "Pixel Is Area";
      else if (n == 2) print = "Pixel Is Point";
      else if (n == 32767) print = "User Defined";
      break;
    case 2048:
    case 3072: print = geotiff_pcs_name(n.value_or(0), value); break;
    case 2052:
    case 3076:
    case 4099: print = geotiff_linear_unit_name(n.value_or(0), value); break;
    default:
      // Meridians, ellipsoids, transformations and vertical systems share the value-name table.
      if (n)
        if (auto t = tags::print_conv_generated::print_conv("GeoTiff", key, *n)) print = *t;
      break;
  }
  // The tag is named from the table row, not from the key number.
  return {std::string(row->name), std::move(print)};
}

// dir[0..2] form the version, dir[3] is the key count, and each key then takes four values: key,
// location, count and offset.
std::vector<Tag> expand_geotiff(const std::vector<Tag>& tags) {
  const Tag* dir_tag = first_named(tags, "GeoTiffDirectory");
  if (!dir_tag) return {};
  const auto* list = dir_tag->raw_value.get_if<Value::List>();
  if (!list) return {};
  std::vector<std::uint16_t> dir;
  for (const auto& v : *list) {
    // U32 entries are cut to their low 16 bits. Entries of other kinds are skipped, which shifts
    // the positions of all later values.
    if (auto u = v.get_if<Value::U16>()) dir.push_back(*u);
    else if (auto w = v.get_if<Value::U32>()) dir.push_back(static_cast<std::uint16_t>(*w));
  }
  // With dir[3] = 3, at least 16 values are needed. A shorter directory yields no tags at all, not
  // even the version.
  if (dir.size() < 4 || dir.size() < 4 + 4 * std::size_t(dir[3])) return {};

  std::optional<std::string> ascii;
  // The ASCII parameters are taken from the tag's print text.
  if (const Tag* t = first_named(tags, "GeoTiffAsciiParams")) ascii = t->print_value;
  std::vector<double> doubles;
  if (const Tag* t = first_named(tags, "GeoTiffDoubleParams"))
    if (const auto* l = t->raw_value.get_if<Value::List>())
      for (const auto& v : *l) {
        if (auto d = v.get_if<Value::F64>()) doubles.push_back(*d);
        else if (auto f = v.get_if<Value::F32>()) doubles.push_back(double(*f));
      }

  std::vector<Tag> out;
  // Every tag goes into EXIF/IFD0/Location. Its name also serves as description and id, and the
  // raw value is stored as text even when it is a number.
  auto add = [&](std::string name, std::string raw, std::string print) {
    Tag t;
    t.description = name;
    t.id = TagId::text(name);
    t.name = std::move(name);
    t.group = {"EXIF", "IFD0", "Location"};
    t.print_value = std::move(print);
    t.raw_value = Value::string(std::move(raw));
    out.push_back(std::move(t));
  };
  const std::string version =
      std::to_string(dir[0]) + "." + std::to_string(dir[1]) + "." + std::to_string(dir[2]);
  // The version always comes first. For example, 1, 1, 0 gives "1.1.0". It is not charged to the
  // read budget.
  add("GeoTiffVersion", version, version);

  for (std::size_t k = 0; k < dir[3]; ++k) {
    const std::uint16_t key = dir[4 + 4 * k];
    const std::uint16_t loc = dir[5 + 4 * k];
    const std::size_t count = dir[6 + 4 * k];
    const std::size_t off = dir[7 + 4 * k];
    std::string text;
    if (loc == 0) {
      // Location 0 means the offset slot holds the value itself. For example, offset 2 gives "2".
      text = std::to_string(off);
    } else if (loc == 34736) {
      if (doubles.empty() || count == 0) continue;
      // With a single value the offset is an index into the doubles, and an index past the end
      // skips the key.
      if (count == 1) {
        if (off >= doubles.size()) continue;
        text = value::format_float_positional(doubles[off]);
      } else {
        // The start is clamped to the list size and the count to what is left. For example, with 5
        // doubles, offset 3 and count 4, the values at 3 and 4 are joined.
        const std::size_t from = std::min(off, doubles.size());
        auto s = joined_doubles(doubles, from, std::min(count, doubles.size() - from));
        if (!s) continue;
        text = std::move(*s);
      }
    } else if (loc == 34737) {
      // An offset equal to the text length is allowed and gives an empty piece.
      if (!ascii || off > ascii->size()) continue;
      // The end is clamped: offset 10, count 8 and a 14-character text give the 4 characters 10
      // through 13.
      const std::size_t end = std::min(off + count, ascii->size());
      // The copy is charged before it is made. A refused charge drops only this key.
      if (!read_budget::charge_text(end - off)) continue;
      text = ascii->substr(off, end - off);
      while (!text.empty() && text.back() == '|') text.pop_back();
      auto b = std::find_if_not(text.begin(), text.end(), is_space);
      auto e = std::find_if_not(text.rbegin(), text.rend(), is_space).base();
      // For all-space text the reverse search finds nothing, e is not past b, and the text becomes
      // empty.
      text = b < e ? std::string(b, e) : std::string();
      // A cut inside a multi-byte character: the piece is read byte by byte (Latin-1).
      text = valid_utf8(std::move(text));
    } else {
      // Other locations are not resolved, so the key is dropped.
      continue;
    }
    auto [name, print] = geotiff_key_to_tag(key, text);
    if (name.empty()) continue;
    // The charge covers both strings and the Tag itself. If it fails, this key is dropped but the
    // loop goes on, so a smaller later key may still fit.
    if (!read_budget::charge_text(text.size() + print.size() + sizeof(Tag))) continue;
    add(std::move(name), std::move(text), std::move(print));
  }
  return out;
}

}  // namespace metaweft::metadata::exif
