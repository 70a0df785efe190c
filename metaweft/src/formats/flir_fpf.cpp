/*
 * Reads the fixed 892-byte header of a FLIR FPF thermal image into tags. read_fpf checks the size,
 * the NUL-terminated signature and the byte order, then walks the kFields table in order.
 * field_tag decodes each entry at its offset by its Kind into a raw value and print text. The tags
 * come out in table order, one per field.
 */
#include "formats/flir_fpf.hpp"

#include <cstdio>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "formats/thermal_text.hpp"

namespace metaweft::formats::flir_fpf {
namespace {

using namespace std::string_view_literals;
using thermal::fixed;

// Every field in kFields ends below this size, the latest at 700 bytes. One size check therefore
// lets field_tag read without bounds checks.
constexpr std::size_t kHeaderSize = 892;

// How a field's bytes are decoded and printed. Kelvin, D2, D2m, Percent and D1 are 32-bit floats
// with different print rules.
enum class Kind : std::uint8_t { U32, U16, ImageType, PixelFormat, Text, Kelvin, D2, D2m, Percent,
                                 D1, Date };

struct Field {
  std::uint16_t off;
  // Byte length for Text fields; 0 for all others.
  std::uint8_t width;  // text fields
  Kind kind;
  const char* name;
};

// Byte offsets into the header, with the tag name each produces.
constexpr Field kFields[] = {
    {32, 0, Kind::U32, "FPFVersion"},
    {36, 0, Kind::U32, "ImageDataOffset"},
    {40, 0, Kind::ImageType, "ImageType"},
    {42, 0, Kind::PixelFormat, "ImagePixelFormat"},
    {44, 0, Kind::U16, "ImageWidth"},
    {46, 0, Kind::U16, "ImageHeight"},
    {48, 0, Kind::U32, "ExternalTriggerCount"},
    {52, 0, Kind::U32, "SequenceFrameNumber"},
    {120, 32, Kind::Text, "CameraModel"},
    {152, 32, Kind::Text, "CameraPartNumber"},
    {184, 32, Kind::Text, "CameraSerialNumber"},
    {216, 0, Kind::Kelvin, "CameraTemperatureRangeMin"},
    {220, 0, Kind::Kelvin, "CameraTemperatureRangeMax"},
    {224, 32, Kind::Text, "LensModel"},
    {256, 32, Kind::Text, "LensPartNumber"},
    {288, 32, Kind::Text, "LensSerialNumber"},
    {320, 16, Kind::Text, "FilterModel"},
    {336, 32, Kind::Text, "FilterPartNumber"},
    {384, 32, Kind::Text, "FilterSerialNumber"},
    {480, 0, Kind::D2, "Emissivity"},
    {484, 0, Kind::D2m, "ObjectDistance"},
    {488, 0, Kind::Kelvin, "ReflectedApparentTemperature"},
    {492, 0, Kind::Kelvin, "AtmosphericTemperature"},
    {496, 0, Kind::Percent, "RelativeHumidity"},
    {500, 0, Kind::D2, "ComputedAtmosphericTrans"},
    {504, 0, Kind::D2, "EstimatedAtmosphericTrans"},
    {508, 0, Kind::Kelvin, "ReferenceTemperature"},
    {512, 0, Kind::Kelvin, "IRWindowTemperature"},
    {516, 0, Kind::D2, "IRWindowTransmission"},
    {584, 0, Kind::Date, "DateTimeOriginal"},
    {676, 0, Kind::D1, "CameraScaleMin"},
    {680, 0, Kind::D1, "CameraScaleMax"},
    {684, 0, Kind::D1, "CalculatedScaleMin"},
    {688, 0, Kind::D1, "CalculatedScaleMax"},
    {692, 0, Kind::D1, "ActualScaleMin"},
    {696, 0, Kind::D1, "ActualScaleMax"},
};

const char* image_type(unsigned v) {
  static constexpr const char* kNames[] = {"Temperature", "Temperature Difference", "Object Signal",
                                           "Object Signal Difference"};
  // Codes 0 to 3 are named; any other prints Unknown.
  return v < 4 ? kNames[v] : "Unknown";
}
const char* pixel_format(unsigned v) {
  static constexpr const char* kNames[] = {"2-byte short integer", "4-byte long integer",
                                           "4-byte float", "8-byte double"};
  return v < 4 ? kNames[v] : "Unknown";
}

// Up to the first NUL, decoded, white space trimmed.
std::string read_str(ByteSpan d, std::size_t off, std::size_t len) {
  // The field is cut at its first NUL, decoded as UTF-8 or Latin-1, and trimmed at both ends.
  ByteSpan f = d.subspan(off, len);
  for (std::size_t i = 0; i < f.size(); ++i)
    if (f[i] == 0) { f = f.first(i); break; }
  return std::string(encoding::trim_whitespace(encoding::decode_utf8_or_latin1(f)));
}

Tag mk_print(const char* name, Value raw, std::string print) {
  // The description is always the tag name.
  return misc::make_tag({"FLIR", "FLIR", "Image"}, name, name, std::move(raw), std::move(print));
}

Tag field_tag(ByteSpan d, const Field& f) {
  // The 32-bit, 16-bit and float readings are all taken up front; each kind uses the one it needs.
  const std::uint32_t u = *get_u32le(d, f.off);
  const std::uint16_t h = *get_u16le(d, f.off);
  const float x = thermal::f32_from_bits(u);
  switch (f.kind) {
    case Kind::U32: return mk_print(f.name, Value::u32(u), std::to_string(u));
    case Kind::U16: return mk_print(f.name, Value::u16(h), std::to_string(h));
    case Kind::ImageType: return mk_print(f.name, Value::u16(h), image_type(h));
    case Kind::PixelFormat: return mk_print(f.name, Value::u16(h), pixel_format(h));
    case Kind::Text: {
      std::string s = read_str(d, f.off, f.width);
      return mk_print(f.name, Value::string(s), s);
    }
    // Double precision here, unlike the FFF records: 273.15 stored as a float prints -0.0 C.
    case Kind::Kelvin: return mk_print(f.name, Value::f32(x), fixed(double(x) - 273.15, 1) + " C");
    // D2 prints the float with two decimals: 0.95 prints "0.95".
    case Kind::D2: return mk_print(f.name, Value::f32(x), fixed(x, 2));
    case Kind::D2m: return mk_print(f.name, Value::f32(x), fixed(x, 2) + " m");
    // The stored fraction is scaled to a percentage: 0.5 prints "50.0 %".
    case Kind::Percent: return mk_print(f.name, Value::f32(x), fixed(double(x) * 100.0, 1) + " %");
    case Kind::D1: return mk_print(f.name, Value::f32(x), fixed(x, 1));
    case Kind::Date: {
      std::uint32_t v[7];
      // Seven consecutive 32-bit words are printed as year:month:day
      // hour:minute:second.milliseconds, each zero-padded.
      for (int i = 0; i < 7; ++i) v[i] = *get_u32le(d, f.off + 4u * i);
      char buf[96];
      std::snprintf(buf, sizeof buf, "%04u:%02u:%02u %02u:%02u:%02u.%03u", v[0], v[1], v[2], v[3],
                    v[4], v[5], v[6]);
      return mk_print(f.name, Value::string(buf), buf);
    }
  }
  return {};
}

}  // namespace

Result<std::vector<Tag>> read_fpf(std::span<const std::uint8_t> data) {
  if (data.size() < kHeaderSize) return Error::invalid_data("FPF file too small");
  // The sv literal keeps the trailing NUL, so all 24 bytes must match.
  if (!has_bytes_at(data, 0, "FPF Public Image Format\0"sv)) return Error::invalid_data("not a FPF file");
  // The version is read little-endian at 32. When both of its low bytes are zero, the file is
  // taken as big-endian and refused.
  if (data[32] == 0 && data[33] == 0) return Error::invalid_data("FPF big-endian not supported");
  std::vector<Tag> out;
  // Every field makes a tag, even when its text is empty.
  for (const Field& f : kFields) out.push_back(field_tag(data, f));
  return out;
}

}  // namespace metaweft::formats::flir_fpf
