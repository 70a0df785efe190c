// Phase One IIQ raws: a TIFF file whose standard directories are read by the TIFF reader, plus
// the camera's own directory behind an "IIII"/"MMMM" marker at byte 8. The two lists are merged
// so each name comes once, from the TIFF side where it has one.

#include "formats/iiq.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "formats/media_text.hpp"
#include "formats/tiff.hpp"

namespace metaweft::formats::iiq {

namespace {

// The vendor directory's offset at byte 16 and each entry's value offset count from byte 8, where
// the marker sits.
constexpr std::uint64_t kBlockBase = 8;  // the vendor block's offsets count from here
// Upper bound on entry counts in both the vendor directory and the calibration block; a larger
// count rejects that directory.
constexpr std::uint32_t kMaxEntries = 300;

using text_number::fixed;

Tag mk(const std::string& name, const std::string& description, std::string text) {
  return misc::mktag("MakerNotes", name, description, Value::string(std::move(text)));
}

std::string binary_text(std::uint64_t n) {
  return "(Binary data " + std::to_string(n) + " bytes, use -b option to extract)";
}

// The four-byte marker sets the byte order of every number read after it: "IIII" is little-endian
// and "MMMM" big-endian.
std::optional<Endian> marker(ByteSpan d) {
  if (has_bytes_at(d, 0, "IIII")) return Endian::Little;
  if (has_bytes_at(d, 0, "MMMM")) return Endian::Big;
  return std::nullopt;
}

// Text ends at the first zero byte, or at the span's end when there is none, and is then trimmed.
std::string iiq_read_str(ByteSpan d) {
  const auto* nul = static_cast<const std::uint8_t*>(std::memchr(d.data(), 0, d.size()));
  const std::string text = encoding::decode_utf8_or_latin1(d.first(nul ? std::size_t(nul - d.data()) : d.size()));
  return std::string(encoding::trim_whitespace(text));
}

// Reads at offset 0; a value shorter than four bytes gives 0.
std::uint32_t iiq_read_u32(ByteSpan d, Endian e) { return get_u32(d, 0, e).value_or(0); }

// The four bytes are taken as the bit pattern of a float; the result is 0 when they are not all
// there.
float iiq_read_f32(ByteSpan d, std::size_t pos, Endian e) {
  auto bits = get_u32(d, pos, e);
  if (!bits) return 0.0f;
  float f;
  std::memcpy(&f, &*bits, 4);
  return f;
}

// 14 decimals with the trailing zeros and point dropped ("nan" and "inf" stay as they are).
std::string iiq_fmt_f64(double v) {
  // Example: 1.5 becomes "1.50000000000000" and then "1.5"; 2.0 becomes "2".
  std::string s = fixed(v, 14);
  if (s.find('.') == std::string::npos) return s;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// Nine 4-byte floats, each with three decimals, joined by spaces; callers require 36 bytes.
std::string matrix_text(ByteSpan d, Endian e) {
  std::string out;
  for (std::size_t i = 0; i < 9; ++i) out += (i ? " " : "") + fixed(iiq_read_f32(d, 4 * i, e), 3);
  return out;
}

std::string shutter_text(float v) {
  if (!(std::fabs(v) < 100)) return "0";
  const float t = std::pow(2.0f, -v);
  if (t >= 1) {
    const double n = std::round(double(t));
    if (std::fabs(double(t) - n) < 0.05) return std::to_string(media_text::saturate_u64(n));
    return fixed(t, 1);
  }
  return "1/" + std::to_string(media_text::saturate_u64(std::round(double(1.0f / t))));
}

// Decodes one vendor entry by id into at most one tag; `d` holds the entry's value bytes, and
// unknown ids produce nothing.
void iiq_decode_tag(std::uint32_t id, ByteSpan d, std::uint32_t size, Endian e, std::vector<Tag>& out) {
  const auto u32_tag = [&](const char* name, const char* description) {
    out.push_back(mk(name, description, std::to_string(iiq_read_u32(d, e))));
  };
  const auto text_tag = [&](const char* name, const char* description) {
    std::string text = iiq_read_str(d);
    if (read_budget::charge_text(text.size())) out.push_back(mk(name, description, std::move(text)));
  };
  switch (id) {
    case 0x100: {
      static const char* const kNames[] = {"Horizontal (normal)", "Rotate 90 CW", "Rotate 270 CW", "Rotate 180"};
      // Masking with 3 keeps the index inside the four names.
      out.push_back(mk("CameraOrientation", "Camera Orientation", kNames[iiq_read_u32(d, e) & 3]));
      return;
    }
    case 0x102: return text_tag("SerialNumber", "Serial Number");
    case 0x105: return u32_tag("ISO", "ISO");
    case 0x106:
    case 0x226:
      if (size >= 36)
        out.push_back(id == 0x106 ? mk("ColorMatrix1", "Color Matrix 1", matrix_text(d, e))
                                  : mk("ColorMatrix2", "Color Matrix 2", matrix_text(d, e)));
      return;
    case 0x107: {
      if (size < 12) return;
      // Levels are divided by green: r 1.8, g 1.2 and b 1.5 give "1.5 1 1.25". A zero green prints
      // the raw levels instead.
      const double r = iiq_read_f32(d, 0, e), g = iiq_read_f32(d, 4, e), b = iiq_read_f32(d, 8, e);
      out.push_back(mk("WB_RGBLevels", "WB RGB Levels",
                       g == 0 ? iiq_fmt_f64(r) + " " + iiq_fmt_f64(g) + " " + iiq_fmt_f64(b)
                              : iiq_fmt_f64(r / g) + " 1 " + iiq_fmt_f64(b / g)));
      return;
    }
    case 0x108: return u32_tag("SensorWidth", "Sensor Width");
    case 0x109: return u32_tag("SensorHeight", "Sensor Height");
    case 0x10A: return u32_tag("SensorLeftMargin", "Sensor Left Margin");
    case 0x10B: return u32_tag("SensorTopMargin", "Sensor Top Margin");
    case 0x10C: return u32_tag("ImageWidth", "Image Width");
    case 0x10D: return u32_tag("ImageHeight", "Image Height");
    case 0x10E: {
      const std::uint32_t v = iiq_read_u32(d, e);
      // Codes 4 and 7, and values above 8, are printed as their number.
      const char* name = v == 0 ? "Uncompressed" : v == 1 ? "RAW 1" : v == 2 ? "RAW 2" : v == 3 ? "IIQ L"
                         : v == 5 ? "IIQ S" : v == 6 ? "IIQ Sv2" : v == 8 ? "IIQ L16" : nullptr;
      out.push_back(mk("RawFormat", "Raw Format", name ? name : std::to_string(v)));
      return;
    }
    case 0x10F: out.push_back(mk("RawData", "Raw Data", binary_text(size))); return;
    case 0x113: return u32_tag("ImageNumber", "Image Number");
    case 0x203: return text_tag("Software", "Software");
    case 0x204: return text_tag("System", "System");
    case 0x210:
      out.push_back(mk("SensorTemperature", "Sensor Temperature", fixed(iiq_read_f32(d, 0, e), 2) + " C"));
      return;
    case 0x211:
      out.push_back(mk("SensorTemperature2", "Sensor Temperature 2", fixed(iiq_read_f32(d, 0, e), 2) + " C"));
      return;
    case 0x21D: return u32_tag("BlackLevel", "Black Level");
    case 0x222: return u32_tag("SplitColumn", "Split Column");
    case 0x223: out.push_back(mk("BlackLevelData", "Black Level Data", binary_text(size))); return;
    case 0x301: return text_tag("FirmwareVersions", "Firmware Versions");
    case 0x400: out.push_back(mk("ShutterSpeedValue", "Shutter Speed Value", shutter_text(iiq_read_f32(d, 0, e)))); return;
    case 0x401:
      // Aperture is 2^(v/2): v = 4 gives "4.0".
      out.push_back(mk("ApertureValue", "Aperture Value", fixed(std::pow(2.0f, iiq_read_f32(d, 0, e) / 2.0f), 1)));
      return;
    case 0x403: out.push_back(mk("FocalLength", "Focal Length", fixed(iiq_read_f32(d, 0, e), 1) + " mm")); return;
    case 0x412: return text_tag("LensModel", "Lens Model");
    default: return;
  }
}

// One tag per name, without the byte-order tag, 1-pixel sizes and the first strip and
// subfile entries (those describe the thumbnail the TIFF side repeats).
std::vector<Tag> clean_tiff_tags(std::vector<Tag> tags) {
  // Strip and subfile tags are exempt from the one-per-name check, so after the first of each is
  // dropped, every later copy stays.
  std::vector<Tag> out;
  std::unordered_set<std::string> seen;
  bool strip_offsets = false, strip_counts = false, subfile = false;
  for (Tag& t : tags) {
    const std::string& n = t.name;
    if (n == "ExifByteOrder") continue;
    if ((n == "ImageWidth" || n == "ImageHeight") && t.print_value == "1") continue;
    // std::exchange returns the old flag, so only the first StripOffsets and the first
    // StripByteCounts are skipped.
    if (n == "StripOffsets" && !std::exchange(strip_offsets, true)) continue;
    if (n == "StripByteCounts" && !std::exchange(strip_counts, true)) continue;
    // Only the first SubfileType whose raw or printed value is 0 is dropped; nonzero ones before
    // it stay.
    if (n == "SubfileType" && !subfile) {
      const std::string* raw = t.raw_value.get_if<std::string>();
      if ((raw && *raw == "0") || t.print_value == "0") {
        subfile = true;
        continue;
      }
    }
    if (n != "SubfileType" && n != "StripOffsets" && n != "StripByteCounts" && !seen.insert(n).second) continue;
    out.push_back(std::move(t));
  }
  return out;
}

// "SensorDefects" from the sensor calibration block (entry 0x110), when it checks out.
void sensor_defects(ByteSpan block, std::vector<Tag>& out) {
  // The calibration block has its own marker and byte order. The offset at its byte 8 counts from
  // the block's start, and the entry count sits at that offset. 12-byte entries follow 8 bytes
  // later, each with its id at 0 and its size at 4. Only the first 0x400 entry is reported.
  const auto e = marker(block);
  if (!e || block.size() < 12) return;
  const std::uint64_t s = *get_u32(block, 8, *e);
  if (s + 8 > block.size()) return;
  const std::uint32_t count = *get_u32(block, s, *e);
  if (count == 0 || count > kMaxEntries || s + 8 + 12 * std::uint64_t(count) > block.size()) return;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t at = s + 8 + 12 * std::uint64_t(i);
    if (*get_u32(block, at, *e) == 0x400) {
      out.push_back(mk("SensorDefects", "Sensor Defects", binary_text(*get_u32(block, at + 4, *e))));
      return;
    }
  }
}

// The vendor directory's tags, or nothing when its header does not check out.
std::optional<std::vector<Tag>> vendor_tags(ByteSpan data) {
  // At least 20 bytes are needed to reach the marker at 8 and the directory offset at 16.
  if (data.size() < 20) return std::nullopt;
  const auto e = marker(data.subspan(8));
  if (!e) return std::nullopt;
  const std::uint64_t dir = kBlockBase + *get_u32(data, 16, *e);
  if (dir + 8 > data.size()) return std::nullopt;
  const std::uint32_t count = *get_u32(data, dir, *e);
  // Entries are 16 bytes each, from dir + 8: the id at 0, the size at 8 and the value at 12.
  if (count > kMaxEntries || dir + 8 + 16 * std::uint64_t(count) > data.size()) return std::nullopt;
  std::vector<Tag> v;
  std::optional<ByteSpan> calibration;
  bool calibration_seen = false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t at = dir + 8 + 16 * std::uint64_t(i);
    const std::uint32_t id = *get_u32(data, at, *e), size = *get_u32(data, at + 8, *e);
    const std::uint64_t value = *get_u32(data, at + 12, *e);
    // Values under 5 bytes are read from the entry's own value field, and larger ones from
    // kBlockBase + value; an entry whose bytes fall outside the file is not decoded.
    std::optional<ByteSpan> d = size < 5 ? sub_span(data, at + 12, size) : sub_span(data, kBlockBase + value, size);
    if (d) iiq_decode_tag(id, *d, size, *e, v);
    // The calibration block counts once its 4-byte marker lies inside the file.
    if (id == 0x110 && !calibration_seen && kBlockBase + value + 4 <= data.size()) {
      calibration_seen = true;
      // Only the first qualifying 0x110 entry is considered; its block is kept when it is at least
      // 12 bytes long and was in range.
      if (size >= 12) calibration = d;
    }
  }
  // Defects are read after the loop, so that tag follows every other vendor tag.
  if (calibration) sensor_defects(*calibration, v);
  return v;
}

}  // namespace

