/*
 * Decodes GoPro GPMF records from APP6 into text tags. Each record is a 4-character key, a type
 * byte, a one-value size byte and a big-endian 16-bit count, then a payload padded to 4 bytes.
 * Type 0 holds nested records, parsed recursively up to depth 8. Only keys in kNames make tags,
 * with text from value_text.
 */
#include "formats/jpeg_gopro.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::jpeg {
namespace {

// Sorted by key.
constexpr std::pair<std::string_view, const char*> kNames[] = {
    {"AALP", "AudioLevel"},        {"ABSC", "AutoBoostScore"},
    {"ACCL", "Accelerometer"},     {"ALLD", "AutoLowLightDuration"},
    {"APTS", "AudioPTS"},          {"AUDO", "AudioSetting"},
    {"BITR", "BitrateSetting"},    {"CASN", "CameraSerialNumber"},
    {"CDAT", "CreationDate"},      {"DVNM", "DeviceName"},
    {"DZMX", "DigitalZoomAmount"}, {"DZOM", "DigitalZoomOn"},
    {"DZST", "DigitalZoom"},       {"EISA", "ElectronicImageStabilization"},
    {"EISE", "ElectronicStabilizationOn"}, {"EXPT", "ExposureType"},
    {"FACE", "FaceDetected"},      {"FCNM", "FaceNumbers"},
    {"FMWR", "FirmwareVersion"},   {"FWVS", "OtherFirmware"},
    {"GPS5", "GPSInfo"},           {"GPSF", "GPSMeasureMode"},
    {"GPSP", "GPSHPositioningError"}, {"GPSU", "GPSDateTime"},
    {"GYRO", "Gyroscope"},         {"HUES", "HueCount"},
    {"ISOE", "ISOSpeeds"},         {"ISOG", "ISO"},
    {"KBAT", "BatteryStatus"},     {"LOGS", "HealthLogs"},
    {"MAGN", "Magnetometer"},      {"MDAT", "ModifyDate"},
    {"MINF", "Model"},             {"MMOD", "MediaMode"},
    {"MUID", "MediaUniqueID"},     {"MWET", "WaterDetected"},
    {"OREN", "AutoRotation"},      {"PHDR", "HDRSetting"},
    {"PIMN", "AutoISOMin"},        {"PIMX", "AutoISOMax"},
    {"PRES", "PhotoResolution"},   {"PRTN", "Protune"},
    {"PTCL", "ColorMode"},         {"PTEV", "ExposureCompensation"},
    {"PTSH", "Sharpness"},         {"RATE", "Rate"},
    {"SCEN", "SceneClassification"}, {"SHUT", "ShutterSpeed"},
    {"SMTR", "SpotMeter"},         {"SROT", "SensorReadOutTime"},
    {"UNIF", "Uniformity"},        {"WBAL", "WhiteBalance"},
    {"WRGB", "WhiteBalanceRGB"},   {"YAVG", "AverageY"},
    {"ZMKF", "ZoomModePinch"},
};
// lower_bound in name_of needs kNames sorted by key.
static_assert(std::size(kNames) == 55);

const char* name_of(std::string_view key) {
  const auto* it = std::lower_bound(std::begin(kNames), std::end(kNames), key,
                                    [](const auto& row, std::string_view k) { return row.first < k; });
  return it != std::end(kNames) && it->first == key ? it->second : nullptr;
}

// The characters a key may hold; any other byte ends the record list.
bool key_char(std::uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
         c == '_';
}

std::string text(ByteSpan d) {
  std::string s = encoding::decode_utf8_or_latin1(d);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

std::string binary(std::size_t m) { return "(Binary data " + std::to_string(m) + " bytes)"; }

// The width of one value of the numeric types; 0 for the others.
std::size_t number_width(std::uint8_t type) {
  switch (type) {
    case 'S': case 's': return 2;
    case 'L': case 'l': case 'f': return 4;
    case 'd': return 8;
    default: return 0;
  }
}

// Checks run in order: one byte of B or b prints a number; B up to 256 bytes and c print text; U
// prints its first 16 bytes as text. A numeric type with a single value prints that number, and
// with more values a binary note. Anything else is text up to 256 bytes, else a binary note.
std::string value_text(std::uint8_t type, std::uint16_t count, ByteSpan p) {
  const std::size_t m = p.size();
  if ((type == 'B' || type == 'b') && m == 1) return std::to_string(p[0]);
  if (type == 'B' && m <= 256) return text(p);
  if (type == 'c') return text(p);
  if (type == 'U') return text(p.first(std::min<std::size_t>(m, 16)));
  if (const std::size_t w = number_width(type); w != 0 && m >= w) {
    if (count != 1) return binary(m);
    switch (type) {
      case 'S': return std::to_string(*get_u16be(p, 0));
      case 's': return std::to_string(std::int16_t(*get_u16be(p, 0)));
      case 'L': return std::to_string(*get_u32be(p, 0));
      case 'l': return std::to_string(std::int32_t(*get_u32be(p, 0)));
      case 'f': {
        const std::uint32_t u = *get_u32be(p, 0);
        float f;
        std::memcpy(&f, &u, 4);
        return value::format_float_positional(f);
      }
      // Only 'd' reaches here: an 8-byte big-endian double.
      default: {
        const std::uint64_t u = *get_u64(p, 0, Endian::Big);
        double x;
        std::memcpy(&x, &u, 8);
        return value::format_float_positional(x);
      }
    }
  }
  return m <= 256 ? text(p) : binary(m);
}

}  // namespace

void parse_gpmf_records(std::span<const std::uint8_t> d, std::vector<Tag>& out, unsigned depth) {
  if (d.size() < 8 || depth > 8) return;
  for (std::uint64_t p = 0;;) {
    // The 8-byte header fits: the size check above and the in_range test below guarantee p + 8 <=
    // size.
    const ByteSpan key = d.subspan(static_cast<std::size_t>(p), 4);
    // An all-zero key, or any byte outside key_char, ends this level.
    if (std::all_of(key.begin(), key.end(), [](std::uint8_t c) { return c == 0; }) ||
        !std::all_of(key.begin(), key.end(), key_char))
      return;
    const std::uint8_t type = d[p + 4];
    const std::uint16_t count = *get_u16be(d, p + 6);
    // Payload size is value size times count: size 4 and count 3 give 12 bytes.
    const std::uint64_t m = std::uint64_t(d[p + 5]) * count;
    const auto payload = sub_span(d, p + 8, m);
    if (!payload) return;
    if (type == 0) {
      parse_gpmf_records(*payload, out, depth + 1);
    } else if (const char* name = name_of(as_chars(key))) {
      std::string v = value_text(type, count, *payload);
      out.push_back(misc::make_tag({"APP6", "GoPro", "Camera"}, name, name, Value::string(v), v));
    }
    // The payload is padded to a multiple of 4: m = 5 advances 8 + 8 bytes, and the next header
    // must fit whole.
    p += 8 + ((m + 3) & ~std::uint64_t(3));
    if (!in_range(d.size(), p, 8)) return;
  }
}

std::vector<Tag> parse_gopro_gpmf(std::span<const std::uint8_t> data) {
  std::vector<Tag> out;
  parse_gpmf_records(data, out, 0);
  return out;
}

}  // namespace metaweft::formats::jpeg
