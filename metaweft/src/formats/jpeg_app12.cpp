/*
 * Turns APP12 payloads into tags: process_ducky walks a list of length-prefixed records, and
 * process_app12_picture_info splits the payload text into lines, tracks the latest [section] line
 * and reads the key=value pairs of every other line through next_key and pair_tag. pair_tag maps
 * known keys to fixed names and formatted print values and derives names for the rest.
 */
#include "formats/jpeg_app12.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"
#include "formats/jpeg_small_appn.hpp"

namespace metaweft::formats::jpeg {

// Each record is a big-endian tag, a length and that many data bytes; tag 0 or a record that
// overruns the data ends the list. Tag 1 prints its first four bytes as a percent, so 00 00 00 50
// gives "80%", while tags 2 and 3 decode the UTF-16BE text after those four bytes; other tags are
// skipped.
std::vector<Tag> process_ducky(std::span<const std::uint8_t> d) {
  std::vector<Tag> out;
  if (d.size() < 4) return out;
  std::uint64_t off = 0;
  while (d.size() - off >= 4) {
    const std::uint16_t tag = *get_u16be(d, off);
    const std::uint16_t len = *get_u16be(d, off + 2);
    if (tag == 0 || !in_range(d.size(), off + 4, len)) break;
    if (len >= 4 && tag >= 1 && tag <= 3) {
      std::string text;
      if (tag == 1) text = std::to_string(*get_u32be(d, off + 4)) + "%";
      else text = encoding::decode_utf16be(d.subspan(off + 8, len - 4u));
      static constexpr const char* kNames[] = {"Quality", "Comment", "Copyright"};
      const char* name = kNames[tag - 1];
      if (!text.empty())
        out.push_back(misc::make_tag({"Ducky", "Ducky", tag == 3 ? "Author" : "Image"}, name, name,
                                     Value::string(text), text));
    }
    // Widened so adding the length cannot wrap the offset.
    off += 4 + std::uint64_t(len);
  }
  return out;
}

namespace {

bool key_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '#' || c == '_';
}

// The first maximal run of key characters from `from` that is followed by "=": {start, end}.
std::optional<std::pair<std::size_t, std::size_t>> next_key(std::string_view line, std::size_t from) {
  // A run not followed by '=' is skipped whole, so in "a b=1" the key is "b" and never "a".
  std::size_t p = from;
  while (p < line.size()) {
    if (!key_char(line[p])) { ++p; continue; }
    std::size_t e = p;
    while (e < line.size() && key_char(line[e])) ++e;
    if (e < line.size() && line[e] == '=') return std::pair{p, e};
    p = e;
  }
  return std::nullopt;
}

// Only the end is trimmed: the result keeps s's start and ends where the trimmed view ends, and is
// empty when s is all whitespace.
std::string_view trim_end(std::string_view s) {
  const std::string_view t = trim_unicode_whitespace(s);
  return t.empty() ? t : s.substr(0, static_cast<std::size_t>(t.data() - s.data()) + t.size());
}

// The value is read as microseconds: "8000" is 0.008 s and prints "1/125", "2000000" prints as a
// plain number of seconds, and zero or unparsable text gives "0".
std::string exposure_time(std::string_view value) {
  const double t = parse_decimal(value).value_or(0.0) / 1e6;
  if (!(t > 0)) return "0";
  if (t >= 1) return value::format_float_positional(t);
  // "%.0f" prints the rounded reciprocal in full digits, whatever its size.
  char buf[400];
  std::snprintf(buf, sizeof buf, "1/%.0f", std::round(1 / t));
  return buf;
}

// Leading non-digits are dropped, so "F2.8" prints "2.8" and "f/11" prints "11.0"; text that still
// won't parse is returned as it stands.
std::string fnumber(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && !(value[i] >= '0' && value[i] <= '9')) ++i;
  const std::string_view rest = value.substr(i);
  const auto n = parse_decimal(rest);
  if (!n) return std::string(rest);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.1f", *n);
  return buf;
}