Result<std::vector<Tag>> read_iiq(std::span<const std::uint8_t> data) {
  // A failed TIFF read still lets the vendor tags through, and a missing vendor directory returns
  // the TIFF tags alone.
  auto tiff_tags = tiff::read_tiff(data);
  std::vector<Tag> out = clean_tiff_tags(tiff_tags.ok() ? std::move(*tiff_tags) : std::vector<Tag>{});
  auto vendor = vendor_tags(data);
  if (!vendor) return out;

  std::unordered_set<std::string> vendor_names;
  for (const Tag& t : *vendor) vendor_names.insert(t.name);
  // For shutter speed and aperture, the vendor value wins because the TIFF copy is removed; for
  // every other name, the TIFF tag stays and the vendor one is dropped.
  std::erase_if(out, [&](const Tag& t) {
    return (t.name == "ShutterSpeedValue" || t.name == "ApertureValue") && vendor_names.contains(t.name);
  });
  std::unordered_set<std::string> tiff_names;
  for (const Tag& t : out) tiff_names.insert(t.name);
  for (Tag& t : *vendor)
    if (!tiff_names.contains(t.name)) out.push_back(std::move(t));

  // The first WB_RGBLevels tag, from either side, gives composite balances from its first and
  // third words. Example: "1.5 1 1.25" gives RedBalance "1.50000" and BlueBalance "1.25000".
  const auto wb = std::find_if(out.begin(), out.end(), [](const Tag& t) { return t.name == "WB_RGBLevels"; });
  if (wb == out.end()) return out;
  const auto parts = encoding::split_whitespace(wb->print_value);
  if (parts.size() <= 2) return out;
  const auto red = text_number::parse_f64(parts[0]), blue = text_number::parse_f64(parts[2]);
  if (red) out.push_back(misc::mktag("Composite", "RedBalance", "Red Balance", Value::string(fixed(*red, 5))));
  if (blue) out.push_back(misc::mktag("Composite", "BlueBalance", "Blue Balance", Value::string(fixed(*blue, 5))));
  return out;
}

}  // namespace metaweft::formats::iiq
