// Nikon records the walker decodes in place, the NikonScan directory, the Nikon Capture offsets
// and the pass that deciphers copies of the enciphered records after the walk.

#include "metadata/makernotes_nikon.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "metadata/nikon_decrypt.hpp"
#include "tags/makernotes.hpp"

namespace metaweft::metadata::makernotes {
namespace {

using Span = std::span<const std::uint8_t>;
using text_number::fixed;
using formats::misc::make_tag;
using tags::makernotes::mk_nikon_str;
using tags::makernotes::read_u16;
using tags::makernotes::read_u32;

// The walker's own cap on a directory's entry count.
constexpr std::uint64_t kMaxEntries = 500;
// Caps for the NikonScan directory, the preview directory and the Nikon Capture offset list;
// larger counts are cut, not rejected.
constexpr std::uint64_t kMaxScanEntries = 50;
constexpr std::uint64_t kMaxPreviewEntries = 20;
constexpr std::uint32_t kMaxCaptureOffsets = 10;

// Prints the low byte of b as two upper-case hex digits, so 0x1A5 gives "0xA5".
std::string hex2(unsigned b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", b & 0xFF);
  return buf;
}

// A record version: its first four bytes when they are valid UTF-8.
std::optional<std::string> version_text(Span b) {
  if (b.size() < 4 || !encoding::is_valid_utf8(b.first(4))) return std::nullopt;
  return std::string(as_chars(b.first(4)));
}

// Counts code points. When next_code_point does not move, one byte is skipped and counted, so the
// loop ends on any input.
std::size_t code_points(std::string_view s) {
  std::size_t n = 0, pos = 0;
  while (pos < s.size()) {
    const std::size_t before = pos;
    encoding::next_code_point(s, pos);
    if (pos == before) ++pos;
    ++n;
  }
  return n;
}

// "{}" of a 64-bit float: shortest round-trip digits, no exponent.
std::string shortest(double x) { return value::format_float_positional(x); }

// ---- records of the walker ----

std::vector<Tag> preview_ifd(Span b, bool be, Span data) {
  // The record's first word is an offset into data, the whole note, pointing at a directory: a
  // 2-byte count followed by 12-byte entries. Offset 0 means there is none.
  std::vector<Tag> out;
  const std::uint64_t p = read_u32(b, 0, be);
  if (p == 0 || p >= data.size() || !in_range(data.size(), p, 2)) return out;
  const std::uint64_t n = std::min<std::uint64_t>(read_u16(data, p, be), kMaxPreviewEntries);
  for (std::uint64_t k = 0; k < n; ++k) {
    const std::uint64_t e = p + 2 + 12 * k;
    if (!in_range(data.size(), e, 12)) break;
    const std::uint16_t id = read_u16(data, e, be);
    const std::uint32_t v = read_u32(data, e + 8, be);
    // Only entries 0x0201 and 0x0202 give tags; their value field is read as a number whatever the
    // entry's type.
    if (id == 0x0201) {
      out.push_back(mk_nikon_str("PreviewImageStart", std::to_string(v)));
    } else if (id == 0x0202) {
      out.push_back(mk_nikon_str("PreviewImageLength", std::to_string(v)));
      // A nonzero length adds a PreviewImage tag with an empty binary value, whose text gives the
      // length, such as "(Binary data 5120 bytes)".
      if (v != 0) {
        // The preview's bytes are not copied.
        out.push_back(make_tag({"MakerNotes", "PreviewIFD", "Image"}, "PreviewImage",
                               "Preview Image", Value::binary({}),
                               "(Binary data " + std::to_string(v) + " bytes)"));
      }
    }
  }
  return out;
}

constexpr const char* kAfAreaModes[] = {
    "Single Area",        "Dynamic Area",       "Dynamic Area (closest subject)",
    "Group Dynamic",      "Single Area (wide)", "Dynamic Area (wide)"};
constexpr const char* kAfPoints[] = {"Center",    "Top",         "Bottom",     "Mid-left",
                                     "Mid-right", "Upper-left",  "Upper-right", "Lower-left",
                                     "Lower-right", "Far Left",  "Far Right"};

// Byte 0 picks the area mode, byte 1 the primary point, and bytes 2-3 a mask of points in focus.
// An out-of-table byte 0 or 1 drops only its own tag.
std::vector<Tag> af_info(Span b) {
  std::vector<Tag> out;
  if (b.size() < 4) return out;
  if (b[0] < std::size(kAfAreaModes)) out.push_back(mk_nikon_str("AFAreaMode", kAfAreaModes[b[0]]));
  if (b[1] < std::size(kAfPoints)) out.push_back(mk_nikon_str("AFPoint", kAfPoints[b[1]]));
  // Little-endian whatever the note's order.
  const unsigned mask = b[2] | (b[3] << 8);
  std::string in_focus;
  // Bit k names kAfPoints[k], so mask 0x0003 gives "Center, Top". Bits 11 and above are ignored,
  // and an empty mask prints "(none)".
  for (unsigned bit = 0; bit < std::size(kAfPoints); ++bit) {
    if (!(mask & (1u << bit))) continue;
    if (!in_focus.empty()) in_focus += ", ";
    in_focus += kAfPoints[bit];
  }
  out.push_back(mk_nikon_str("AFPointsInFocus", in_focus.empty() ? "(none)" : in_focus));
  return out;
}

// The version picks where the four 16-bit levels start: "0102" at 6, "0103" at 20 and "0100" at
// 72. Each needs all 8 level bytes present, and any other version gives nothing.
std::vector<Tag> color_balance(Span b, bool be) {
  const auto version = version_text(b);
  if (!version) return {};
  std::uint64_t at = 0;
  if (*version == "0103" && b.size() >= 28) at = 20;
  else if (*version == "0100" && b.size() >= 80) at = 72;
  else if (*version == "0102" && b.size() >= 14) at = 6;
  else return {};
  std::string text;
  for (int i = 0; i < 4; ++i) {
    if (i) text += ' ';
    text += std::to_string(read_u16(b, at + 2 * i, be));
  }
  std::vector<Tag> out;
  out.push_back(mk_nikon_str("WB_RGBGLevels", std::move(text)));
  return out;
}

constexpr const char* kFlashSources[] = {"None", "External", "Internal"};
constexpr const char* kFlashControlModes[] = {
    "Off",       "iTTL-BL",     "iTTL", "Auto Aperture", "Automatic", "GN (distance priority)",
    "Manual",    "Repeating Flash"};

// Names a group's control-mode nibble. Nibbles 4, 5 and 7 upward give an empty string, so the
// caller adds no tag.
std::string group_control_mode(unsigned nibble) {
  switch (nibble) {
    case 0: return "Off";
    case 1: return "iTTL-BL";
    case 2: return "iTTL";
    case 3: return "Auto Aperture";
    case 6: return "Manual";
    default: return {};
  }
}

// Fields are added only as the record grows: 5 bytes give the version, 15 the core fields, and
// bytes 15 to 18 each add one group field.
std::vector<Tag> flash_info(Span b) {
  std::vector<Tag> out;
  if (b.size() < 5) return out;
  // The version prints empty when bytes 0-3 are not valid UTF-8.
  out.push_back(mk_nikon_str("FlashInfoVersion", version_text(b).value_or("")));
  if (b.size() < 15) return out;
  if (b[4] <= 2) out.push_back(mk_nikon_str("FlashSource", kFlashSources[b[4]]));
  if (b[6] != 0) {
    char buf[16];
    // Firmware prints as major.minor with two minor digits, so bytes 3 and 10 give "3.10".
    std::snprintf(buf, sizeof buf, "%u.%02u", unsigned(b[6]), unsigned(b[7]));
    out.push_back(mk_nikon_str("ExternalFlashFirmware", buf));
  }
  out.push_back(mk_nikon_str("FlashCommanderMode", (b[9] & 0x80) ? "On" : "Off"));
  if ((b[10] & 0x0F) <= 7)
    out.push_back(mk_nikon_str("FlashControlMode", kFlashControlModes[b[10] & 0x0F]));
  // Compensation is the high nibble in sixths, so a nibble of 3 gives "0.5".
  out.push_back(mk_nikon_str("FlashCompensation", shortest((b[10] >> 4) / 6.0)));
  out.push_back(mk_nikon_str("ExternalFlashFlags", b[8] ? hex2(b[8]) : "(none)"));
  out.push_back(mk_nikon_str("FlashGNDistance", std::to_string(b[14])));
  if (b.size() < 16) return out;
  if (auto m = group_control_mode(b[15] & 0x0F); !m.empty())
    out.push_back(mk_nikon_str("FlashGroupAControlMode", std::move(m)));
  if (b.size() < 17) return out;
  if (auto m = group_control_mode(b[16] & 0x0F); !m.empty())
    out.push_back(mk_nikon_str("FlashGroupBControlMode", std::move(m)));
  if (b.size() < 18) return out;
  out.push_back(mk_nikon_str("FlashGroupACompensation", shortest((b[17] >> 4) / 6.0)));
  if (b.size() < 19) return out;
  out.push_back(mk_nikon_str("FlashGroupBCompensation", shortest((b[18] >> 4) / 6.0)));
  return out;
}

// ---- the NikonScan directory ----

Tag scan_tag(const char* name, std::string text) {
  return make_tag({"MakerNotes", "NikonScan", "Image"}, name, name, Value::string(text), text);
}

// Decodes the text and drops trailing NULs; used for the scan directory's two text entries.
std::string text_without_nuls(Span b) {
  std::string s = encoding::decode_utf8_or_latin1(b);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

// A signed ratio as "{:.2}"; a zero denominator counts as 0.
std::string gain(Span b, std::uint64_t at, bool be) {
  const auto num = static_cast<std::int32_t>(read_u32(b, at, be));
  const auto den = static_cast<std::int32_t>(read_u32(b, at + 4, be));
  return fixed(den == 0 ? 0.0 : double(num) / double(den), 2);
}

// Byte size of a directory value; the count itself for types without a fixed unit.
std::uint64_t value_size(std::uint16_t type, std::uint32_t count) {
  // Element sizes by TIFF type number. Types 0 to 2 and every type past 13 count one byte per
  // element, and type 5 with count 3 is 24 bytes.
  static constexpr std::uint8_t kUnits[] = {0, 0, 0, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
  const std::uint64_t unit = type < std::size(kUnits) && kUnits[type] ? kUnits[type] : 1;
  return unit * count;
}

// ---- deciphering ----

struct Keys {
  std::optional<std::uint8_t> serial;  // none when the serial number is not a number
  // Zero means no usable ShutterCount, and decrypt_nikon_subtables then deciphers nothing.
  std::uint32_t shutter_count = 0;
};

// Takes whichever SerialNumber2 or SerialNumber tag comes first in tags, and the first
// ShutterCount. The count is used only when its raw value is an 8, 16 or 32-bit unsigned integer.
Keys find_keys(const std::vector<Tag>& tags) {
  Keys k;
  std::optional<std::string> serial;
  bool count_seen = false;
  for (const Tag& t : tags) {
    if (!serial && (t.name == "SerialNumber2" || t.name == "SerialNumber")) serial = t.print_value;
    if (!count_seen && t.name == "ShutterCount") {
      count_seen = true;
      if (auto* x = t.raw_value.get_if<Value::U8>()) k.shutter_count = *x;
      else if (auto* x = t.raw_value.get_if<Value::U16>()) k.shutter_count = *x;
      else if (auto* x = t.raw_value.get_if<Value::U32>()) k.shutter_count = *x;
    }
  }
  if (!serial || serial->empty()) return k;
  const std::string_view trimmed = encoding::trim_whitespace(*serial);
  // A serial with any non-digit after trimming leaves serial unset, so only the records that need
  // no key are decoded.
  if (!std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return k;
  std::uint32_t n = 0;
  const auto r = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), n);
  const bool read = !trimmed.empty() && r.ec == std::errc() && r.ptr == trimmed.data() + trimmed.size();
  // The key is the serial's low byte: "1234" is 0x4D2, which gives 0xD2.
  k.serial = read ? static_cast<std::uint8_t>(n & 0xFF) : 0;
  return k;
}

// A deciphered copy of the record's first `want` bytes (bytes 0-3 stay as stored), charged
// to the read's budget; nothing when the budget is spent.
std::optional<Bytes> decipher(Span record, std::size_t want, std::uint8_t serial_key,
                              std::uint32_t shutter_count) {
  // Asking for more bytes than the record holds deciphers only what is there.
  const std::size_t n = std::min(record.size(), want);
  if (!read_budget::charge(n)) return std::nullopt;
  Bytes copy(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(n));
  // The count key folds the four bytes of the shutter count together by XOR, so 0x01020304 gives
  // 4.
  const std::uint8_t count_key = static_cast<std::uint8_t>(
      (shutter_count >> 24) ^ (shutter_count >> 16) ^ (shutter_count >> 8) ^ shutter_count);
  const std::uint8_t ci = nikon_decrypt::kXlat0[serial_key];
  std::uint8_t cj = nikon_decrypt::kXlat1[count_key];
  std::uint8_t ck = nikon_decrypt::kCounterStart;
  // Each byte from byte 4 on is XORed with a running value that grows by ci times a counter
  // stepped once per byte, so bytes can only be deciphered in order from byte 4.
  for (std::size_t i = 4; i < copy.size(); ++i) {
    cj = static_cast<std::uint8_t>(cj + ci * ck);
    ++ck;
    copy[i] ^= cj;
  }
  return copy;
}

double pow2(double x) { return std::pow(2.0, x); }

// c must hold at least 18 bytes, which the caller ensures. A zero byte leaves its tag out, except
// for MCUVersion and LensIDNumber.
void lens_data_fields(const Bytes& c, std::vector<Tag>& out) {
  const auto put = [&](std::size_t at, std::string_view name, std::string text, bool always = false) {
    if (always || c[at] != 0) out.push_back(mk_nikon_str(name, std::move(text)));
  };
  put(4, "ExitPupilPosition", c[4] ? fixed(2048.0 / c[4], 1) : "");
  // Apertures are 2 raised to byte/24, so 48 gives "4.0".
  put(5, "AFAperture", fixed(pow2(c[5] / 24.0), 1));
  put(8, "FocusPosition", hex2(c[8]));
  // Distance is 0.01 × 10^(byte/40) metres, so 80 gives "1.00 m".
  put(9, "FocusDistance", fixed(0.01 * std::pow(10.0, c[9] / 40.0), 2) + " m");
  put(10, "MCUVersion", std::to_string(c[10]), true);
  put(11, "LensIDNumber", std::to_string(c[11]), true);
  // Focal lengths are 5 × 2^(byte/24), so 72 gives "40.0".
  put(13, "MinFocalLength", fixed(5.0 * pow2(c[13] / 24.0), 1));
  put(14, "MaxFocalLength", fixed(5.0 * pow2(c[14] / 24.0), 1));
  put(15, "MaxApertureAtMinFocal", fixed(pow2(c[15] / 24.0), 1));
  put(16, "MaxApertureAtMaxFocal", fixed(pow2(c[16] / 24.0), 1));
  put(17, "EffectiveMaxAperture", fixed(pow2(c[17] / 24.0), 1));
}

// True when the version has at least two code points and starts with any of the given prefixes.
bool version_begins(const std::optional<std::string>& v, std::initializer_list<std::string_view> any) {
  if (!v || code_points(*v) < 2) return false;
  return std::any_of(any.begin(), any.end(), [&](std::string_view p) { return v->starts_with(p); });
}

// Tags are appended to the walk's own tag list. Ids without a case add nothing.
void decipher_record(std::uint16_t tag, Span rec, const Keys& keys, std::vector<Tag>& out) {
  switch (tag) {
    case 0x0091:
      out.push_back(mk_nikon_str("ShotInfoVersion", version_text(rec).value_or("")));
      return;
    case 0x0097: {
      // White balance needs a version starting "02", a numeric serial and 18 bytes.
      if (!version_begins(version_text(rec), {"02"}) || !keys.serial || rec.size() < 18) return;
      const auto c = decipher(rec, 18, *keys.serial, keys.shutter_count);
      if (!c) return;
      std::string text;
      // The levels at bytes 10, 12, 14 and 16 of the deciphered copy are read little-endian
      // whatever the note's order.
      for (std::uint64_t at = 10; at <= 16; at += 2) {
        if (at > 10) text += ' ';
        text += std::to_string(read_u16(*c, at, false));
      }
      out.push_back(mk_nikon_str("WB_RGGBLevels", std::move(text)));
      return;
    }
    case 0x0098: {
      const auto version = version_text(rec);
      if (!version_begins(version, {"02", "04", "08"})) return;
      // The version is reported even when there is no key or the record is too short to decipher.
      out.push_back(mk_nikon_str("LensDataVersion", *version));
      if (!keys.serial || rec.size() < 18) return;
      if (const auto c = decipher(rec, 18, *keys.serial, keys.shutter_count)) lens_data_fields(*c, out);
      return;
    }
    case 0x00A8: {
      out.push_back(mk_nikon_str("FlashInfoVersion", version_text(rec).value_or("")));
      if (!keys.serial || rec.size() < 10) return;
      const auto c = decipher(rec, 10, *keys.serial, keys.shutter_count);
      if (!c) return;
      // Only FlashSource and the firmware come from the deciphered bytes in this case.
      if ((*c)[4] <= 2) out.push_back(mk_nikon_str("FlashSource", kFlashSources[(*c)[4]]));
      if ((*c)[6] != 0)
        out.push_back(mk_nikon_str("ExternalFlashFirmware",
                                   std::to_string((*c)[6]) + "." + std::to_string((*c)[7])));
      return;
    }
    default: return;
  }
}

}  // namespace

// Runs after the walk on its tags. It takes the keys from those tags first, then walks the note's
// directory at ifd_offset again and appends each record's deciphered tags to the same vector.
void decrypt_nikon_subtables(Span data, std::uint64_t ifd_offset, bool be, std::vector<Tag>& tags,
                             std::string_view) {
  const Keys keys = find_keys(tags);
  if (keys.shutter_count == 0) return;
  if (!in_range(data.size(), ifd_offset, 2)) return;
  const std::uint64_t count = read_u16(data, ifd_offset, be);
  // A count above the cap rejects the whole directory, whereas the other walks here only cut their
  // counts.
  if (count == 0 || count > kMaxEntries) return;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t at = ifd_offset + 2 + 12 * i;
    if (!in_range(data.size(), at, 12)) break;
    const std::uint16_t tag = read_u16(data, at, be);
    const std::uint64_t size = value_size(read_u16(data, at + 2, be), read_u32(data, at + 4, be));
    // A value of 4 bytes or fewer sits inside the entry itself and is not a record to decipher.
    if (size <= 4) continue;
    const std::uint64_t off = read_u32(data, at + 8, be);
    const auto rec = sub_span(data, off, size);
    // A record whose offset and size run past data is skipped.
    if (!rec) continue;
    decipher_record(tag, *rec, keys, tags);
  }
}

// bytes holds the directory's offset into data; the directory is a 2-byte count followed by
// 12-byte entries.
std::vector<Tag> decode_nikon_scan_ifd(Span data, Span bytes, bool be) {
  std::vector<Tag> out;
  if (bytes.size() < 4) return out;
  const std::uint64_t dir = read_u32(bytes, 0, be);
  if (!in_range(data.size(), dir, 2)) return out;
  const std::uint64_t n = std::min<std::uint64_t>(read_u16(data, dir, be), kMaxScanEntries);
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::uint64_t at = dir + 2 + 12 * i;
    if (!in_range(data.size(), at, 12)) break;
    const std::uint16_t tag = read_u16(data, at, be);
    const std::uint16_t type = read_u16(data, at + 2, be);
    const std::uint32_t count = read_u32(data, at + 4, be);
    // Type 13 is sized here as count bytes, not the four bytes per element that value_size would
    // give.
    const std::uint64_t size = type == 13 ? count : value_size(type, count);
    std::optional<Span> v;
    // A short value is read from the entry's own value field, which the in_range check above has
    // shown to be present.
    if (size <= 4) v = data.subspan(static_cast<std::size_t>(at + 8), 4);
    else v = sub_span(data, read_u32(data, at + 8, be), size);
    if (!v) continue;
    switch (tag) {
      case 0x0002:
      case 0x0100:
        // Once the text budget is spent, the walk ends and returns the tags found so far.
        if (!read_budget::charge_text(v->size())) return out;
        out.push_back(scan_tag(tag == 0x0002 ? "FilmType" : "DigitalICE", text_without_nuls(*v)));
        break;
      case 0x0041: out.push_back(scan_tag("BitDepth", std::to_string(read_u16(*v, 0, be)))); break;
      case 0x0050:
        // MasterGain needs one 8-byte signed ratio and ColorGain needs three; shorter values give
        // no tag.
        if (v->size() >= 8) out.push_back(scan_tag("MasterGain", gain(*v, 0, be)));
        break;
      case 0x0051:
        if (v->size() >= 24)
          out.push_back(scan_tag("ColorGain", gain(*v, 0, be) + " " + gain(*v, 8, be) + " " +
                                                  gain(*v, 16, be)));
        break;
      case 0x0060:
        // Any nonzero value reads as On.
        out.push_back(scan_tag("ScanImageEnhancer", read_u32(*v, 0, be) == 0 ? "Off" : "On"));
        break;
      default: break;
    }
  }
  return out;
}

