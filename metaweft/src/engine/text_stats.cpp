/*
 * Describes a text file from its bytes alone. compute_text_tags first picks an encoding from a
 * UTF-32 or UTF-16 byte order mark, or else from the byte values, and gives up with no tags when a
 * BOM-less file holds binary control bytes. It then reports the encoding, BOM and newline style,
 * and either the CSV shape of the first line plus a capped row count, or line and word counts for
 * other non-UTF-16 text. The helpers are used only here: scan_lines for CSV rows, for_each_char
 * for words.
 */
#include "engine/text_stats.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "engine/file_tags.hpp"

namespace metaweft::text_stats {
namespace {

bool has_byte(ByteSpan d, std::uint8_t b) { return !d.empty() && std::memchr(d.data(), b, d.size()); }

// Bytes plain text never holds (tab, line ends, bell, backspace and escape are allowed).
bool is_binary_control(std::uint8_t b) {
  // Allowed controls are 0x07-0x0D (bell, backspace, tab, LF, VT, FF, CR) and 0x1B (escape);
  // everything else below 0x20 and DEL counts as binary.
  return b <= 0x06 || (b >= 0x0E && b <= 0x1A) || (b >= 0x1C && b <= 0x1F) || b == 0x7F;
}

// Calls f with each character of the text: UTF-8 when valid, else each byte as Latin-1.
template <class F>
void for_each_char(ByteSpan d, bool utf8, F f) {
  if (!utf8) {
    for (std::uint8_t b : d) f(char32_t(b));
    return;
  }
  // next_code_point advances pos itself, which is what moves this loop forward.
  const std::string_view s = as_chars(d);
  for (std::size_t pos = 0; pos < s.size();) f(encoding::next_code_point(s, pos));
}

// The first line (without its line end) and the count of lines, up to `limit`.
struct Lines {
  std::string_view first;
  std::size_t count = 0;
};

Lines scan_lines(std::string_view text, std::size_t limit) {
  Lines out;
  std::size_t pos = 0;
  // Stops after `limit` lines, so a larger file reports `limit` as its count.
  while (pos < text.size() && out.count < limit) {
    std::size_t lf = text.find('\n', pos);
    std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    if (out.count == 0) {
      out.first = text.substr(pos, end - pos);
      // A trailing CR is dropped only when an LF followed, so "a,b\r\n" gives "a,b" but a file
      // ending in a bare CR keeps it.
      if (lf != std::string_view::npos && !out.first.empty() && out.first.back() == '\r')
        out.first.remove_suffix(1);
    }
    ++out.count;
    pos = lf == std::string_view::npos ? text.size() : lf + 1;
  }
  return out;
}

void push(std::vector<Tag>& tags, const char* name, std::string value) {
  tags.push_back(file_tags::mk_file_tag(name, Value::string(std::move(value))));
}

}  // namespace

std::vector<Tag> compute_text_tags(std::span<const std::uint8_t> d, bool is_csv) {
  std::string encoding;
  bool bom = false;
  // The UTF-32LE mark begins with FF FE, so it must be tested before the UTF-16LE mark or every
  // UTF-32LE file would read as UTF-16LE.
  if (has_bytes_at(d, 0, std::string_view("\xFF\xFE\x00\x00", 4))) {
    encoding = "utf-32le", bom = true;
  } else if (has_bytes_at(d, 0, std::string_view("\x00\x00\xFE\xFF", 4))) {
    encoding = "utf-32be", bom = true;
  } else if (has_bytes_at(d, 0, "\xFF\xFE")) {
    encoding = "utf-16le", bom = true;
  } else if (has_bytes_at(d, 0, "\xFE\xFF")) {
    encoding = "utf-16be", bom = true;
  } else {
    // Only BOM-less data is checked here; UTF-16 and UTF-32 text naturally holds zero bytes.
    if (std::any_of(d.begin(), d.end(), is_binary_control)) return {};
    if (std::all_of(d.begin(), d.end(), [](std::uint8_t b) { return b < 0x80; })) {
      encoding = "us-ascii";
    } else if (encoding::is_valid_utf8(d)) {
      encoding = "utf-8";
      // A UTF-8 BOM does not change the encoding name; it only sets ByteOrderMark.
      bom = has_bytes_at(d, 0, "\xEF\xBB\xBF");
    } else {
      // Bytes 0x80-0x9F are C1 controls in Latin-1, so their presence makes the 8-bit encoding
      // unknown rather than ISO-8859-1.
      const bool c1 = std::any_of(d.begin(), d.end(), [](std::uint8_t b) { return b >= 0x80 && b <= 0x9F; });
      encoding = c1 ? "unknown-8bit" : "iso-8859-1";
    }
  }

  std::vector<Tag> tags;
  const bool utf16 = encoding == "utf-16le" || encoding == "utf-16be";
  push(tags, "MIMEEncoding", encoding);
  if (bom) push(tags, "ByteOrderMark", "Yes");
  const bool cr = has_byte(d, '\r'), lf = has_byte(d, '\n');
  // Any CR together with any LF counts as CRLF, even if the two never appear side by side.
  push(tags, "Newlines", cr && lf ? "Windows CRLF" : cr ? "Macintosh CR" : lf ? "Unix LF" : "(none)");

  if (is_csv) {
    // Decoding as UTF-8 or Latin-1 keeps every ASCII byte, so the raw bytes serve.
    const Lines lines = scan_lines(as_chars(d), 1000);
    const std::string_view first = lines.first;
    const auto commas = std::count(first.begin(), first.end(), ',');
    const auto semis = std::count(first.begin(), first.end(), ';');
    const auto tabs = std::count(first.begin(), first.end(), '\t');
    std::string delimiter = "(none)";
    std::ptrdiff_t columns = 1;
    // Ties fall through: "a;b,c" has one comma and one semicolon, so commas do not win and the
    // result is Semicolon with 2 columns; a line with none of the three gives 1 column.
    if (commas > semis && commas > tabs) delimiter = "Comma", columns = commas + 1;
    else if (semis > tabs) delimiter = "Semicolon", columns = semis + 1;
    else if (tabs > 0) delimiter = "Tab", columns = tabs + 1;
    const char* quoting = first.find('"') != first.npos    ? "Double quotes"
                          : first.find('\'') != first.npos ? "Single quotes"
                                                           : "(none)";
    push(tags, "Delimiter", delimiter);
    push(tags, "Quoting", quoting);
    push(tags, "ColumnCount", std::to_string(columns));
    // Empty data yields zero lines, so no RowCount is pushed for it.
    if (lines.count >= 1) push(tags, "RowCount", std::to_string(lines.count));
    return tags;
  }
  // UTF-16 text gets no line or word counts, since its bytes are not single characters.
  if (utf16) return tags;

  std::size_t line_feeds = std::count(d.begin(), d.end(), std::uint8_t('\n'));
  // Lines are counted as LF bytes, with non-empty text lacking any LF counted as one line: "a\nb"
  // gives 1, "a" gives 1, empty gives 0.
  if (line_feeds == 0) line_feeds = d.empty() ? 0 : 1;
  std::size_t words = 0;
  bool in_word = false;
  // Words of the text decoded as UTF-8 when valid, else as Latin-1.
  for_each_char(d, encoding::is_valid_utf8(d), [&](char32_t c) {
    // A word starts at each non-space following a space or the start; ASCII space is ' ' and
    // 0x09-0x0D, so "a  b\tc" counts 3.
    const bool space = c < 0x80 ? (c == ' ' || (c >= 0x09 && c <= 0x0D)) : encoding::is_unicode_whitespace(c);
    if (!space && !in_word) ++words;
    in_word = !space;
  });
  push(tags, "LineCount", std::to_string(line_feeds));
  push(tags, "WordCount", std::to_string(words));
  return tags;
}

}  // namespace metaweft::text_stats
