/*
 * Decodes several small APPn payloads, each into text tags read from fixed offsets or from a short
 * directory. The functions share no state. Each builds its tags through add, which uses the same
 * text for the raw and printed value. trim_unicode_whitespace and parse_decimal serve the Media
 * Jukebox decoder for element text and its date.
 */
#include "formats/jpeg_small_appn.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::jpeg {
namespace {

void add(std::vector<Tag>& out, const TagGroup& g, const std::string& name, std::string text) {
  out.push_back(misc::make_tag(g, name, name, Value::string(text), text));
}

// Returns the listed name for a code, or the code as a decimal number when it is not listed.
std::string byte_or(std::uint8_t b, std::initializer_list<std::pair<int, const char*>> names) {
  for (auto [k, v] : names)
    if (k == b) return v;
  return std::to_string(b);
}

}  // namespace

// Walks code points, remembering where the first non-space one starts and where the last one ends.
// For example, "  ab " gives "ab". Empty or all-space input gives an empty view.
std::string_view trim_unicode_whitespace(std::string_view s) {
  std::size_t pos = 0, first = std::string_view::npos, last_end = 0;
  while (pos < s.size()) {
    const std::size_t at = pos;
    if (!encoding::is_unicode_whitespace(encoding::next_code_point(s, pos))) {
      if (first == std::string_view::npos) first = at;
      last_end = pos;
    }
  }
  if (first == std::string_view::npos) return {};
  return s.substr(first, last_end - first);
}

std::vector<Tag> process_nitf(std::span<const std::uint8_t> d) {
  std::vector<Tag> out;
  // Bytes 0 to 13 are read without checks, so 14 bytes are required. The flags word is added only
  // when 4 more bytes follow. Byte 11 is not read.
  if (d.size() < 14) return out;
  const TagGroup g{"APP6", "NITF", "Image"};
  char version[16];
  // The major and minor bytes print as "major.minor" with two minor digits, so 1 and 2 give
  // "1.02".
  std::snprintf(version, sizeof version, "%u.%02u", d[0], d[1]);
  add(out, g, "NITFVersion", version);
  const std::uint8_t fmt[1] = {d[2]};
  // Any byte other than the one listed appears as its single Latin-1 character.
  add(out, g, "ImageFormat", d[2] == 0x42 ? "IMode B" : encoding::latin1_to_utf8(fmt));
  add(out, g, "BlocksPerRow", std::to_string(*get_u16be(d, 3)));
  add(out, g, "BlocksPerColumn", std::to_string(*get_u16be(d, 5)));
  add(out, g, "ImageColor", byte_or(d[7], {{0, "Monochrome"}}));
  add(out, g, "BitDepth", std::to_string(d[8]));
  add(out, g, "ImageClass", byte_or(d[9], {{0, "General Purpose"}, {4, "Tactical Imagery"}}));
  add(out, g, "JPEGProcess",
      byte_or(d[10], {{1, "Baseline sequential DCT, Huffman coding, 8-bit samples"},
                      {4, "Extended sequential DCT, Huffman coding, 12-bit samples"}}));
  add(out, g, "StreamColor", byte_or(d[12], {{0, "Monochrome"}}));
  add(out, g, "StreamBitDepth", std::to_string(d[13]));
  if (auto flags = get_u32be(d, 14)) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", *flags);
    add(out, g, "Flags", hex);
  }
  return out;
}

// The payload is TIFF-like: a byte-order mark, a 32-bit directory offset at 4, a 16-bit entry
// count, then 12-byte entries of tag, type, count and offset. Only tag 0xC4A5 entries of types 1,
// 2, 6 or 7 with at least 11 bytes are read. They need "PrintIM" followed by a 4-byte version.
std::vector<Tag> process_eppim(std::span<const std::uint8_t> d) {
  std::vector<Tag> out;
  Endian e;
  if (has_bytes_at(d, 0, "II")) e = Endian::Little;
  else if (has_bytes_at(d, 0, "MM")) e = Endian::Big;
  else return out;
  const auto dir = get_u32(d, 4, e);
  if (!dir) return out;
  const auto count = get_u16(d, *dir, e);
  if (!count || *count == 0) return out;
  const std::uint64_t first = std::uint64_t(*dir) + 2;
  const std::uint64_t fit = (d.size() - first) / 12;  // first <= size: the count was read
  // Entries past the end of the data are never read. For example, 100 bytes with the entries
  // starting at 10 allow 7 entries, whatever the count says.
  const std::uint64_t n = std::min<std::uint64_t>(*count, fit);
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::uint64_t at = first + 12 * i;
    const std::uint16_t tag = *get_u16(d, at, e);
    const std::uint16_t type = *get_u16(d, at + 2, e);
    const std::uint32_t cnt = *get_u32(d, at + 4, e);
    const std::uint32_t off = *get_u32(d, at + 8, e);
    if (tag != 0xC4A5 || !(type == 1 || type == 2 || type == 6 || type == 7) || cnt < 11) continue;
    const auto value = sub_span(d, off, cnt);
    if (!value || !has_bytes_at(*value, 0, "PrintIM")) continue;
    std::string v = encoding::decode_utf8_or_latin1(value->subspan(7, 4));
    while (!v.empty() && v.back() == '\0') v.pop_back();
    out.push_back(misc::make_tag({"PrintIM", "PrintIM", "Printing"}, "PrintIMVersion", "PrintIM Version",
                                 Value::string(v), v));
  }
  return out;
}

