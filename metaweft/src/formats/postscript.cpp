// PostScript and EPS read as text: the DOS EPS header, the DSC header comments, the first XMP
// packet, Photoshop resources in hex comment lines and the "%ImageData:" size.

#include "formats/postscript.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/md5.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "metadata/iptc.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::postscript {

namespace {

// Shared with the Photoshop scan, whose block bounds are measured in the same string_view
// positions.
constexpr std::size_t npos = std::string_view::npos;

// The printed form is taken from the value before the value is moved into the tag, so both
// describe the same data.
Tag mk(std::string name, std::string description, Value value) {
  std::string print = value.to_display_string();
  return misc::make_tag(TagGroup{"PostScript", "PostScript", "Document"}, std::move(name),
                        std::move(description), std::move(value), std::move(print));
}

// The prefix is matched against the start of a trimmed header line; name and description become
// the tag's.
struct Comment {
  std::string_view prefix, name, description;
};
// HiResBoundingBox is recognised only to be skipped (empty name).
constexpr Comment kComments[] = {
    {"%%Title:", "Title", "Title"},
    {"%%Creator:", "Creator", "Creator"},
    {"%%CreationDate:", "CreateDate", "Create Date"},
    {"%%For:", "Author", "Author"},
    {"%%BoundingBox:", "BoundingBox", "Bounding Box"},
    {"%%HiResBoundingBox:", "", ""},
    {"%%Pages:", "Pages", "Pages"},
    {"%%LanguageLevel:", "LanguageLevel", "Language Level"},
    {"%%DocumentData:", "DocumentData", "Document Data"},
};

// Lowercase hex, two characters per byte, high nibble first: {0xA5, 0x0F} gives "a50f".
std::string hex_of(std::span<const std::uint8_t> b) {
  static const char kHex[] = "0123456789abcdef";
  std::string s;
  for (std::uint8_t c : b) {
    s.push_back(kHex[c >> 4]);
    s.push_back(kHex[c & 15]);
  }
  return s;
}

// Walks "8BIM" image-resource blocks in bytes already decoded from hex. Each block is the
// signature, a two-byte id, a name field, a four-byte big-endian size and the body. Only IPTC data
// and the stored IPTC digest give tags. The walk stops at the first block that lacks the signature
// or does not fit.
void read_resources(ByteSpan d, std::vector<Tag>& out) {
  std::uint64_t pos = 0;
  // Twelve bytes cover the signature, the id, the shortest name field and the size.
  while (in_range(d.size(), pos, 12) && has_bytes_at(d, pos, "8BIM")) {
    const std::uint16_t id = *get_u16be(d, pos + 4);
    // The name field is a count byte plus the text, padded to even: (n & ~1) + 2 gives 2 for n =
    // 0, 4 for n = 3 and 6 for n = 4.
    const std::uint64_t size_at = pos + 6 + (d[pos + 6] & ~1u) + 2;
    auto size = get_u32be(d, size_at);
    // A size field past the end stops the walk, as does a body that does not fit below.
    if (!size) return;
    auto body = sub_span(d, size_at + 4, *size);
    if (!body) return;
    // The MD5 of the raw dataset bytes is reported before the datasets themselves are decoded.
    if (id == 0x0404) {
      out.push_back(mk("CurrentIPTCDigest", "Current IPTC Digest", Value::string(md5::md5_hex(*body))));
      if (auto r = metadata::iptc::IptcReader::read(*body); r.ok())
        for (Tag& t : *r) out.push_back(std::move(t));
    } else if (id == 0x0425 && body->size() > 15) {
      out.push_back(mk("IPTCDigest", "IPTC Digest", Value::string(hex_of(body->first(16)))));
    }
    // The body is padded to even length; with an even block start, pos % 2 equals size % 2.
    pos = size_at + 4 + *size;
    pos += pos % 2;
  }
}

// An optional '+' and then digits only, no sign, spaces or fraction: "+42" gives 42, while "",
// "+", "-1" and "4294967296" give nullopt.
std::optional<std::uint32_t> parse_u32(std::string_view s) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + std::uint64_t(c - '0');
    // Checked after every digit, so v never exceeds 4294967295 * 10 + 9, well inside 64 bits.
    if (v > UINT32_MAX) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

// A DSC text without the parentheses that enclose all of it: "((a) (b))" gives "(a) (b)", while
// "x (y)" and "(a) (b)" stay as they are.
std::string_view strip_enclosing_parentheses(std::string_view v) {
  // Each pass strips one layer, and only when the '(' at the front is closed by the ')' at the
  // back.
  while (v.size() >= 2 && v.front() == '(' && v.back() == ')') {
    std::size_t depth = 0, i = 0;
    for (; i < v.size(); ++i) {
      // A backslash skips the next character, so an escaped parenthesis does not change the depth.
      if (v[i] == '\\') ++i;
      else if (v[i] == '(') ++depth;
      else if (v[i] == ')' && --depth == 0) break;
    }
    // "(a) (b)" stops here: its first '(' closes at index 2, not at the last index. An unbalanced
    // "((a)" ends the scan at the end of the text and also stays as it is.
    if (i != v.size() - 1) break;
    v = v.substr(1, v.size() - 2);
  }
  return v;
}

}  // namespace

