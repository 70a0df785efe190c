// Sigma X3F raws: a little-endian "FOVb" header (two layouts by version), and a section
// directory ("SECd") whose property list ("SECp", UTF-16) carries the camera settings and whose
// image sections ("SECi") hold JPEG previews.

#include "formats/sigma_raw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "formats/jpeg.hpp"
#include "formats/media_text.hpp"

namespace metaweft::formats::sigma_raw {

namespace {

using text_number::fixed;

// A section directory with no entries, or with more than this many, is ignored as a whole.
constexpr std::uint32_t kMaxSections = 100;
// The longest property name in the table; a longer name is not looked at.
constexpr std::size_t kMaxPropName = 13;

// The same text is stored as the value and as its printed form.
Tag mk_tag_str(std::string name, std::string description, std::string text, std::string family1,
               std::string family2) {
  return misc::make_tag({"X3F", std::move(family1), std::move(family2)}, std::move(name), std::move(description),
                        Value::string(text), text);
}
Tag mk_tag_u32(std::string name, std::string description, std::uint32_t v) {
  return misc::make_tag({"X3F", "Header", "Image"}, std::move(name), std::move(description), Value::u32(v),
                        std::to_string(v));
}
// Nothing when the copy would pass the read's budget.
std::optional<Tag> mk_tag_binary(std::string name, std::string description, ByteSpan bytes) {
  // The bytes are charged before they are copied into the tag, so a refused charge makes no copy.
  if (!read_budget::charge(bytes.size())) return std::nullopt;
  return misc::make_tag({"X3F", "Main", "Preview"}, std::move(name), std::move(description),
                        Value::binary(Bytes(bytes.begin(), bytes.end())),
                        "(Binary data " + std::to_string(bytes.size()) + " bytes, use -b option to extract)");
}
Tag mk_prop(std::string name, std::string description, Value v, std::string print) {
  return misc::make_tag({"X3F", "Properties", "Camera"}, std::move(name), std::move(description), std::move(v),
                        std::move(print));
}

// Returns the text up to the first NUL, or the whole field when it has none.
std::string read_cstr(ByteSpan field) {
  const auto* nul = static_cast<const std::uint8_t*>(std::memchr(field.data(), 0, field.size()));
  return encoding::decode_utf8_or_latin1(field.first(nul ? std::size_t(nul - field.data()) : field.size()));
}

std::optional<ByteSpan> extract_image_data(ByteSpan s) {
  // An image section qualifies only with more than 28 bytes, the "SECi" mark, and the values 2, 2
  // and 18 at offsets 6, 8 and 12; its data starts at offset 28.
  if (s.size() <= 28 || !has_bytes_at(s, 0, "SECi") || *get_u16le(s, 6) != 2 || *get_u32le(s, 8) != 2 ||
      *get_u32le(s, 12) != 18)
    return std::nullopt;
  return s.subspan(28);
}

// ---- properties ----

std::string lens_type_name(std::uint32_t id) {
  static constexpr misc::CodeName kLenses[] = {
      {0x0, "Sigma Lens (0x0)"},
      {0x100, "Sigma Lens (0x100)"},
      {0x101, "Sigma 18-50mm F3.5-5.6 DC"},
      {0x103, "Sigma 18-125mm F3.5-5.6 DC"},
      {0x104, "Sigma 18-200mm F3.5-6.3 DC"},
      {0x105, "Sigma 24-60mm F2.8 EX DG"},
      {0x106, "Sigma 17-70mm F2.8-4.5 DC Macro"},
      {0x107, "Sigma 18-50mm F2.8 EX DC"},
      {0x108, "Sigma 70-200mm F2.8 II EX DG APO Macro"},
      {0x109, "Sigma 50-150mm F2.8 EX DC APO HSM"},
      {0x10A, "Sigma 28mm F1.8 EX DG"},
      {0x10B, "Sigma 70mm F2.8 EX DG Macro"},
      {0x10C, "Sigma 18-50mm F2.8 EX DC Macro"},
      {0x129, "Sigma 14mm F2.8 EX Aspherical HSM"},
      {0x12C, "Sigma 20mm F1.8 EX DG Aspherical RF"},
      {0x130, "Sigma 30mm F1.4 EX DC HSM"},
      {0x145, "Sigma 15-30mm F3.5-4.5 EX DG Aspherical"},
      {0x146, "Sigma 18-35mm F3.5-4.5 Aspherical"},
      {0x150, "Sigma 50mm F2.8 EX DG Macro"},
      {0x151, "Sigma 105mm F2.8 EX DG Macro"},
      {0x152, "Sigma 180mm F3.5 EX DG APO HSM Macro"},
      {0x153, "Sigma 150mm F2.8 EX DG HSM APO Macro"},
      {0x154, "Sigma 10-20mm F4-5.6 EX DC"},
      {0x155, "Sigma 12-24mm F4.5-5.6 EX DG Aspherical"},
      {0x156, "Sigma 17-35mm F2.8-4 EX DG Aspherical"},
      {0x157, "Sigma 24mm F1.8 EX DG Aspherical Macro"},
      {0x158, "Sigma 28-70mm F2.8-4 DG"},
      {0x169, "Sigma 70-300mm F4-5.6 APO DG Macro"},
      {0x184, "Sigma 24-70mm F2.8 EX DG Macro"},
      {0x190, "Sigma APO 70-200mm F2.8 EX DG"},
      {0x194, "Sigma 300mm F2.8 APO EX DG HSM"},
      {0x195, "Sigma 500mm F4.5 APO EX DG HSM"},
      {0x1A0, "Sigma 24-135mm F2.8-4.5"},
  };
  // An id not in the table prints in lower-case hex, so 0x1A5 gives "Unknown (0x1a5)".
  if (auto name = misc::find_name(kLenses, id)) return std::string(*name);
  char buf[32];
  std::snprintf(buf, sizeof buf, "Unknown (0x%x)", id);
  return buf;
}

std::string print_exposure_time(double x) {
  // Positive values, and NaN, take the shutter-style forms; zero and negative values print as
  // plain decimals.
  if (x > 0 || std::isnan(x)) {
    // At one second or more, the whole-number form is capped at UINT32_MAX.
    if (x >= 1) return std::to_string(std::min<std::uint64_t>(media_text::saturate_u64(x), UINT32_MAX));
    // Below one second the reciprocal is rounded, so 0.004 gives "1/250".
    return "1/" + std::to_string(media_text::saturate_u64(std::round(1 / x)));
  }
  return value::format_float_positional(x);
}

std::string ucfirst_lc(std::string_view s) {
  // Lower-cases the whole text, then upper-cases only its first code point, so "AUTO" prints
  // "Auto".
  const std::string lower = encoding::to_lower(s);
  if (lower.empty()) return lower;
  std::size_t pos = 0;
  const char32_t first = encoding::next_code_point(lower, pos);
  std::string head;
  encoding::append_utf8(head, first);
  return encoding::to_upper(head) + lower.substr(pos);
}

// A hexadecimal lens id of at most 32 bits, white space around it allowed.
std::optional<std::uint32_t> hex_id(std::string_view s) {
  // Accepts hex digits only, with no "0x" prefix: " 10a " gives 0x10A, and a value is rejected as
  // soon as it passes 32 bits.
  s = encoding::trim_whitespace(s);
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    const int digit = encoding::hex_digit(static_cast<unsigned char>(c));
    if (digit < 0) return std::nullopt;
    v = v * 16 + std::uint64_t(digit);
    if (v > UINT32_MAX) return std::nullopt;
  }
  return std::uint32_t(v);
}

// An exact, case-sensitive match; null when the value is not listed.
const char* mapped(std::string_view v, std::initializer_list<std::pair<const char*, const char*>> map) {
  for (const auto& [from, to] : map)
    if (v == from) return to;
  return nullptr;
}

struct Prop {
  // The property's name as stored in the file; find_prop matches it exactly.
  const char* name;
  const char* tag;
  const char* description;
};

// Property names with their tag names; the value rule is picked by the property name.
constexpr Prop kProps[] = {
    {"ISO", "ISO", "ISO"},
    {"TIME", "DateTimeOriginal", "Date/Time Original"},
    {"BURST", "BurstShot", "Burst Shot"},
    {"DRIVE", "DriveMode", "Drive Mode"},
    {"FLASH", "FlashMode", "Flash Mode"},
    {"FOCUS", "Focus", "Focus"},
    {"PMODE", "ExposureProgram", "Exposure Program"},
    {"AEMODE", "MeteringMode", "Metering Mode"},
    {"AFMODE", "FocusMode", "Focus Mode"},
    {"EXPNET", "NetExposureCompensation", "Net Exposure Compensation"},
    {"AP_DESC", "ApertureDisplayed", "Aperture Displayed"},
    {"BRACKET", "BracketShot", "Bracket Shot"},
    {"CAMNAME", "CameraName", "Camera Name"},
    {"CM_DESC", "SceneCaptureType", "Scene Capture Type"},
    {"EXPCOMP", "ExposureCompensation", "Exposure Compensation"},
    {"EXPTIME", "IntegrationTime", "Integration Time"},
    {"FLENGTH", "FocalLength", "Focal Length"},
    {"SH_DESC", "ShutterSpeedDisplayed", "Shutter Speed Displayed"},
    {"SHUTTER", "ExposureTime", "Exposure Time"},
    {"WB_DESC", "WhiteBalance", "White Balance"},
    {"APERTURE", "FNumber", "F Number"},
    {"CAMMANUF", "Make", "Make"},
    {"CAMMODEL", "Model", "Model"},
    {"FIRMVERS", "FirmwareVersion", "Firmware Version"},
    {"FLEQ35MM", "FocalLengthIn35mmFormat", "Focal Length In 35mm Format"},
    {"SENSORID", "SensorID", "Sensor ID"},
    {"CAMSERIAL", "SerialNumber", "Serial Number"},
    {"FLASHTYPE", "FlashType", "Flash Type"},
    {"LENSMODEL", "LensType", "Lens Type"},
    {"COLORSPACE", "ColorSpace", "Color Space"},
    {"FLASHPOWER", "FlashPower", "Flash Power"},
    {"IMAGERTEMP", "SensorTemperature", "Sensor Temperature"},
    {"LENSARANGE", "LensApertureRange", "Lens Aperture Range"},
    {"LENSFRANGE", "LensFocalRange", "Lens Focal Range"},
    {"RESOLUTION", "Quality", "Quality"},
    {"VERSION_BF", "VersionBF", "Version BF"},
    {"FLASHEXPCOMP", "FlashExposureComp", "Flash Exposure Comp"},
    {"FLASHTTLMODE", "FlashTTLMode", "Flash TTL Mode"},
    {"IMAGEBOARDID", "ImageBoardID", "Image Board ID"},
    {"IMAGERBOARDID", "ImagerBoardID", "Imager Board ID"},
};

// A linear search by exact name; null for properties that have no tag.
const Prop* find_prop(std::string_view name) {
  for (const Prop& p : kProps)
    if (name == p.name) return &p;
  return nullptr;
}

Tag map_prop(const Prop& p, std::string value) {
  const std::string_view n = p.name;
  // The fallback for every rule: the text is kept as both value and print.
  const auto text = [&](std::string v) {
    std::string print = v;
    return mk_prop(p.tag, p.description, Value::string(std::move(v)), std::move(print));
  };
  // Replaces a listed code with its wording and keeps any other value unchanged.
  const auto with_map = [&](std::initializer_list<std::pair<const char*, const char*>> map) {
    const char* m = mapped(value, map);
    return text(m ? std::string(m) : std::move(value));
  };
  const auto number = [&]() { return text_number::parse_f64(value); };

  // Each numeric rule falls through to plain text at the end when its value does not parse as a
  // number.
  if (n == "ISO") {
    if (auto x = number()) return mk_prop(p.tag, p.description, Value::f64(*x), std::to_string(media_text::saturate_u64(*x)));
  } else if (n == "TIME") {
    // TIME is Unix seconds; a negative count prints as zero fields instead of a date.
    if (auto s = misc::parse_i64_decimal(value)) {
      std::string when = *s < 0 ? "0000:00:00 00:00:00" : local_date::utc_datetime(*s);
      return text(std::move(when));
    }
  } else if (n == "DRIVE") {
    return with_map({{"MULTI", "Multi Shot"}, {"SINGLE", "Single Shot"}, {"2S", "2 s Timer"}, {"UP", "Mirror Up"},
                     {"AB", "Auto Bracket"}, {"10S", "10 s Timer"}, {"OFF", "Off"}});
  } else if (n == "FLASH") {
    // The raw value is kept and only the print is recased, so "OFF" prints "Off".
    std::string print = ucfirst_lc(value);
    return mk_prop(p.tag, p.description, Value::string(std::move(value)), std::move(print));
  } else if (n == "FOCUS") {
    return with_map({{"M", "Manual"}, {"AF", "Auto-focus Locked"}, {"NO LOCK", "Auto-focus Didn't Lock"}});
  } else if (n == "PMODE") {
    return with_map({{"P", "Program"}, {"S", "Shutter Priority"}, {"A", "Aperture Priority"}, {"M", "Manual"}});
  } else if (n == "AEMODE") {
    return with_map({{"8", "8-segment"}, {"A", "Average"}, {"C", "Center-weighted average"}});
  } else if (n == "RESOLUTION") {
    return with_map({{"HI", "High"}, {"LOW", "Low"}, {"MED", "Medium"}});
  } else if (n == "EXPTIME" || n == "SHUTTER") {
    if (auto x = number()) {
      // EXPTIME counts microseconds and SHUTTER counts seconds: EXPTIME 4000 becomes 0.004 s,
      // printed "1/250".
      const double seconds = n == "EXPTIME" ? *x * 0.000001 : *x;
      return mk_prop(p.tag, p.description, Value::f64(seconds), print_exposure_time(seconds));
    }
  } else if (n == "FLENGTH" || n == "FLEQ35MM") {
    // One decimal and a unit: "35" prints "35.0 mm".
    if (auto x = number()) return mk_prop(p.tag, p.description, Value::f64(*x), fixed(*x, 1) + " mm");
  } else if (n == "APERTURE") {
    if (auto x = number()) return mk_prop(p.tag, p.description, Value::f64(*x), fixed(*x, 1));
  } else if (n == "LENSMODEL") {
    const auto id = hex_id(value);
    // The value keeps the file's text. The print names the lens when the text is a hex id, and
    // falls back to the text otherwise.
    std::string print = id ? lens_type_name(*id) : value;
    return mk_prop(p.tag, p.description, Value::string(std::move(value)), std::move(print));
  } else if (n == "IMAGERTEMP") {
    std::string print = value + " C";
    return mk_prop(p.tag, p.description, Value::string(std::move(value)), std::move(print));
  }
  return text(std::move(value));
}

// UTF-16 units to text; a surrogate unit becomes "?".
std::string units_text(const std::vector<std::uint16_t>& units, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) {
    const std::uint16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDFFF)
      out += '?';
    else
      encoding::append_utf8(out, u);
  }
  return out;
}