std::vector<Tag> process_spiff(std::span<const std::uint8_t> d) {
  std::vector<Tag> out;
  const TagGroup g{"APP8", "SPIFF", "Image"};
  // Each field is read only after the size check that covers it, so a short payload yields a
  // shorter tag list.
  if (d.size() < 2) return out;
  add(out, g, "SPIFFVersion", std::to_string(d[0]) + "." + std::to_string(d[1]));
  static constexpr const char* kSpaces[] = {
      "Bi-level", "YCbCr, ITU-R BT 709, video", "No color space specified", "YCbCr, ITU-R BT 601-1, RGB",
      "YCbCr, ITU-R BT 601-1, video", nullptr, nullptr, nullptr, "Gray-scale", "PhotoYCC", "RGB", "CMY",
      "CMYK", "YCCK", "CIELab"};
  static constexpr const char* kCompression[] = {
      "Uncompressed, interleaved, 8 bits per sample", "Modified Huffman", "Modified READ",
      "Modified Modified READ", "JBIG", "JPEG"};
  static constexpr const char* kUnits[] = {"None", "inches", "cm"};
  if (d.size() < 15) return out;
  // Codes past a table's end, and codes whose entry is null, give no tag.
  if (d[14] < std::size(kSpaces) && kSpaces[d[14]]) add(out, g, "ColorSpace", kSpaces[d[14]]);
  if (d.size() < 17) return out;
  if (d[16] < std::size(kCompression)) add(out, g, "Compression", kCompression[d[16]]);
  if (d.size() < 18) return out;
  if (d[17] < std::size(kUnits)) add(out, g, "ResolutionUnit", kUnits[d[17]]);
  // The Y resolution comes before the X resolution in the data, at 18 and 22.
  if (auto y = get_u32be(d, 18)) add(out, g, "YResolution", std::to_string(*y));
  if (auto x = get_u32be(d, 22)) add(out, g, "XResolution", std::to_string(*x));
  return out;
}

namespace {

// Takes the first opening tag and the first closing tag after it, trimmed. There is no handling of
// nesting, attributes or entities.
std::optional<std::string_view> element_text(std::string_view text, const std::string& name) {
  const std::string open = "<" + name + ">", close = "</" + name + ">";
  const auto at = text.find(open);
  if (at == std::string_view::npos) return std::nullopt;
  const auto from = at + open.size();
  const auto end = text.find(close, from);
  if (end == std::string_view::npos) return std::nullopt;
  return trim_unicode_whitespace(text.substr(from, end - from));
}

}  // namespace

// Optional sign, digits with an optional fraction, optional exponent; nothing else.
std::optional<double> parse_decimal(std::string_view s) {
  // The pre-scan accepts only the grammar, so from_chars never sees words such as "inf". The sign
  // is skipped here and applied at the end. For example, "-1.5e2" parses "1.5e2" as 150 and
  // returns -150. "." has no digit and is refused, while "1." is accepted.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t body = i;
  bool digit = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, digit = true;
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) digit = true;
  if (!digit) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const std::size_t exp_digits = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    if (j == exp_digits) return std::nullopt;
    i = j;
  }
  if (i != s.size()) return std::nullopt;
  double v = 0;
  // from_chars takes no leading '+'; a result out of range is refused.
  const auto r = std::from_chars(s.data() + body, s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return s[0] == '-' ? -v : v;
}

std::vector<Tag> process_media_jukebox_xml(std::span<const std::uint8_t> xml) {
  std::vector<Tag> out;
  const std::string text = encoding::decode_utf8_or_latin1(xml);
  const TagGroup g{"XML", "MediaJukebox", "Image"};
  // Each of these elements gives a tag only when it is present and non-empty after trimming.
  for (const char* name : {"Tool_Name", "Tool_Version", "People", "Places", "Album", "Name"}) {
    const auto v = element_text(text, name);
    if (v && !v->empty()) add(out, g, name, std::string(*v));
  }
  const auto date = element_text(text, "Date");
  if (!date) return out;
  const auto days = parse_decimal(*date);
  if (!days) return out;
  // The date is a day count with a fractional part: 25569 days are subtracted and the rest is
  // scaled to seconds. For example, 25570.5 gives 129600 seconds.
  const double secs = (*days - 25569.0) * 86400.0;
  // Only a value inside the signed 64-bit range converts; 2^63 itself is just outside it.
  if (!std::isfinite(secs) || secs >= 9223372036854775808.0 || secs < -9223372036854775808.0) return out;
  add(out, {"XML", "MediaJukebox", "Time"}, "Date",
      local_date::utc_datetime(static_cast<std::int64_t>(secs)));
  return out;
}

std::vector<Tag> process_graphicconverter(std::span<const std::uint8_t> payload) {
  std::vector<Tag> out;
  // The payload must start with 'Q'. Leading Unicode white space is skipped, and the ASCII digits
  // that follow become Quality, so "Q 85" gives "85". A payload with no digit, or only white
  // space, gives no tag.
  if (payload.empty() || payload[0] != 'Q') return out;
  const std::string text = encoding::decode_utf8_or_latin1(payload.subspan(1));
  std::string_view rest = text;
  std::size_t pos = 0, start = rest.size();
  while (pos < rest.size()) {
    const std::size_t at = pos;
    if (!encoding::is_unicode_whitespace(encoding::next_code_point(rest, pos))) { start = at; break; }
  }
  rest.remove_prefix(start);
  std::size_t n = 0;
  while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') ++n;
  if (n == 0) return out;
  add(out, {"APP15", "GraphConv", "Image"}, "Quality", std::string(rest.substr(0, n)));
  return out;
}

}  // namespace metaweft::formats::jpeg
