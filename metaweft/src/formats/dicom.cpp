// DICOM: one flat walk over the data elements, following the transfer syntax the file meta
// information names; elements of the built-in dictionary become tags.

#include "formats/dicom.hpp"

#include <bit>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/dicom_dictionary.hpp"

namespace metaweft::formats::dicom {

namespace {

// Values longer than this many bytes are never decoded; only their length is reported.
constexpr std::size_t kMaxPrintedValue = 1024;

std::string binary_text(std::uint64_t n) {
  return "(Binary data " + std::to_string(n) + " bytes, use -b option to extract)";
}

std::string strip_trailing_nuls(std::string s) {
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

// Trim, drop trailing NULs, trim again: the preparation of dates, times and UIDs.
std::string prepared(ByteSpan v) {
  const std::string text = encoding::decode_utf8_or_latin1(v);
  // The second trim removes spaces that sat before the NUL padding, for example "12 \0" becomes
  // "12 " and then "12".
  return std::string(encoding::trim_whitespace(strip_trailing_nuls(std::string(encoding::trim_whitespace(text)))));
}

// An empty string counts as all digits; callers check the length first.
bool ascii_digits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Each value is 2 bytes for US and SS, 8 for FD, and 4 for UL, SL and FL. Trailing bytes short of
// a whole value are dropped, so five US bytes give two space-separated numbers.
std::string numbers(ByteSpan v, std::string_view vr, Endian e) {
  const std::size_t width = vr == "US" || vr == "SS" ? 2 : vr == "FD" ? 8 : 4;
  std::string out;
  for (std::size_t off = 0; off + width <= v.size(); off += width) {
    if (!out.empty()) out += ' ';
    if (vr == "US") out += std::to_string(*get_u16(v, off, e));
    else if (vr == "SS") out += std::to_string(static_cast<std::int16_t>(*get_u16(v, off, e)));
    else if (vr == "UL") out += std::to_string(*get_u32(v, off, e));
    else if (vr == "SL") out += std::to_string(static_cast<std::int32_t>(*get_u32(v, off, e)));
    else if (vr == "FL") out += value::format_float_positional(std::bit_cast<float>(*get_u32(v, off, e)));
    else out += value::format_float_positional(std::bit_cast<double>(*get_u64(v, off, e)));
  }
  return out;
}

// UIDs: trimmed, then stripped of their NUL padding.
std::string uid_text(ByteSpan v) {
  return strip_trailing_nuls(std::string(encoding::trim_whitespace(encoding::decode_utf8_or_latin1(v))));
}

// The value's text by its VR (empty: no known VR).
std::string value_text(const DictEntry& entry, ByteSpan v, std::string_view vr, Endian e) {
  // Over-long values and element (7FE0,0010) are reported as binary before the VR is looked at.
  if (v.size() > kMaxPrintedValue || (entry.group == 0x7FE0 && entry.element == 0x0010)) return binary_text(v.size());
  if (vr == "OB" || vr == "OW") return binary_text(v.size());
  if (vr == "DA") {
    const std::string s = prepared(v);
    // Eight digits gain colons, for example "12345678" becomes "1234:56:78"; any other form is
    // returned as prepared.
    if (s.size() == 8 && ascii_digits(s)) return s.substr(0, 4) + ":" + s.substr(4, 2) + ":" + s.substr(6, 2);
    return s;
  }
  if (vr == "TM") {
    const std::string s = prepared(v);
    // Only the first six characters need to be digits; the rest stays after the seconds, so
    // "123456.5" becomes "12:34:56.5".
    if (s.size() >= 6 && ascii_digits(std::string_view(s).substr(0, 6)))
      return s.substr(0, 2) + ":" + s.substr(2, 2) + ":" + s.substr(4);
    return s;
  }
  if (vr == "US" || vr == "SS" || vr == "UL" || vr == "SL" || vr == "FL" || vr == "FD") return numbers(v, vr, e);
  if (vr == "UI") return uid_text(v);
  // Other VRs drop trailing spaces, then trailing NULs, then leading spaces, and then get a final
  // whitespace trim. An all-space value gives empty text.
  std::string s = encoding::decode_utf8_or_latin1(v);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  s = strip_trailing_nuls(std::move(s));
  const std::size_t lead = s.find_first_not_of(' ');
  return std::string(encoding::trim_whitespace(lead == std::string::npos ? std::string_view() : std::string_view(s).substr(lead)));
}

// These elements hold UIDs whose printed form is looked up by uid_name.
bool is_uid_element(std::uint16_t g, std::uint16_t e) {
  return (g == 0x0002 && (e == 0x0002 || e == 0x0003 || e == 0x0010 || e == 0x0012)) ||
         (g == 0x0008 && (e == 0x0016 || e == 0x0018)) || (g == 0x0020 && (e == 0x000D || e == 0x000E || e == 0x0052));
}

// Explicit headers for these VRs are 12 bytes: two reserved bytes after the VR, then a 32-bit
// length at offset 8.
bool is_long_vr(std::string_view vr) {
  return vr == "OB" || vr == "OF" || vr == "OW" || vr == "SQ" || vr == "UN" || vr == "UT";
}

}  // namespace

Result<std::vector<Tag>> read_dicom(std::span<const std::uint8_t> d) {
  // The file needs a 128-byte preamble followed by the "DICM" magic at offset 128. Anything
  // shorter, or without the magic, is rejected as not DICOM.
  if (d.size() < 132 || !has_bytes_at(d, 128, "DICM")) return Error::invalid_data("not a DICOM file");
  std::vector<Tag> tags;
  // With fewer than eight bytes after the magic no element header fits, so the result is an empty
  // tag list rather than an error.
  if (d.size() < 140) return tags;
  bool implicit = false;
  Endian order = Endian::Little;
  // Holds the transfer syntax UID read from (0002,0010) until the file meta group ends. Until then
  // the walk stays explicit little-endian.
  std::optional<std::string> pending_syntax;
  // Set from the group length element (0002,0000) as the offset just past the meta group.
  std::optional<std::uint64_t> meta_end;
  std::uint64_t pos = 132;
  while (pos + 8 <= d.size()) {
    // The switch takes effect at the first element that is outside group 2 or at or past meta_end.
    // That element's group is read in the meta order. A syntax other than the two compared below
    // gives explicit little-endian.
    if (pending_syntax) {
      const std::uint16_t g = *get_u16(d, pos, order);
      if (g != 0x0002 || (meta_end && pos >= *meta_end)) {
        implicit = *pending_syntax == "1.2.840.10008.1.2";
        order = *pending_syntax == "1.2.840.10008.1.2.2" ? Endian::Big : Endian::Little;
        pending_syntax.reset();
      }
    }
    const std::uint16_t group = *get_u16(d, pos, order);
    const std::uint16_t element = *get_u16(d, pos + 2, order);
    std::string file_vr;
    std::uint64_t header = 8;
    std::uint32_t length;
    const bool delimiter = group == 0xFFFE && (element == 0xE000 || element == 0xE00D || element == 0xE0DD);
    const auto is_cap = [](std::uint8_t c) { return c >= 'A' && c <= 'Z'; };
    // VR letters are taken only when both bytes are uppercase ASCII. Otherwise the header is read
    // as implicit, with a 32-bit length at offset 4.
    if (implicit || delimiter || !is_cap(d[pos + 4]) || !is_cap(d[pos + 5])) {
      length = *get_u32(d, pos + 4, order);
    } else {
      file_vr = std::string(as_chars(d.subspan(pos + 4, 2)));
      if (is_long_vr(file_vr)) {
        // A long-VR header needs 12 bytes; if they do not fit, the walk ends.
        if (pos + 12 > d.size()) break;
        header = 12;
        length = *get_u32(d, pos + 8, order);
      } else {
        length = *get_u16(d, pos + 6, order);
      }
    }
    const std::uint64_t start = pos + header;
    // An undefined length skips nothing. The walk moves into the contents, so nested items are
    // read as ordinary elements.
    if (length == 0xFFFFFFFF) {
      // Sequences, items and encapsulated pixel data: their contents are walked in place.
      pos = start;
      continue;
    }
    const std::uint64_t end = start + length;
    // A value running past the data ends the walk, and the tags so far are returned.
    if (end > d.size()) break;
    const ByteSpan v = d.subspan(start, length);
    // The meta group's end is the end of this element plus the group length it holds.
    if (group == 0x0002 && element == 0x0000 && length == 4) meta_end = end + *get_u32(v, 0, order);
    // The position advances before the dictionary lookup, so elements with no entry are skipped
    // whole.
    pos = end;
    const DictEntry* entry = tag_entry(group, element);
    if (!entry) continue;
    // Implicit data sets (and elements whose header holds no VR letters) store no VR: the
    // dictionary's stands in.
    const std::string_view vr = file_vr.empty() ? std::string_view(entry->vr) : std::string_view(file_vr);
    std::string text = value_text(*entry, v, vr, order);
    std::string print = text;
    // For UID elements only the printed form takes the UID's name; the value keeps the raw UID.
    if (is_uid_element(group, element)) {
      if (auto name = uid_name(text)) print = std::string(*name);
    } else if (group == 0x0028 && element == 0x0103 && v.size() >= 2) {
      const std::uint16_t rep = *get_u16(v, 0, order);
      if (rep <= 1) print = rep == 0 ? "Unsigned" : "Signed";
    }
    // The charge covers the tag and its text copies. Once it is refused, the walk stops with the
    // tags already collected.
    if (!read_budget::charge_text(sizeof(Tag) + text.size() + print.size() + 3 * std::string_view(entry->name).size()))
      break;
    // Recorded here and applied by the check at the top of the loop once the meta group ends.
    if (group == 0x0002 && element == 0x0010) pending_syntax = uid_text(v);
    tags.push_back(misc::make_tag({"DICOM", "DICOM", "Image"}, entry->name, entry->description,
                                  Value::string(std::move(text)), std::move(print)));
  }
  return tags;
}

}  // namespace metaweft::formats::dicom
