// PostScript Type 1 material: AFM metrics, the clear-text part of PFA fonts and the text
// segments of PFB fonts.

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/read_budget.hpp"
#include "formats/font.hpp"

namespace metaweft::formats::font {

namespace {

// One row of a key table: `key` is the exact word looked for in the file, `name` and `description`
// label the tag it makes, and `number` asks that the value be parsed and rewritten as a decimal
// before it is stored.
struct Key {
  std::string_view key, name, description;
  bool number;
};

// Only the four metric rows are numeric. A metric whose value does not parse produces no tag, but
// the line walk still goes on.
constexpr Key kAfmKeys[] = {
    {"FontName", "FontName", "Font Name", false},
    {"FullName", "FullName", "Full Name", false},
    {"FamilyName", "FontFamily", "Font Family", false},
    {"Weight", "Weight", "Weight", false},
    {"Version", "Version", "Version", false},
    {"Notice", "Notice", "Notice", false},
    {"EncodingScheme", "EncodingScheme", "Encoding Scheme", false},
    {"CapHeight", "CapHeight", "Cap Height", true},
    {"XHeight", "XHeight", "X Height", true},
    {"Ascender", "Ascender", "Ascender", true},
    {"Descender", "Descender", "Descender", true},
};

// Keys are compared exactly, so the lower-case "version" and "isFixedPitch" spellings must match
// the file as written. No row is numeric, so every value here is stored as text.
constexpr Key kPfaKeys[] = {
    {"FontName", "FontName", "Font Name", false},
    {"FontType", "FontType", "Font Type", false},
    {"FullName", "FullName", "Full Name", false},
    {"FamilyName", "FontFamily", "Font Family", false},
    {"Weight", "Weight", "Weight", false},
    {"version", "Version", "Version", false},
    {"Notice", "Notice", "Notice", false},
    {"FSType", "FSType", "FS Type", false},
    {"ItalicAngle", "ItalicAngle", "Italic Angle", false},
    {"isFixedPitch", "IsFixedPitch", "Is Fixed Pitch", false},
    {"UnderlinePosition", "UnderlinePosition", "Underline Position", false},
    {"UnderlineThickness", "UnderlineThickness", "Underline Thickness", false},
};

// Searches the rows linearly with a case-sensitive comparison. It returns the first match, or
// nullptr, which callers treat as "skip this line".
const Key* find_key(std::span<const Key> keys, std::string_view key) {
  for (const Key& k : keys)
    if (k.key == key) return &k;
  return nullptr;
}

// Calls f for every line: split at LF, a CR before the LF dropped, a last line without LF kept.
template <class F>
void for_each_line(std::string_view text, F&& f) {
  // The loop stops once nothing is left, so text ending in LF gives no extra empty line. A
  // callback returning false, as add_text does once the budget refuses, ends the walk early.
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A CR is dropped only when an LF follows it. A last line without an LF keeps any trailing CR.
    if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!f(line)) return;
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
  }
}

// A finite decimal number in its shortest positional form.
std::optional<std::string> afm_number(std::string_view s) {
  // std::from_chars rejects a leading '+', so one is removed here. "+-5" is refused rather than
  // read as a negative number.
  if (s.starts_with('+')) {
    s.remove_prefix(1);
    if (s.starts_with('-')) return std::nullopt;
  }
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must be consumed and finite. For example, "12pt" is rejected, and "inf" or
  // "nan", which from_chars accepts, are rejected by isfinite.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return value::format_float_positional(v);
}

std::string_view trim(std::string_view s) { return encoding::trim_whitespace(s); }

// The text inside a PostScript string, escapes resolved.
std::string ps_unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A backslash that is the last character is copied literally.
    if (s[i] != '\\' || i + 1 == s.size()) {
      out.push_back(s[i]);
      continue;
    }
    // Octal escapes are not decoded: "\053" reaches the default branch, which keeps "\0", and the
    // digits "53" are then copied as plain characters, so the text comes out unchanged.
    const char c = s[++i];
    switch (c) {
      case '(': case ')': case '\\': out.push_back(c); break;
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      default: out.push_back('\\'); out.push_back(c);
    }
  }
  return out;
}