// Seconds since the epoch with one optional leading '+'; "+-5", trailing junk or any other parse
// failure falls back to 0.
std::string timedate(std::string_view value) {
  std::int64_t secs = 0;
  std::string_view v = value;
  if (!v.empty() && v[0] == '+') v.remove_prefix(1);
  const auto r = std::from_chars(v.data(), v.data() + v.size(), secs);
  if (r.ec != std::errc() || r.ptr != v.data() + v.size() || (v.size() != value.size() && v.starts_with('-')))
    secs = 0;
  return local_date::utc_datetime(secs);
}

std::string off_on(std::string_view value) {
  return value == "0" ? "Off" : value == "1" ? "On" : std::string(value);
}

// The tag of one pair, named by the key table or derived from the key.
void pair_tag(std::string_view key, std::string_view value, const std::string& section,
              std::vector<Tag>& out) {
  // Known keys get fixed names and categories; the print value defaults to the raw text.
  std::string name, category = "Image", print(value);
  if (key == "Type") name = "CameraType", category = "Camera";
  else if (key == "shtr" || key == "Shutter") name = "ExposureTime", print = exposure_time(value);
  else if (key == "Macro") name = "Macro", print = off_on(value);
  else if (key == "Flash") name = "Flash", print = off_on(value);
  else if (key == "FWare") name = "FirmwareVersion", category = "Camera";
  else if (key == "ylevel") name = "YLevel";
  else if (key == "Serial#") name = "SerialNumber", category = "Camera";
  else if (key == "FNumber") name = "FNumber", print = fnumber(value);
  else if (key == "ExpBias") name = "ExposureCompensation";
  else if (key == "YTarget") name = "YTarget";
  else if (key == "TimeDate") name = "DateTimeOriginal", category = "Time", print = timedate(value);
  else if (key == "ImageSize") {
    name = "ImageSize";
    for (char& c : print)
      if (c == '-') c = 'x';
  } else {
    // Other keys lose every '#', get an upper-case first letter and, when one character long or
    // starting with '-' or a digit, a "Tag" prefix: "iso" becomes "Iso" and "3d" becomes "Tag3d".
    for (char c : key)
      if (c != '#') name += c;
    if (name.empty()) return;
    if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    if (name.size() == 1 || name[0] == '-' || (name[0] >= '0' && name[0] <= '9')) name = "Tag" + name;
    std::string lower = section;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Camera is chosen for these names or for any section whose name holds "camera" in any letter
    // case.
    if (name == "ID" || name == "Version" || name == "CameraType" || name == "SerialNumber" ||
        lower.find("camera") != std::string::npos)
      category = "Camera";
  }
  out.push_back(misc::make_tag({"APP12", "APP12", category}, name, name, Value::string(std::string(value)),
                               std::move(print)));
}

}  // namespace

std::vector<Tag> process_app12_picture_info(std::span<const std::uint8_t> payload) {
  std::vector<Tag> out;
  const std::string text = encoding::decode_utf8_or_latin1(payload);
  std::string section;
  std::size_t start = 0;
  while (start <= text.size()) {
    // NUL, LF and CR all end a line; the loop runs while start is at most the size so the text
    // after the last separator is read too.
    std::size_t end = text.find_first_of(std::string_view("\0\n\r", 3), start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = trim_unicode_whitespace(std::string_view(text).substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    // A [name] line sets the section for the lines that follow; one without ']' keeps the old
    // section.
    if (line[0] == '[') {
      const auto close = line.find(']');
      if (close != std::string_view::npos) section = std::string(line.substr(1, close - 1));
      continue;
    }
    auto key = next_key(line, 0);
    // A line may hold several pairs: each value runs to the start of the next key, so
    // "FNumber=F2.8 Flash=1" yields "F2.8" and "1"; empty values make no tag.
    while (key) {
      const std::size_t vstart = key->second + 1;
      const auto next = next_key(line, vstart);
      const std::size_t vend = next ? next->first : line.size();
      const std::string_view k = line.substr(key->first, key->second - key->first);
      const std::string_view v = trim_end(line.substr(vstart, vend - vstart));
      if (!v.empty()) pair_tag(k, v, section, out);
      key = next;
    }
  }
  return out;
}

}  // namespace metaweft::formats::jpeg