// Reads at most the first 64 KiB. Lines are split at each CR or LF, so a CRLF leaves an empty
// line, which is skipped. The scan stops at an end-of-header marker, at a one-character line other
// than "%", or at the first line not starting with '%'. Other '%' lines are passed over without
// being returned. Offsets rather than text are returned, so that the caller can decode the raw
// bytes.
std::vector<std::pair<std::size_t, std::size_t>> dsc_comment_lines(std::span<const std::uint8_t> section) {
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  const std::string_view text = as_chars(section.first(std::min<std::size_t>(section.size(), 65536)));
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // Only one terminator character is consumed here; the LF of a CRLF becomes the empty line that
    // the check below skips.
    const std::size_t next = end + 1;
    // Any of these markers ends the header comments.
    if ((line.size() >= 13 && line.starts_with("%%EndComments")) ||
        (line.size() >= 15 && line.starts_with("%%BeginDocument")) ||
        (line.size() >= 13 && line.starts_with("%%BeginProlog")) ||
        (line.size() >= 12 && line.starts_with("%%BeginSetup")))
      break;
    if (line.empty() || line == "%") {
      start = next;
      continue;
    }
    // A one-character line other than "%" ends the header.
    if (line.size() == 1) break;
    if (!line.starts_with("%%") && !line.starts_with("%!")) {
      // A '%' comment of another kind is skipped; a line not starting with '%' ends the header.
      if (!line.starts_with('%')) break;
      start = next;
      continue;
    }
    lines.emplace_back(start, end);
    start = next;
  }
  return lines;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> dos_eps_section(std::span<const std::uint8_t> d) {
  // The offset and length are returned unchecked; read_postscript only uses them when they lie
  // inside the file.
  if (d.size() < 30 || !has_bytes_at(d, 0, "\xC5\xD0\xD3\xC6")) return std::nullopt;
  return std::pair<std::uint64_t, std::uint64_t>{*get_u32le(d, 4), *get_u32le(d, 8)};
}