std::string_view first_word(std::string_view s) {
  const auto words = encoding::split_whitespace(s);
  return words.empty() ? std::string_view() : words.front();
}

// A string needs a '(' and at least one ')'. The text runs to the last ')', so "(a(b)c) readonly
// def" gives "a(b)c". A '(' with no ')' falls through to the first word, parenthesis included.
// "/Bold def" gives "Bold", and "-100 def" gives "-100".
std::string pfa_value(std::string_view rest) {
  // The string's own delimiter only: balanced parentheses inside belong to the text.
  if (rest.starts_with('(') && rest.find(')') != std::string_view::npos)
    return ps_unescape(rest.substr(1, rest.rfind(')') - 1));
  if (rest.starts_with('/')) return std::string(first_word(rest.substr(1)));
  return std::string(first_word(rest));
}

}  // namespace

Result<std::vector<Tag>> read_afm(ByteSpan data) {
  if (!encoding::is_valid_utf8(data)) return Error::invalid_data("AFM not UTF-8");
  const std::string_view text = as_chars(data);
  // 16 is the length of "StartFontMetrics", so shorter input cannot carry the signature.
  if (text.size() < 16 || !text.starts_with("StartFontMetrics")) return Error::invalid_data("not an AFM file");
  std::vector<Tag> tags;
  // Holds the last "Creation Date" seen. Once it is set, later plain comments are ignored. It is
  // emitted after the walk, so CreateDate follows every other tag.
  std::optional<std::string_view> created;
  for_each_line(text, [&](std::string_view line) {
    if (line.starts_with("Comment ")) {
      // 8 is the length of "Comment ", and 15 is the length of "Creation Date: ".
      const std::string_view rest = line.substr(8);
      if (rest.starts_with("Creation Date: "))
        created = trim(rest.substr(15));
      else if (!created && !rest.empty())
        return add_text(tags, "Comment", "Comment", std::string(trim(rest)));
      return true;
    }
    // The key ends at the first space or tab. Lines with neither, such as a bare "EndFontMetrics",
    // are skipped.
    const auto sep = line.find_first_of(" \t");
    if (sep == std::string_view::npos) return true;
    const Key* key = find_key(kAfmKeys, trim(line.substr(0, sep)));
    if (!key) return true;
    std::string_view value = trim(line.substr(sep + 1));
    if (key->number) {
      auto n = afm_number(value);
      // A value that fails to parse returns true, skipping only this line. Otherwise add_text's
      // result decides whether the walk continues.
      return !n || add_text(tags, key->name, key->description, std::move(*n));
    }
    // One enclosing pair only: "(URW)++" is a maker's name, not a parenthesised text.
    if (key->key == "Notice" && value.size() >= 2 && value.front() == '(' && value.back() == ')')
      value = value.substr(1, value.size() - 2);
    return add_text(tags, key->name, key->description, std::string(value));
  });
  // The result is not checked because nothing is added after this tag.
  if (created) add_text(tags, "CreateDate", "Create Date", std::string(*created));
  return tags;
}

