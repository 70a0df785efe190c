/*
 * Decodes a joined FLIR FFF block: its header gives byte order, directory offset and record count,
 * and each 32-byte directory entry gives a record type, offset and length. Raw-image (type 1),
 * camera-info (32) and palette (34) records go to their own tag builders; other types are ignored.
 * Camera info is table-driven, each kCameraRows row giving offset, print style, text width and
 * least record length, and tags come out in table order.
 */
#include "formats/jpeg_flir.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/misc.hpp"
#include "formats/thermal_text.hpp"

namespace metaweft::formats::jpeg {
namespace {

using thermal::fixed;

// Every tag goes in group APP1/FLIR/Camera, with the print text also as its string raw value.
void add(std::vector<Tag>& out, const char* name, std::string print) {
  out.push_back(misc::make_tag({"APP1", "FLIR", "Camera"}, name, name, Value::string(print), print));
}

// Kelvin to Celsius in single precision, as the camera computes it; an exact zero is positive.
std::string celsius(float k) {
  float c = k + -273.15f;
  if (c == 0.0f) c = 0.0f;
  return fixed(c, 1) + " C";
}

enum class Print : std::uint8_t { D2, D2m, Celsius, Percent, G8, D6, Text, TextKeep, Fov, D1um,
                                  U32, D1m, I32, U16 };

// One camera-info tag; need 0 means the row is read from any record the caller accepts (at least
// 200 bytes).
struct Row {
  std::uint16_t off;
  Print print;
  std::uint8_t width;  // text fields
  std::uint16_t need;  // the least record length that reads the row
  const char* name;
};

// In the order the tags are produced.
constexpr Row kCameraRows[] = {
    {32, Print::D2, 0, 0, "Emissivity"},
    {36, Print::D2m, 0, 0, "ObjectDistance"},
    {40, Print::Celsius, 0, 0, "ReflectedApparentTemperature"},
    {44, Print::Celsius, 0, 0, "AtmosphericTemperature"},
    {48, Print::Celsius, 0, 0, "IRWindowTemperature"},
    {52, Print::D2, 0, 0, "IRWindowTransmission"},
    {60, Print::Percent, 0, 0, "RelativeHumidity"},
    {88, Print::G8, 0, 0, "PlanckR1"},
    {92, Print::G8, 0, 0, "PlanckB"},
    {96, Print::G8, 0, 0, "PlanckF"},
    {112, Print::D6, 0, 0, "AtmosphericTransAlpha1"},
    {116, Print::D6, 0, 0, "AtmosphericTransAlpha2"},
    {120, Print::D6, 0, 0, "AtmosphericTransBeta1"},
    {124, Print::D6, 0, 0, "AtmosphericTransBeta2"},
    {128, Print::D6, 0, 0, "AtmosphericTransX"},
    {144, Print::Celsius, 0, 0, "CameraTemperatureRangeMax"},
    {148, Print::Celsius, 0, 0, "CameraTemperatureRangeMin"},
    {152, Print::Celsius, 0, 0, "CameraTemperatureMaxClip"},
    {156, Print::Celsius, 0, 0, "CameraTemperatureMinClip"},
    {160, Print::Celsius, 0, 0, "CameraTemperatureMaxSaturated"},
    {164, Print::Celsius, 0, 0, "CameraTemperatureMinSaturated"},
    {168, Print::Celsius, 0, 0, "CameraTemperatureMaxWarn"},
    {172, Print::Celsius, 0, 0, "CameraTemperatureMinWarn"},
    {212, Print::Text, 32, 260, "CameraModel"},
    {244, Print::Text, 16, 260, "CameraPartNumber"},
    {260, Print::Text, 16, 276, "CameraSerialNumber"},
    {276, Print::Text, 16, 572, "CameraSoftware"},
    {368, Print::Text, 32, 572, "LensModel"},
    {400, Print::TextKeep, 16, 572, "LensPartNumber"},
    {416, Print::TextKeep, 16, 572, "LensSerialNumber"},
    {436, Print::Fov, 0, 572, "FieldOfView"},
    {492, Print::TextKeep, 16, 572, "FilterModel"},
    {508, Print::TextKeep, 32, 572, "FilterPartNumber"},
    {540, Print::TextKeep, 32, 572, "FilterSerialNumber"},
    {440, Print::D1um, 0, 0, "PeakSpectralSensitivity"},
    {444, Print::U32, 0, 0, "FocusStepCount"},
    {448, Print::D1m, 0, 0, "FocusDistance"},
    {776, Print::I32, 0, 784, "PlanckO"},
    {780, Print::G8, 0, 784, "PlanckR2"},
    {452, Print::U16, 0, 454, "FrameRate"},
    {784, Print::U16, 0, 830, "RawValueRangeMin"},
    {786, Print::U16, 0, 830, "RawValueRangeMax"},
    {824, Print::U16, 0, 830, "RawValueMedian"},
    {828, Print::U16, 0, 830, "RawValueRange"},
};

void camera_info(ByteSpan r, std::vector<Tag>& out) {
  // A first byte of 2 marks a little-endian record; anything else is big-endian.
  const Endian e = r[0] == 2 ? Endian::Little : Endian::Big;
  for (const Row& row : kCameraRows) {
    // Rows that need a longer record are skipped, not printed as 0.
    if (r.size() < row.need) continue;
    // A 32-bit field past the record reads 0; the 16-bit rows are inside by their length rule.
    const std::uint32_t u = get_u32(r, row.off, e).value_or(0);
    const float f = thermal::f32_from_bits(u);
    switch (row.print) {
      case Print::D2: add(out, row.name, fixed(f, 2)); break;
      case Print::D2m: add(out, row.name, fixed(f, 2) + " m"); break;
      case Print::Celsius: add(out, row.name, celsius(f)); break;
      case Print::Percent: add(out, row.name, fixed(f * 100.0f, 1) + " %"); break;
      case Print::G8: add(out, row.name, float8g(f)); break;
      case Print::D6: add(out, row.name, fixed(f, 6)); break;
      case Print::Text:
      case Print::TextKeep: {
        // Each text row's need covers off + width (CameraModel: 212 + 32 <= 260), so the subspan
        // stays inside the record.
        std::string s = thermal::field_text(r.subspan(row.off, row.width));
        // Text rows drop an empty field; TextKeep rows emit it even when empty.
        if (!s.empty() || row.print == Print::TextKeep) add(out, row.name, std::move(s));
        break;
      }
      case Print::Fov:
        // Only a positive field of view makes a tag; NaN and zero fail the test.
        if (f > 0) add(out, row.name, fixed(f, 1) + " deg");
        break;
      case Print::D1um: add(out, row.name, fixed(f, 1) + " um"); break;
      case Print::U32: add(out, row.name, std::to_string(u)); break;
      case Print::D1m: add(out, row.name, fixed(f, 1) + " m"); break;
      case Print::I32: add(out, row.name, std::to_string(static_cast<std::int32_t>(u))); break;
      // The dereference relies on need covering off + 2 (FrameRate: 452 + 2 = 454).
      case Print::U16: add(out, row.name, std::to_string(*get_u16(r, row.off, e))); break;
    }
  }
}

std::string binary_note(std::uint64_t n) { return "(Binary data " + std::to_string(n) + " bytes)"; }

void raw_image(ByteSpan r, std::vector<Tag>& out) {
  // Byte order comes from the first 16-bit word read little-endian; width at 2 and height at 4 are
  // inside the 34 bytes the caller requires.
  const Endian e = *get_u16le(r, 0) == 2 ? Endian::Little : Endian::Big;
  const std::uint64_t w = *get_u16(r, 2, e);
  const std::uint64_t h = *get_u16(r, 4, e);
  add(out, "RawThermalImageWidth", std::to_string(w));
  add(out, "RawThermalImageHeight", std::to_string(h));
  const char* type = "DAT";
  // PNG needs its 8-byte signature at 32 and 40 bytes in all; JPEG needs FF D8 FF at 32 and a
  // record other than 34 bytes; TIFF is chosen when the 32-byte header plus w*h 16-bit samples
  // fills the record exactly (160x120 gives 32 + 38400 = 38432 bytes); anything else is DAT.
  if (r.size() >= 40 && has_bytes_at(r, 32, "\x89PNG\r\n\x1a\n"))
    type = "PNG";
  else if (r.size() != 34 && has_bytes_at(r, 32, "\xFF\xD8\xFF"))
    type = "JPG";
  else if (r.size() - 32 == w * h * 2)
    type = "TIFF";
  add(out, "RawThermalImageType", type);
  // The size reported is the whole record, header included.
  add(out, "RawThermalImage", binary_note(r.size()));
}

void palette(ByteSpan r, std::vector<Tag>& out) {
  // The colour count is byte 0; six RGB triples start at byte 6, and method and stretch at 26 and
  // 27 lie inside the 28 bytes the caller requires.
  const unsigned n = r[0];
  add(out, "PaletteColors", std::to_string(n));
  static constexpr const char* kColors[] = {"AboveColor",    "BelowColor",     "OverflowColor",
                                            "UnderflowColor", "Isotherm1Color", "Isotherm2Color"};
  for (std::size_t i = 0; i < 6; ++i) {
    const std::size_t at = 6 + 3 * i;
    add(out, kColors[i], std::to_string(r[at]) + " " + std::to_string(r[at + 1]) + " " +
                             std::to_string(r[at + 2]));
  }
  add(out, "PaletteMethod", std::to_string(r[26]));
  add(out, "PaletteStretch", std::to_string(r[27]));
  // Both 32-byte name fields (48-80 and 80-112) are read only from records of at least 128 bytes.
  if (r.size() >= 128) {
    for (auto [off, name] : {std::pair{48, "PaletteFileName"}, std::pair{80, "PaletteName"}}) {
      std::string s = thermal::field_text(r.subspan(off, 32));
      if (!s.empty()) add(out, name, std::move(s));
    }
  }
  // The palette needs 112 header bytes plus 3 per colour: 224 colours need 784 bytes.
  const std::uint64_t table = 3ull * n;
  if (n != 0 && table + 112 <= r.size()) add(out, "Palette", binary_note(table));
}

}  // namespace

// The decimal exponent is taken from a %.8e rendering. Outside -4..7 the value is re-rendered with
// %.7e and atoi strips the exponent's sign and zeros (1.2345678e+08 gives "1.2345678e8"). Inside,
// 7 - exp decimals give eight significant digits, then trailing zeros and a bare point are removed
// (21106.77 gives "21106.770", then "21106.77").
std::string float8g(float x) {
  const double d = x;
  if (!std::isfinite(d)) return value::format_float_positional(d);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.8e", d);
  const char* ep = std::strchr(buf, 'e');
  const int exp = ep ? std::atoi(ep + 1) : 0;
  if (exp < -4 || exp > 7) {
    std::snprintf(buf, sizeof buf, "%.7e", d);
    std::string s(buf);
    const std::size_t at = s.find('e');
    return s.substr(0, at + 1) + std::to_string(std::atoi(s.c_str() + at + 1));
  }
  std::snprintf(buf, sizeof buf, "%.*f", 7 - exp, d);
  std::string s(buf);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

std::vector<Tag> decode_flir_fff(std::span<const std::uint8_t> block) {
  std::vector<Tag> out;
  if (block.size() < 64) return out;
  // The version word at 20 is always read little-endian; 100-199 means a little-endian block,
  // anything else big-endian.
  const std::uint32_t version = *get_u32le(block, 20);
  const Endian e = version >= 100 && version <= 199 ? Endian::Little : Endian::Big;
  const std::uint64_t dir = *get_u32(block, 24, e);
  // At most 50 directory entries are visited.
  const std::uint32_t count = std::min<std::uint32_t>(*get_u32(block, 28, e), 50);
  add(out, "CreatorSoftware", thermal::field_text(block.subspan(4, 16)));
  for (std::uint32_t i = 0; i < count; ++i) {
    // Entry i is 32 bytes at dir + 32i: type at +0, record offset at +12 and length at +16.
    const std::uint64_t at = dir + 32ull * i;
    if (!in_range(block.size(), at, 32)) break;
    const std::uint16_t type = *get_u16(block, at, e);
    const auto record = sub_span(block, *get_u32(block, at + 12, e), *get_u32(block, at + 16, e));
    // A record lying outside the block skips only its entry; an entry past the block end stops the
    // loop.
    if (!record) continue;
    const ByteSpan r = *record;
    if (type == 1 && r.size() >= 34) raw_image(r, out);
    else if (type == 32 && r.size() >= 200) camera_info(r, out);
    else if (type == 34 && r.size() >= 28) palette(r, out);
  }
  return out;
}

}  // namespace metaweft::formats::jpeg
