/*
 * Decodes InfiRay records by table. Each segment has a constant array of rows giving offset, kind,
 * least payload length and name. walk visits the rows in order, formats each little-endian field
 * through print and appends a string tag to that segment's group. The need values in every table
 * never decrease, so the walk stops where the payload runs out. The picture decoder is the one
 * exception: it reads its first four rows from a zero-padded 16-byte copy of the payload.
 */
#include "formats/jpeg_infray.hpp"

#include <algorithm>
#include <span>
#include <string>

#include "base/byte_reader.hpp"
#include "base/misc.hpp"
#include "formats/thermal_text.hpp"

namespace metaweft::formats::jpeg {
namespace {

using thermal::fixed;

// Picks how print renders a field: integers of several widths, four dotted bytes, a float32 with
// two decimals and an optional unit, a percentage, the shortest float form, 30 floats, or
// fixed-width text.
enum class Kind : std::uint8_t { U8, I8, U16, I16, U32, I32, U64, Version, F2, F2C, F2m, Pct,
                                 Short, Asix, Text };

struct Row {
  std::uint16_t off;
  Kind kind;
  // print reads fields without its own length checks, so this value must reach past the end of the
  // field. walk calls print only once the payload is at least this long.
  std::uint16_t need;  // the least payload length that reads the row
  const char* name;
  // The byte count given to field_text for Text rows; every other row leaves it at 0.
  std::uint8_t width = 0;  // text fields
};

// A read that falls outside the span becomes bit pattern 0, which is 0.0.
float f32_at(ByteSpan d, std::uint64_t off) {
  return thermal::f32_from_bits(get_u32le(d, off).value_or(0));
}

std::string shortest(float f) { return value::format_float_positional(f); }

// The print text of one row whose bytes lie inside the payload.
std::string print(ByteSpan d, const Row& r) {
  const std::uint64_t o = r.off;
  switch (r.kind) {
    case Kind::U8: return std::to_string(d[o]);
    case Kind::I8: return std::to_string(static_cast<std::int8_t>(d[o]));
    case Kind::U16: return std::to_string(*get_u16le(d, o));
    case Kind::I16: return std::to_string(static_cast<std::int16_t>(*get_u16le(d, o)));
    case Kind::U32: return std::to_string(*get_u32le(d, o));
    case Kind::I32: return std::to_string(static_cast<std::int32_t>(*get_u32le(d, o)));
    case Kind::U64: return std::to_string(*get_u64(d, o, Endian::Little));
    case Kind::Version:
      return std::to_string(d[o]) + "." + std::to_string(d[o + 1]) + "." + std::to_string(d[o + 2]) +
             "." + std::to_string(d[o + 3]);
    case Kind::F2: return fixed(f32_at(d, o), 2);
    case Kind::F2C: return fixed(f32_at(d, o), 2) + " C";
    case Kind::F2m: return fixed(f32_at(d, o), 2) + " m";
    // The field holds a fraction, so 0.5 prints as "50.0 %".
    case Kind::Pct: return fixed(f32_at(d, o) * 100.0f, 1) + " %";
    case Kind::Short: return shortest(f32_at(d, o));
    case Kind::Asix: {
      std::string s;
      // Reads 30 consecutive floats, 120 bytes from the row's offset, separated by single spaces.
      for (unsigned i = 0; i < 30; ++i) {
        if (i) s += ' ';
        s += shortest(f32_at(d, o + 4 * i));
      }
      return s;
    }
    case Kind::Text: return thermal::field_text(d.subspan(o, r.width));
  }
  return {};
}

// The rows in order until the first whose length rule fails; empty texts give no tag.
void walk(ByteSpan d, std::span<const Row> rows, const char* segment, const char* family2,
          std::vector<Tag>& out) {
  for (const Row& r : rows) {
    // This is break, not continue: the first row that does not fit ends the walk, even if later
    // rows would fit.
    if (d.size() < r.need) break;
    std::string p = print(d, r);
    // Only text rows are dropped when empty; numeric rows always emit a tag, even for zero.
    if (r.kind == Kind::Text && p.empty()) continue;
    out.push_back(misc::make_tag({segment, "InfiRay", family2}, r.name, r.name, Value::string(p), p));
  }
}

// Returns a fresh vector. The appending overload is the one decode_infray_picture uses to join two
// walks into one result.
std::vector<Tag> walk(ByteSpan d, std::span<const Row> rows, const char* segment, const char* family2) {
  std::vector<Tag> out;
  walk(d, rows, segment, family2, out);
  return out;
}

// "is longer than n" is a least length of n + 1.
constexpr std::uint16_t over(std::uint16_t n) { return n + 1; }

// Every header row needs 80 bytes, so a shorter payload gives no tags. A payload of 80 to 84 bytes
// gives every row except IJPEGTempVersion, which needs 85.
constexpr Row kVersion[] = {
    {0, Kind::Version, 80, "IJPEGVersion"},     {12, Kind::U8, 80, "IJPEGOrgType"},
    {13, Kind::U8, 80, "IJPEGDispType"},        {14, Kind::U8, 80, "IJPEGRotate"},
    {15, Kind::U8, 80, "IJPEGMirrorFlip"},      {16, Kind::U8, 80, "ImageColorSwitchable"},
    {17, Kind::U16, 80, "ThermalColorPalette"}, {32, Kind::U64, 80, "IRDataSize"},
    {40, Kind::U16, 80, "IRDataFormat"},        {42, Kind::U16, 80, "IRImageWidth"},
    {44, Kind::U16, 80, "IRImageHeight"},       {46, Kind::U8, 80, "IRImageBpp"},
    {48, Kind::U64, 80, "TempDataSize"},        {56, Kind::U16, 80, "TempDataFormat"},
    {58, Kind::U16, 80, "TempImageWidth"},      {60, Kind::U16, 80, "TempImageHeight"},
    {62, Kind::U8, 80, "TempImageBpp"},         {64, Kind::U64, 80, "VisibleDataSize"},
    {72, Kind::U16, 80, "VisibleDataFormat"},   {74, Kind::U16, 80, "VisibleImageWidth"},
    {76, Kind::U16, 80, "VisibleImageHeight"},  {78, Kind::U8, 80, "VisibleImageBpp"},
    {80, Kind::Version, 85, "IJPEGTempVersion"},
};

// Most rows need one byte beyond the field's end. A 6-byte payload therefore yields
// IJPEGTempVersion and FactDefEmissivity, then stops at FactDefTau, which needs 7. Offsets 40 to
// 67 and 74 to 99 are not read.
constexpr Row kFactory[] = {
    {0, Kind::Version, 4, "IJPEGTempVersion"},    {4, Kind::I8, over(5), "FactDefEmissivity"},
    {5, Kind::I8, over(6), "FactDefTau"},          {6, Kind::I16, over(8), "FactDefTa"},
    {8, Kind::I16, over(10), "FactDefTu"},         {10, Kind::I16, over(12), "FactDefDist"},
    {12, Kind::I32, over(16), "FactDefA0"},        {16, Kind::I32, over(20), "FactDefB0"},
    {20, Kind::I32, over(24), "FactDefA1"},        {24, Kind::I32, over(28), "FactDefB1"},
    {28, Kind::I32, over(32), "FactDefP0"},        {32, Kind::I32, over(36), "FactDefP1"},
    {36, Kind::I32, over(40), "FactDefP2"},        {68, Kind::I16, over(70), "FactRelSensorTemp"},
    {70, Kind::I16, over(72), "FactRelShutterTemp"}, {72, Kind::I16, over(74), "FactRelLensTemp"},
    {100, Kind::I8, over(101), "FactStatusGain"},  {101, Kind::I8, over(102), "FactStatusEnvOK"},
    {102, Kind::I8, over(103), "FactStatusDistOK"}, {103, Kind::I8, over(104), "FactStatusTempMap"},
};

// The first four picture rows read 0 past a short payload; see decode_infray_picture.
constexpr Row kPicture[] = {
    {0, Kind::F2C, 4, "EnvironmentTemp"},     {4, Kind::F2m, 4, "Distance"},
    {8, Kind::F2, 4, "Emissivity"},           {12, Kind::Pct, 4, "Humidity"},
    {16, Kind::F2C, over(20), "ReferenceTemp"}, {32, Kind::U8, over(33), "TempUnit"},
    {33, Kind::U8, over(34), "ShowCenterTemp"}, {34, Kind::U8, over(35), "ShowMaxTemp"},
    {35, Kind::U8, over(36), "ShowMinTemp"},  {36, Kind::U16, over(38), "TempMeasureCount"},
};

// CorrectionAsix covers bytes 9 through 128, so it needs a payload of 129 bytes.
constexpr Row kMixMode[] = {
    {0, Kind::U8, 1, "MixMode"},
    {1, Kind::Pct, over(5), "FusionIntensity"},
    {5, Kind::Short, over(9), "OffsetAdjustment"},
    {9, Kind::Asix, over(128), "CorrectionAsix"},
};

// Fields sit at odd offsets such as 1, 5 and 11 and are read byte-wise in little-endian order,
// with no alignment.
constexpr Row kOpMode[] = {
    {0, Kind::U8, 1, "WorkingMode"},        {1, Kind::U32, over(5), "IntegralTime"},
    {5, Kind::U32, over(9), "IntegratTimeHdr"}, {9, Kind::U8, over(10), "GainStable"},
    {10, Kind::U8, over(11), "TempControlEnable"}, {11, Kind::F2C, over(15), "DeviceTemp"},
};

// All four rows need the full 16 bytes, so a payload yields either all of them or none.
constexpr Row kIsothermal[] = {
    {0, Kind::Short, 16, "IsothermalMax"}, {4, Kind::Short, 16, "IsothermalMin"},
    {8, Kind::Short, 16, "ChromaBarMax"},  {12, Kind::Short, 16, "ChromaBarMin"},
};

// The first four texts each need 256 bytes, so a shorter payload gives no tags. Fields sit in
// 64-byte slots, and only `width` bytes of each slot are read.
constexpr Row kSensor[] = {
    {0, Kind::Text, 256, "IRSensorManufacturer", 12},
    {64, Kind::Text, 256, "IRSensorName", 12},
    {128, Kind::Text, 256, "IRSensorPartNumber", 32},
    {192, Kind::Text, 256, "IRSensorSerialNumber", 32},
    {256, Kind::Text, over(268), "IRSensorFirmware", 12},
    {320, Kind::F2, over(324), "IRSensorAperture"},
    {324, Kind::F2, over(328), "IRFocalLength"},
    {384, Kind::Text, over(396), "VisibleSensorManufacturer", 12},
    {448, Kind::Text, over(460), "VisibleSensorName", 12},
    {512, Kind::Text, over(544), "VisibleSensorPartNumber", 32},
    {576, Kind::Text, over(608), "VisibleSensorSerialNumber", 32},
    {640, Kind::Text, over(652), "VisibleSensorFirmware", 12},
    {704, Kind::Short, over(708), "VisibleSensorAperture"},
    {708, Kind::Short, over(712), "VisibleFocalLength"},
};

}  // namespace

// Each decoder pairs one table with its APPn segment name and group family.
std::vector<Tag> decode_infray_version(std::span<const std::uint8_t> p) {
  return walk(p, kVersion, "APP2", "Camera");
}
std::vector<Tag> decode_infray_factory(std::span<const std::uint8_t> p) {
  return walk(p, kFactory, "APP4", "Image");
}
std::vector<Tag> decode_infray_picture(std::span<const std::uint8_t> p) {
  // Payloads under 4 bytes give no tags.
  if (p.size() < 4) return {};
  // Distance, emissivity and humidity read as 0 when the payload stops before them.
  std::uint8_t head[16] = {};
  // Copies up to 16 bytes into a zeroed buffer. With a 6-byte payload, EnvironmentTemp is real,
  // Distance takes bytes 4 and 5 plus two zero bytes, and Emissivity and Humidity print as 0.00
  // and 0.0 %.
  std::copy_n(p.begin(), std::min<std::size_t>(p.size(), 16), head);
  const std::span<const Row> rows(kPicture);
  std::vector<Tag> out = walk(head, rows.first(4), "APP5", "Image");
  // The remaining rows read the real payload, starting with ReferenceTemp at 21 bytes, and are
  // appended after the first four.
  walk(p, rows.subspan(4), "APP5", "Image", out);
  return out;
}
std::vector<Tag> decode_infray_mixmode(std::span<const std::uint8_t> p) {
  return walk(p, kMixMode, "APP6", "Image");
}
std::vector<Tag> decode_infray_opmode(std::span<const std::uint8_t> p) {
  return walk(p, kOpMode, "APP7", "Image");
}
std::vector<Tag> decode_infray_isothermal(std::span<const std::uint8_t> p) {
  return walk(p, kIsothermal, "APP8", "Image");
}
std::vector<Tag> decode_infray_sensor(std::span<const std::uint8_t> p) {
  return walk(p, kSensor, "APP9", "Image");
}

}  // namespace metaweft::formats::jpeg