// Reads a table of up to 10 entries of 12 bytes starting at byte 6. Each entry has an index at +0
// and an offset at +4. Indexes 1 to 3 name the offset, and any other index is skipped.
std::vector<Tag> decode_nikon_capture_offsets(Span b, bool) {
  static constexpr const char* kNames[] = {"IFD0_Offset", "PreviewIFD_Offset", "SubIFD_Offset"};
  std::vector<Tag> out;
  // Little-endian whatever the note's order.
  if (!has_bytes_at(b, 0, "0100") && read_u16(b, 0, false) != 1) return out;
  const std::uint32_t c = std::min<std::uint32_t>(read_u16(b, 4, false), kMaxCaptureOffsets);
  // Entry k is read only when the record holds it up to its offset's last byte, byte 13 + 12k.
  for (std::uint32_t k = 0; k < c && b.size() >= 14 + 12 * std::uint64_t(k); ++k) {
    const std::uint32_t index = read_u32(b, 6 + 12 * std::uint64_t(k), false);
    const std::uint32_t offset = read_u32(b, 10 + 12 * std::uint64_t(k), false);
    if (index < 1 || index > 3) continue;
    const char* name = kNames[index - 1];
    out.push_back(make_tag({"MakerNotes", "Nikon", "Camera"}, name, name, Value::u32(offset),
                           std::to_string(offset)));
  }
  return out;
}

// Dispatches the records decoded in place during the walk; any other id gives no tags.
std::vector<Tag> decode_nikon_record(std::uint16_t tag_id, Span bytes, bool be, Span data) {
  switch (tag_id) {
    case 0x0011: return preview_ifd(bytes, be, data);
    case 0x0088: return af_info(bytes);
    case 0x0097: return color_balance(bytes, be);
    case 0x00A8: return flash_info(bytes);
    default: return {};
  }
}

}  // namespace metaweft::metadata::makernotes