void parse_properties(ByteSpan s, std::vector<Tag>& out) {
  // The 24-byte SECp header gives the entry count at 8 and the count of UTF-16 units at 20, and it
  // needs 0 at 12. The 8-byte entries follow it, then the units.
  if (s.size() < 24 || !has_bytes_at(s, 0, "SECp") || *get_u32le(s, 12) != 0) return;
  const std::uint64_t p = *get_u32le(s, 8), c = *get_u32le(s, 20);
  // area is where the units begin; 64-bit sums keep area and area + 2 * c from wrapping.
  const std::uint64_t area = 24 + 8 * p;
  if (s.size() < area + 2 * c) return;
  // Six bytes per unit pays for the two vectors below: two for the unit and four for its end
  // index.
  if (!read_budget::charge(6 * c)) return;
  std::vector<std::uint16_t> units(c);
  for (std::uint64_t i = 0; i < c; ++i) units[i] = *get_u16le(s, area + 2 * i);
  // Where the text starting at each position ends, found in one backward pass, so many entries
  // naming one long text cost no rescans.
  std::vector<std::uint32_t> end(c);
  // end[i] is the index of the first NUL at or after i, or c when there is none. For the units
  // "AB\0CD", c = 5 and end is {2, 2, 2, 5, 5}.
  for (std::uint64_t i = c; i-- > 0;) end[i] = units[i] == 0 ? std::uint32_t(i) : i + 1 < c ? end[i + 1] : std::uint32_t(c);
  for (std::uint64_t i = 0; i < p; ++i) {
    // Each entry holds two unit indexes: where the name begins and where the value begins.
    const std::uint32_t name_at = *get_u32le(s, 24 + 8 * i), value_at = *get_u32le(s, 28 + 8 * i);
    // Entries pointing outside the units are skipped rather than ending the parse.
    if (name_at >= c || value_at >= c) continue;
    // Names longer than the longest table name are rejected before decoding, because they could
    // not match.
    if (end[name_at] - name_at > kMaxPropName) continue;
    const Prop* prop = find_prop(units_text(units, name_at, end[name_at]));
    if (!prop) continue;
    // At most three UTF-8 bytes per unit, and the print may hold the text again.
    if (!read_budget::charge_text(sizeof(Tag) + 6 * std::uint64_t(end[value_at] - value_at))) continue;
    out.push_back(map_prop(*prop, units_text(units, value_at, end[value_at])));
  }
}

