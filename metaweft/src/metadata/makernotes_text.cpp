// Maker notes written as text: JVC "KEY:value" runs and Google "HDRP" key: value lines.

#include <string>

#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "metadata/makernotes_text.hpp"

namespace metaweft::metadata::makernotes {
namespace {

using Span = std::span<const std::uint8_t>;

Tag text_tag(const char* vendor, std::string name, std::string text) {
  std::string description = name;
  return formats::misc::make_tag(TagGroup{"MakerNotes", vendor, "Camera"}, std::move(name),
                                 std::move(description), Value::string(text), text);
}

// ASCII capitals only; accented or other non-ASCII letters never match.
bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

// Does a JVC key ("ABC:") start at i?
bool key_at(std::string_view t, std::size_t i) {
  // A key is exactly three capitals and a colon, such as "QTY:". Lowercase or digit sequences like
  // "Ab1:" stay inside the current value.
  return i + 4 <= t.size() && is_capital(t[i]) && is_capital(t[i + 1]) && is_capital(t[i + 2]) &&
         t[i + 3] == ':';
}

// Checks each decoded code point, so non-ASCII letters and digits are accepted. An empty key
// passes here, but the caller rejects empty keys first.
bool valid_hdrp_key(std::string_view key) {
  for (std::size_t pos = 0; pos < key.size();) {
    const char32_t cp = encoding::next_code_point(key, pos);
    if (cp != U'_' && !encoding::is_letter_or_number(cp)) return false;
  }
  return true;
}

}  // namespace

// Text under 7 bytes yields nothing. A key is everything from p up to the next colon, so any text
// before the first key becomes part of it and matches neither name. Only VER and QTY produce tags.
std::vector<Tag> decode_jvc_text(Span note) {
  const std::string text = encoding::decode_utf8_or_latin1(note);
  const std::string_view t = text;
  std::vector<Tag> out;
  if (t.size() < 7) return out;
  std::size_t p = 0;
  while (true) {
    const std::size_t colon = t.find(':', p);
    if (colon == std::string_view::npos) break;
    const std::string_view key = t.substr(p, colon - p);
    // A value ends where the next key starts, at a NUL, or at the end of the text.
    std::size_t e = colon + 1;
    while (e < t.size() && t[e] != '\0' && !key_at(t, e)) ++e;
    // For "VER:0100QTY:FINE", the VER value ends at the Q where key_at matches, giving "0100"; QTY
    // then gives "FINE", printed as "Fine".
    std::string_view value = t.substr(colon + 1, e - colon - 1);
    while (!value.empty() && value.back() == '\0') value.remove_suffix(1);
    value = encoding::trim_whitespace(value);
    if (key == "VER") {
      out.push_back(text_tag("JVC", "MakerNoteVersion", std::string(value)));
    } else if (key == "QTY") {
      // "STND" and "STD" become "Normal", "FINE" becomes "Fine", and any other value is kept as
      // written.
      const std::string_view q = value == "STND" || value == "STD" ? "Normal"
                                 : value == "FINE"                 ? "Fine"
                                                                   : value;
      out.push_back(text_tag("JVC", "Quality", std::string(q)));
    }
    p = e;
    // Fewer than 7 characters left cannot hold another key and value, so the scan ends.
    if (p + 7 > t.size()) break;
  }
  return out;
}

// Each line is split at its first colon, and CRLF endings are accepted. Lines with no colon, an
// empty key or value, or a key with anything other than letters, digits and underscores are
// skipped. The key becomes the tag name as written, so repeated keys give repeated tags.
std::vector<Tag> decode_google_hdrp(Span note) {
  const std::string text = encoding::decode_utf8_or_latin1(note);
  std::vector<Tag> out;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    // A last line with no newline is still processed, and rest becomes empty so the loop ends.
    rest = lf == std::string_view::npos ? std::string_view{} : rest.substr(lf + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view key = encoding::trim_whitespace(line.substr(0, colon));
    const std::string_view value = encoding::trim_whitespace(line.substr(colon + 1));
    if (key.empty() || value.empty() || !valid_hdrp_key(key)) continue;
    out.push_back(text_tag("Google", std::string(key), std::string(value)));
  }
  return out;
}

}  // namespace metaweft::metadata::makernotes
