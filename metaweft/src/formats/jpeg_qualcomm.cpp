/*
 * Reads Qualcomm camera attribute records. parse_qualcomm walks the packed records, builds each
 * tag name with qualcomm_tag_name and decodes the value by its type code. qualcomm_tag_name
 * upper-cases a known prefix or the first character and capitalises each letter after an
 * underscore. It then turns a trailing bracketed index into a two-digit suffix, keeps only ASCII
 * letters, digits, '_' and '-', and drops underscores in three passes.
 */
#include "formats/jpeg_qualcomm.hpp"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::jpeg {
namespace {

// These tests are ASCII only, so no byte of a multi-byte UTF-8 character counts as a letter or
// digit.
bool lower(char c) { return c >= 'a' && c <= 'z'; }
bool upper(char c) { return c >= 'A' && c <= 'Z'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Removes each "_" at which `drop(text, i)` holds, judged on the text before this pass.
template <class Pred>
std::string drop_underscores(const std::string& s, Pred drop) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '_' && i + 1 < s.size() && drop(s, i))) out += s[i];
  return out;
}

}  // namespace

// Worked case "awb_cct[3]". The prefix gives "AWB_cct[3]", and the letter after the underscore is
// capitalised to "AWB_Cct[3]". The index turns it into "AWB_Cct_03". Pass one drops the '_' before
// "Cc", giving "AWBCct_03". Pass two keeps the rest, and pass three drops the '_' between a letter
// and a digit, giving "AWBCct03".
std::string qualcomm_tag_name(std::string_view attr) {
  std::string n;
  bool prefixed = false;
  // The first matching prefix wins, so "r2_tl" must come before "tl". Prefixes such as "af_" keep
  // their underscore in upper-case form.
  for (std::string_view p : {"asf", "awb", "aec", "afr", "af_", "la_", "r2_tl", "tl"}) {
    if (attr.starts_with(p)) {
      n = encoding::to_upper(p);
      n += attr.substr(p.size());
      prefixed = true;
      break;
    }
  }
  if (!prefixed && !attr.empty()) {
    std::size_t pos = 0;
    // Without a prefix, only the first code point is upper-cased; it may span several bytes.
    encoding::next_code_point(attr, pos);
    n = encoding::to_upper(attr.substr(0, pos));
    n += attr.substr(pos);
  }
  for (std::size_t i = 1; i < n.size(); ++i)
    if (n[i - 1] == '_' && lower(n[i])) n[i] = static_cast<char>(n[i] - 'a' + 'A');
  const auto open = n.find('[');
  // Only a name ending in ']' with something between the brackets is tried. A leading '+' is
  // allowed, and the number is printed with at least two digits, so 3 gives "_03" and 123 gives
  // "_123". A non-numeric index keeps its brackets, which the filter below then removes.
  if (open != std::string::npos && n.back() == ']' && open + 1 < n.size()) {
    std::string_view num(n.data() + open + 1, n.size() - open - 2);
    if (num.starts_with('+')) num.remove_prefix(1);
    std::uint32_t v = 0;
    const auto r = std::from_chars(num.data(), num.data() + num.size(), v);
    if (!num.empty() && r.ec == std::errc() && r.ptr == num.data() + num.size()) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "_%02u", v);
      n = n.substr(0, open) + buf;
    }
  }
  std::string kept;
  for (char c : n)
    if (lower(c) || upper(c) || digit(c) || c == '_' || c == '-') kept += c;
  // A name with no underscore skips the three passes unchanged.
  if (kept.find('_') == std::string::npos) return kept;
  kept = drop_underscores(kept, [](const std::string& s, std::size_t i) {
    return i + 2 < s.size() && upper(s[i + 1]) && lower(s[i + 2]);
  });
  kept = drop_underscores(kept, [](const std::string& s, std::size_t i) {
    return i > 0 && (lower(s[i - 1]) || digit(s[i - 1])) && upper(s[i + 1]);
  });
  kept = drop_underscores(kept, [](const std::string& s, std::size_t i) {
    return i > 0 && (lower(s[i - 1]) || upper(s[i - 1])) && digit(s[i + 1]);
  });
  return kept;
}

// Record layout: a little-endian 16-bit value size at 0, the name length at 2, the name from 3,
// the type byte right after the name, and the value at 8 + name length. For example, name length 5
// and value size 4 put the type at 8 and the value at 13, and the record takes 17 bytes.
std::vector<Tag> parse_qualcomm(std::span<const std::uint8_t> d) {
  std::vector<Tag> out;
  if (d.size() < 4) return out;
  std::uint64_t pos = 0;
  while (d.size() - pos >= 4) {
    const std::uint16_t vsize = *get_u16le(d, pos);
    const std::uint8_t nlen = d[pos + 2];
    const std::uint64_t total = 8 + std::uint64_t(nlen) + vsize;
    // A record that runs past the data ends the walk, and the tags decoded so far are kept.
    if (!in_range(d.size(), pos, total)) break;
    const std::string name = qualcomm_tag_name(encoding::decode_utf8_or_latin1(d.subspan(pos + 3, nlen)));
    const std::uint8_t type = d[pos + 3 + nlen];
    const ByteSpan v = d.subspan(pos + 8 + nlen, vsize);
    // The position moves on before any check, so each `continue` below skips only the current
    // record.
    pos += total;
    if (name.empty()) continue;
    Value raw;
    std::string text;
    // Builds a little-endian integer from the first n value bytes; every caller checks the value
    // size before it calls this.
    auto le = [&](int n) {
      std::uint64_t x = 0;
      for (int i = n - 1; i >= 0; --i) x = (x << 8) | v[i];
      return x;
    };
    switch (type) {
      // Unsigned types keep numeric raw values, while signed and floating types keep their text as
      // the raw value. Types 0 and 1 with an empty value give 0, and a record with an unknown type
      // code gives no tag.
      case 0: raw = Value::u32(v.empty() ? 0 : v[0]); text = raw.to_display_string(); break;
      case 1: text = std::to_string(v.empty() ? 0 : std::int8_t(v[0])); raw = Value::string(text); break;
      case 2:
        if (v.size() < 2) continue;
        raw = Value::u16(std::uint16_t(le(2)));
        text = raw.to_display_string();
        break;
      case 3:
        if (v.size() < 2) continue;
        text = std::to_string(std::int16_t(le(2)));
        raw = Value::string(text);
        break;
      case 4:
        if (v.size() < 4) continue;
        raw = Value::u32(std::uint32_t(le(4)));
        text = raw.to_display_string();
        break;
      case 5:
        if (v.size() < 4) continue;
        text = std::to_string(std::int32_t(le(4)));
        raw = Value::string(text);
        break;
      case 6: {
        if (v.size() < 4) continue;
        const std::uint32_t bits = std::uint32_t(le(4));
        float f;
        std::memcpy(&f, &bits, 4);
        text = value::format_float_positional(f);
        raw = Value::string(text);
        break;
      }
      case 7: {
        if (v.size() < 8) continue;
        const std::uint64_t bits = le(8);
        double f;
        std::memcpy(&f, &bits, 8);
        text = value::format_float_positional(f);
        raw = Value::string(text);
        break;
      }
      default: continue;
    }
    out.push_back(misc::make_tag({"Qualcomm", "Qualcomm", "Camera"}, name, name, std::move(raw), text));
  }
  return out;
}

}  // namespace metaweft::formats::jpeg