// ---- header ----

void read_header(ByteSpan d, std::uint32_t major, std::uint32_t minor, std::vector<Tag>& out) {
  // Version 4 and later carry only width, height and rotation, each read only if the data reaches
  // it.
  if (major >= 4) {
    if (d.size() >= 44) out.push_back(mk_tag_u32("ImageWidth", "Image Width", *get_u32le(d, 40)));
    if (d.size() >= 48) out.push_back(mk_tag_u32("ImageHeight", "Image Height", *get_u32le(d, 44)));
    if (d.size() >= 52) out.push_back(mk_tag_u32("Rotation", "Rotation", *get_u32le(d, 48)));
    return;
  }
  // read_x3f has checked for at least 40 bytes, so the fixed reads from 8 to 39 are in range.
  std::string id;
  char hex[3];
  // The 16 bytes from 8 to 23 become 32 lower-case hex digits.
  for (std::size_t i = 8; i < 24; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", unsigned(d[i]));
    id += hex;
  }
  out.push_back(mk_tag_str("ImageUniqueID", "Image Unique ID", std::move(id), "Header", "Camera"));
  const std::uint32_t mark = *get_u32le(d, 24);
  // A zero mark prints "(none)".
  out.push_back(mk_tag_str("MarkBits", "Mark Bits", mark == 0 ? "(none)" : std::to_string(mark), "Header", "Image"));
  out.push_back(mk_tag_u32("ImageWidth", "Image Width", *get_u32le(d, 28)));
  out.push_back(mk_tag_u32("ImageHeight", "Image Height", *get_u32le(d, 32)));
  out.push_back(mk_tag_u32("Rotation", "Rotation", *get_u32le(d, 36)));
  if (d.size() >= 72) {
    // White balance is the 32-byte text at 40, read only if the data reaches byte 72.
    if (std::string wb = read_cstr(d.subspan(40, 32)); !wb.empty())
      out.push_back(mk_tag_str("WhiteBalance", "White Balance", std::move(wb), "Header", "Camera"));
  }
  // major + minor / 10000 >= 2.0003, in integers.
  const bool later = std::uint64_t(major) * 10000 + minor >= 20003;
  if (later && d.size() >= 104) {
    if (std::string scene = read_cstr(d.subspan(72, 32)); !scene.empty())
      out.push_back(mk_tag_str("SceneCaptureType", "Scene Capture Type", std::move(scene), "Header", "Image"));
  }
  // The extension block sits after the scene field when that field exists: 32 type bytes, then 32
  // four-byte values, 160 bytes in all.
  const std::size_t ext = later ? 104 : 72;
  if (d.size() < ext + 160) return;
  static const char* const kExt[] = {"ExposureAdjust", "Contrast",    "Shadow",     "Highlight",  "Saturation",
                                     "Sharpness",      "RedAdjust",   "GreenAdjust", "BlueAdjust", "X3FillLight"};
  for (std::size_t i = 0; i < 32; ++i) {
    const std::uint8_t type = d[ext + i];
    // Types 1 to 10 index kExt; any other type leaves that slot out.
    if (type < 1 || type > 10) continue;
    const std::uint32_t bits = *get_u32le(d, ext + 32 + 4 * i);
    float v;
    // The four bytes are the bit pattern of a float, copied rather than converted.
    std::memcpy(&v, &bits, 4);
    out.push_back(mk_tag_str(kExt[type - 1], kExt[type - 1], fixed(v, 1), "HeaderExt", "Camera"));
  }
}