Result<std::vector<Tag>> read_pfa(ByteSpan data) {
  // The size tests ensure the 14-byte or 11-byte signature fits before it is compared.
  if (!(data.size() > 13 && has_bytes_at(data, 0, "%!PS-AdobeFont")) &&
      !(data.size() > 10 && has_bytes_at(data, 0, "%!FontType1")))
    return Error::invalid_data("not a PFA file");
  // The clear text is everything before the first 0x80 byte, or the whole input when there is
  // none.
  std::size_t clear = 0;
  while (clear < data.size() && data[clear] != 0x80) ++clear;
  const std::string text = encoding::decode_utf8_or_latin1(data.first(clear));
  std::vector<Tag> tags;
  // Leading '%' lines are joined with ".." into one Comment tag. The header closes only at the
  // first non-'%' line after a non-empty comment, so lines that come before any comment keep it
  // open.
  bool header_open = true;
  std::string comments;
  bool any_comment = false;
  for_each_line(text, [&](std::string_view line) {
    // "%%" lines are checked first and never join the comment text. Those other than the three
    // listed are ignored.
    if (line.starts_with("%%")) {
      for (auto [prefix, name, description] : {std::tuple{"%%Title: ", "Title", "Title"},
                                               std::tuple{"%%CreationDate: ", "CreateDate", "Create Date"},
                                               std::tuple{"%%Creator: ", "Creator", "Creator"}})
        if (line.starts_with(prefix))
          return add_text(tags, name, description, std::string(trim(line.substr(std::string_view(prefix).size()))));
      return true;
    }
    if (header_open && line.starts_with('%')) {
      const std::string_view c = encoding::trim_whitespace_start(line.substr(1));
      if (!c.empty()) {
        // Each piece is charged as it is gathered, with 2 extra bytes for the ".." separator. A
        // refusal ends the walk, and the text gathered so far is still offered at the end.
        if (!read_budget::charge_text(c.size() + 2)) return false;
        if (any_comment) comments += "..";
        comments += c;
        any_comment = true;
      }
      return true;
    }
    // After this point '%' lines reach the entry parse below. They do not start with '/', so they
    // are skipped.
    if (header_open && any_comment) header_open = false;
    const std::string_view entry = trim(line);
    if (!entry.starts_with('/')) return true;
    // A name ends at white space or at a delimiter, which then starts the value:
    // "/FullName(LMRoman10-Italic)readonly def" as TeX-made fonts write it.
    constexpr std::string_view kSpace = " \t\r\f";
    // The search starts at 1 to pass the leading '/'. For "/FontName /Times-Roman def", sep is 9
    // (the space), the key is "FontName", and the value "/Times-Roman def" yields "Times-Roman".
    const auto sep = entry.find_first_of(" \t\r\f()<>[]{}/%", 1);
    if (sep == std::string_view::npos) return true;
    const Key* key = find_key(kPfaKeys, entry.substr(1, sep - 1));
    if (!key) return true;
    // A white-space separator is consumed, while a delimiter stays as the value's first character.
    // In "/FullName(LMRoman10-Italic)readonly def", sep lands on '(' and pfa_value returns
    // "LMRoman10-Italic".
    const std::size_t value_at = kSpace.find(entry[sep]) == std::string_view::npos ? sep : sep + 1;
    return add_text(tags, key->name, key->description, pfa_value(trim(entry.substr(value_at))));
  });
  if (any_comment) add_text(tags, "Comment", "Comment", std::move(comments));
  return tags;
}

Result<std::vector<Tag>> read_pfb(ByteSpan data) {
  // Each segment header is 6 bytes: 0x80, a type byte, and a 32-bit little-endian length. Type 3
  // marks the end.
  if (data.size() < 6 || data[0] != 0x80) return Error::invalid_data("not a PFB file");
  Bytes text;
  std::uint64_t pos = 0;
  while (in_range(data.size(), pos, 6) && data[pos] == 0x80 && data[pos + 1] != 3) {
    const std::uint32_t length = *get_u32le(data, pos + 2);
    // A length running past the data ends the walk, and ASCII text gathered so far is kept.
    auto body = sub_span(data, pos + 6, length);
    if (!body) break;
    // Only type 1 segments are gathered. Others, such as binary type 2, are stepped over by their
    // length.
    if (data[pos + 1] == 1) {
      if (!read_budget::charge(body->size())) break;
      text.insert(text.end(), body->begin(), body->end());
    }
    // The sum is done in 64 bits, so a length near 2^32 cannot wrap the position.
    pos += 6 + std::uint64_t(length);
    if (!in_range(data.size(), pos, 2)) break;
  }
  if (text.empty()) return Error::invalid_data("no ASCII segments in PFB file");
  // The joined text must itself begin with a PFA signature, or the whole read fails.
  return read_pfa(text);
}

// The counts come from the arrays themselves, so they follow any row added or removed.
Type1TableCounts type1_table_counts() { return {std::size(kAfmKeys), std::size(kPfaKeys)}; }

}  // namespace metaweft::formats::font