Result<std::vector<Tag>> read_postscript(std::span<const std::uint8_t> data) {
  std::vector<Tag> out;
  // Without a DOS header, or with one whose section does not fit, the whole file is the section.
  std::uint64_t start = 0, length = data.size();
  if (auto dos = dos_eps_section(data)) {
    out.push_back(mk("EPSFormat", "EPS Format", Value::string("DOS Binary")));
    // The previews after the section are binary: the section is read (and decoded) alone.
    if (in_range(data.size(), dos->first, dos->second)) std::tie(start, length) = *dos;
  }
  // When the DOS section does not fit, start stays 0, the check runs on the binary header and the
  // file is rejected, together with the EPSFormat tag already made.
  if (!has_bytes_at(data, start, "%!PS") && !has_bytes_at(data, start, "%!Ad"))
    return Error::invalid_data("not a PostScript file");
  // Length is clamped to the bytes left after start.
  const ByteSpan section = data.subspan(start, std::min<std::uint64_t>(length, data.size() - start));

  // Header comments: the raw lines decode like the whole header would (only their bytes matter).
  const bool header_utf8 = encoding::is_valid_utf8(section.first(std::min<std::size_t>(section.size(), 65536)));
  // The encoding is chosen once, for the first 64 KiB: when those bytes are valid UTF-8 each line
  // is taken as is, and otherwise each line is read as Latin-1.
  for (const auto& [b, e] : dsc_comment_lines(section)) {
    const ByteSpan raw = section.subspan(b, e - b);
    const std::string text = header_utf8 ? std::string(as_chars(raw)) : encoding::latin1_to_utf8(raw);
    const std::string_view line = encoding::trim_whitespace(text);
    // The first prefix that matches decides the line.
    for (const Comment& c : kComments) {
      if (!line.starts_with(c.prefix)) continue;
      // An entry with an empty name ends the search with no tag.
      if (c.name.empty()) break;
      std::string_view v = encoding::trim_whitespace(line.substr(c.prefix.size()));
      // Only these text values lose their enclosing parentheses; a value such as a bounding box
      // stays as written.
      if (c.name == "Title" || c.name == "Creator" || c.name == "CreateDate" || c.name == "Author")
        v = strip_enclosing_parentheses(v);
      // A header of short comment lines makes a tag per line: each pays for itself.
      if (read_budget::charge_tag(2 * v.size()))
        out.push_back(mk(std::string(c.name), std::string(c.description), Value::string(std::string(v))));
      break;
    }
  }

  // XMP is cut from the undecoded section bytes, and only the first packet is read.
  const std::string_view raw = as_chars(section);
  if (const std::size_t begin = raw.find("<?xpacket begin"); begin != npos) {
    if (const std::size_t end = raw.find("<?xpacket end", begin); end != npos) {
      // The slice runs 20 bytes past the start of the end marker, cut by substr at the section
      // end, so that the closing instruction is included. Failed XMP parses are ignored.
      auto r = metadata::xmp::XmpReader::read(as_bytes(raw.substr(begin, end + 20 - begin)));
      if (r.ok())
        for (Tag& t : *r) out.push_back(std::move(t));
    }
  }

  // The section as text, CR read as LF.
  if (!read_budget::charge(section.size())) return out;
  std::string text = encoding::decode_utf8_or_latin1(section);
  // After this replacement a CRLF becomes two LFs, so line splits below meet empty lines rather
  // than CR characters.
  std::replace(text.begin(), text.end(), '\r', '\n');

  // Each block runs from its begin marker to the next "%EndPhotoshop", or to the end of the text
  // when no end marker follows.
  for (std::size_t at = text.find("%BeginPhotoshop:"); at != npos;) {
    const std::size_t stop = text.find("%EndPhotoshop", at);
    const std::string_view block = std::string_view(text).substr(at, stop == npos ? npos : stop - at);
    std::string hex;
    // Hex is taken only from the lines after the marker line.
    std::size_t line_start = block.find('\n');
    while (line_start != npos) {
      const std::size_t line_end = block.find('\n', line_start + 1);
      const std::string_view line =
          encoding::trim_whitespace(block.substr(line_start + 1, line_end == npos ? npos : line_end - line_start - 1));
      // Only "% " lines add hex; the end marker lies outside the block.
      if (line.size() >= 2 && line.starts_with("% ")) hex += line.substr(2);
      line_start = line_end;
    }
    Bytes bytes;
    int hi = -1;
    // Characters that are not hex digits are skipped, and a trailing unpaired digit is dropped:
    // "a5 0F" gives 0xA5, 0x0F.
    for (char c : hex) {
      int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (v < 0) continue;
      if (hi < 0) { hi = v; continue; }
      bytes.push_back(static_cast<std::uint8_t>(hi * 16 + v));
      hi = -1;
    }
    if (!bytes.empty() && read_budget::charge(bytes.size())) read_resources(bytes, out);
    if (stop == npos) break;
    // The search resumes after the 13 characters of "%EndPhotoshop".
    at = text.find("%BeginPhotoshop:", stop + 13);
  }

  for (std::size_t p = 0; p < text.size();) {
    std::size_t e = text.find('\n', p);
    if (e == npos) e = text.size();
    const std::string_view line = std::string_view(text).substr(p, e - p);
    p = e + 1;
    // The marker must begin the line; indented lines do not count.
    if (line.size() < 11 || !line.starts_with("%ImageData:")) continue;
    const std::string_view rest = encoding::trim_whitespace(line.substr(11));
    const auto items = encoding::split_whitespace(rest);
    // Width and height are each reported only when they parse, while ImageData keeps the whole
    // trimmed rest: "%ImageData: 640 480 8 3 0 1 1 \"beginimage\"" gives 640, 480 and that rest.
    if (items.size() >= 2) {
      if (auto w = parse_u32(items[0])) out.push_back(mk("ImageWidth", "Image Width", Value::u32(*w)));
      if (auto h = parse_u32(items[1])) out.push_back(mk("ImageHeight", "Image Height", Value::u32(*h)));
      out.push_back(mk("ImageData", "Image Data", Value::string(std::string(rest))));
    }
    // Only the first "%ImageData:" line is used, even one with fewer than two items.
    break;
  }
  return out;
}

}  // namespace metaweft::formats::postscript