void read_sections(ByteSpan d, std::vector<Tag>& out) {
  // The last four bytes give the directory's offset; read_x3f's 40-byte minimum makes that read
  // valid.
  const std::uint64_t dir = *get_u32le(d, d.size() - 4);
  if (dir + 12 > d.size() || !has_bytes_at(d, dir, "SECd")) return;
  const std::uint32_t n = *get_u32le(d, dir + 8);
  // Each directory entry is 12 bytes: section offset, length, then a four-byte kind. The whole
  // table must fit in the data.
  if (n == 0 || n > kMaxSections || dir + 12 + 12 * std::uint64_t(n) > d.size()) return;
  bool jpg_from_raw = false;
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint64_t at = dir + 12 + 12 * std::uint64_t(i);
    // A section outside the data is skipped, and the remaining entries are still read.
    auto section = sub_span(d, *get_u32le(d, at), *get_u32le(d, at + 4));
    if (!section) continue;
    // Adds a binary tag only when its budget charge succeeded.
    const auto push = [&](std::optional<Tag> t) {
      if (t) out.push_back(std::move(*t));
    };
    if (has_bytes_at(d, at + 8, "PROP")) {
      parse_properties(*section, out);
    } else if (has_bytes_at(d, at + 8, "IMAG")) {
      if (auto image = extract_image_data(*section)) push(mk_tag_binary("PreviewImage", "Preview Image", *image));
    } else if (has_bytes_at(d, at + 8, "IMA2")) {
      auto image = extract_image_data(*section);
      if (!image) continue;
      // Only the first IMA2 image that starts with a JPEG start marker and an APP1 segment is read
      // as a JPEG and tagged JpgFromRaw; every other IMA2 image becomes a PreviewImage.
      if (!jpg_from_raw && has_bytes_at(*image, 0, "\xFF\xD8\xFF\xE1")) {
        // The embedded JPEG's own tags are added before the JpgFromRaw tag.
        misc::append_ok(out, jpeg::read_jpeg(*image));
        push(mk_tag_binary("JpgFromRaw", "Jpg From Raw", *image));
        jpg_from_raw = true;
      } else {
        push(mk_tag_binary("PreviewImage", "Preview Image", *image));
      }
    }
  }
}

}  // namespace

Result<std::vector<Tag>> read_x3f(std::span<const std::uint8_t> data) {
  // The 40-byte minimum covers every fixed offset read_header reads in the old layout, and the
  // directory offset read_sections takes from the end.
  if (data.size() < 40) return Error::invalid_data("X3F too short");
  if (!has_bytes_at(data, 0, "FOVb")) return Error::invalid_data("not an X3F file");
  // Minor comes first in the file: minor 3 and major 2 print as FileVersion "2.3".
  const std::uint32_t minor = *get_u16le(data, 4), major = *get_u16le(data, 6);
  std::vector<Tag> out;
  out.push_back(mk_tag_str("FileVersion", "File Version", std::to_string(major) + "." + std::to_string(minor), "Main",
                           "Image"));
  // Header tags come first, then section tags in directory order.
  read_header(data, major, minor, out);
  read_sections(data, out);
  return out;
}

}  // namespace metaweft::formats::sigma_raw
