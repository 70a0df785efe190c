// Minolta MRW raws: a big-endian block directory (PRD sensor sizes, RIF settings, WBG white
// balance) and a TTW block holding the camera's TIFF/EXIF structure.

#include "formats/mrw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "metadata/exif.hpp"

namespace metaweft::formats::mrw {

namespace {

// Group names shared by every tag the block readers make; tags from the TTW block come from the
// EXIF reader instead.
const TagGroup kGroup{"MRW", "MinoltaRaw", "Camera"};

// Each builder passes the name and description through and prints the raw value as its string or
// decimal form.
Tag mk_str(std::string name, std::string description, std::string text) {
  return misc::make_tag(kGroup, std::move(name), std::move(description), Value::string(text), text);
}
Tag mk_u16(std::string name, std::string description, std::uint16_t v) {
  return misc::make_tag(kGroup, std::move(name), std::move(description), Value::u16(v), std::to_string(v));
}
Tag mk_u8(std::string name, std::string description, std::uint8_t v) {
  return misc::make_tag(kGroup, std::move(name), std::move(description), Value::u8(v), std::to_string(v));
}

// Reads the byte as two's complement, so 0xFF prints "-1" and 0x7F prints "127".
std::string signed_text(std::uint8_t b) { return std::to_string(static_cast<std::int8_t>(b)); }

// The first pair whose key equals v wins. An unlisted value prints as its decimal number, so 7
// gives "7".
std::string pick(std::uint32_t v, std::initializer_list<std::pair<std::uint32_t, const char*>> names) {
  for (const auto& [k, n] : names)
    if (k == v) return n;
  return std::to_string(v);
}

// read_mrw calls this only with at least 8 bytes, which the firmware read needs. Each later field
// is added only when the payload reaches its end, so a short block yields a leading run of the
// tags. Bytes 19 to 22 are not read.
void read_prd(ByteSpan p, std::vector<Tag>& out) {
  const std::size_t l = p.size();
  std::string fw = encoding::decode_utf8_or_latin1(p.first(8));
  while (!fw.empty() && fw.back() == '\0') fw.pop_back();
  if (!fw.empty()) out.push_back(mk_str("FirmwareID", "Firmware ID", std::move(fw)));
  if (l < 12) return;
  out.push_back(mk_u16("SensorHeight", "Sensor Height", *get_u16be(p, 8)));
  out.push_back(mk_u16("SensorWidth", "Sensor Width", *get_u16be(p, 10)));
  if (l < 16) return;
  out.push_back(mk_u16("ImageHeight", "Image Height", *get_u16be(p, 12)));
  out.push_back(mk_u16("ImageWidth", "Image Width", *get_u16be(p, 14)));
  if (l < 17) return;
  out.push_back(mk_u8("RawDepth", "Raw Depth", p[16]));
  if (l < 18) return;
  out.push_back(mk_u8("BitDepth", "Bit Depth", p[17]));
  if (l < 19) return;
  out.push_back(mk_str("StorageMethod", "Storage Method", pick(p[18], {{0x52, "Padded"}, {0x59, "Linear"}})));
  if (l < 24) return;
  out.push_back(mk_str("BayerPattern", "Bayer Pattern", pick(p[23], {{1, "RGGB"}, {4, "GBRG"}})));
}

// 0 Auto, 174 and 184 zone matching, else 2^((v - 48) / 8) x 100 + 0.5, integer part.
std::optional<std::string> iso_setting(std::uint8_t v) {
  if (v == 255) return std::nullopt;
  if (v == 0) return "Auto";
  if (v == 174) return "80 (Zone Matching Low)";
  if (v == 184) return "200 (Zone Matching High)";
  // For example, 56 gives 2^1 × 100 + 0.5 = 200.5, printed as "200", and 48 gives "100". A value
  // of 255 adds no tag at all.
  return std::to_string(static_cast<std::int64_t>(std::pow(2.0, (double(v) - 48.0) / 8.0) * 100.0 + 0.5));
}

// read_mrw passes at least 2 bytes, so byte 1 is read unchecked; byte 0 is never used. Fields are
// added in payload order until the first one that does not fit.
void read_rif(ByteSpan p, std::vector<Tag>& out) {
  const std::size_t l = p.size();
  out.push_back(mk_str("Saturation", "Saturation", signed_text(p[1])));
  if (l < 3) return;
  out.push_back(mk_str("Contrast", "Contrast", signed_text(p[2])));
  if (l < 4) return;
  out.push_back(mk_str("Sharpness", "Sharpness", signed_text(p[3])));
  if (l < 5) return;
  out.push_back(mk_str("WBMode", "WB Mode", convert_wb_mode(p[4])));
  if (l < 6) return;
  out.push_back(mk_str("ProgramMode", "Program Mode",
                       pick(p[5], {{0, "None"}, {1, "Portrait"}, {2, "Text"}, {3, "Night Portrait"}, {4, "Sunset"},
                                   {5, "Sports"}})));
  if (l < 7) return;
  if (auto iso = iso_setting(p[6])) out.push_back(mk_str("ISOSetting", "ISO Setting", std::move(*iso)));
  if (l < 8) return;
  out.push_back(mk_str("ColorMode", "Color Mode", convert_minolta_color_mode(p[7])));
  static const char* const kLevels[] = {"WB_RBLevelsTungsten", "WB_RBLevelsDaylight", "WB_RBLevelsCloudy",
                                        "WB_RBLevelsCoolWhiteF", "WB_RBLevelsFlash", "WB_RBLevelsCustom"};
  // Six pairs of big-endian 16-bit levels sit at bytes 8, 12 and so on up to 28, each printed as
  // two numbers separated by a space. A pair that does not fit returns from the whole function, so
  // the fields from byte 56 on need all six pairs. Bytes 32 to 55 are not read.
  for (std::size_t i = 0; i < 6; ++i) {
    const std::size_t at = 8 + 4 * i;
    if (l < at + 4) return;
    out.push_back(mk_str(kLevels[i], kLevels[i],
                         std::to_string(*get_u16be(p, at)) + " " + std::to_string(*get_u16be(p, at + 2))));
  }
  if (l < 57) return;
  out.push_back(mk_str("ColorFilter", "Color Filter", signed_text(p[56])));
  if (l < 58) return;
  out.push_back(mk_str("BWFilter", "BW Filter", std::to_string(p[57])));
  if (l < 59) return;
  out.push_back(mk_str("ZoneMatching", "Zone Matching",
                       pick(p[58], {{0, "ISO Setting Used"}, {1, "High Key"}, {2, "Low Key"}})));
  if (l < 60) return;
  out.push_back(mk_str("Hue", "Hue", signed_text(p[59])));
}

std::string six_decimals(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

// read_mrw passes at least the four scale bytes; the levels need 12.
void read_wbg(ByteSpan p, std::vector<Tag>& out) {
  out.push_back(mk_str("WBScale", "White Balance Scale",
                       std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + " " +
                           std::to_string(p[3])));
  if (p.size() < 12) return;
  const std::uint16_t r = *get_u16be(p, 4), g1 = *get_u16be(p, 6), g2 = *get_u16be(p, 8), b = *get_u16be(p, 10);
  out.push_back(mk_str("WB_RGGBLevels", "WB RGGB Levels",
                       std::to_string(r) + " " + std::to_string(g1) + " " + std::to_string(g2) + " " + std::to_string(b)));
  // Each balance divides by its green level, and a zero green drops that tag instead of dividing.
  // For example, r 512 and g1 256 give "2.000000".
  if (g1 != 0) out.push_back(mk_str("RedBalance", "Red Balance", six_decimals(double(r) / g1)));
  if (g2 != 0) out.push_back(mk_str("BlueBalance", "Blue Balance", six_decimals(double(b) / g2)));
}

}  // namespace

// The low nibble picks the mode, and 11 to 15 read "Unknown". Bytes 0x60 to 0xCF also append the
// high nibble minus 8, a shift from -2 to +4: 0x62 gives "Cloudy (-2)", 0x83 gives "Tungsten (0)"
// and 0xC5 gives "Fluorescent (4)".
std::string convert_wb_mode(std::uint8_t v) {
  static const char* const kModes[] = {"Auto",        "Daylight",    "Cloudy", "Tungsten",
                                       "Flash/Fluorescent", "Fluorescent", "Shade",  "User 1",
                                       "User 2",      "User 3",      "Temperature"};
  std::string s = (v & 15) <= 10 ? kModes[v & 15] : "Unknown";
  if (v >= 0x60 && v <= 0xCF) s += " (" + std::to_string(int(v / 16) - 8) + ")";
  return s;
}

std::string convert_minolta_color_mode(std::uint32_t v) {
  return pick(v, {{0, "Natural color"}, {1, "Black & White"}, {2, "Vivid color"}, {3, "Solarization"},
                  {4, "Adobe RGB"}, {13, "Natural sRGB"}, {14, "Natural+ sRGB"}});
}

Result<std::vector<Tag>> read_mrw(std::span<const std::uint8_t> data) {
  if (data.size() < 8 || data[0] != 0 || data[1] != 'M' || data[2] != 'R') return Error::invalid_data("not a MRW file");
  // The directory length counts from after the 8-byte file header. The walk stops at that end or
  // at the file's end, whichever comes first, so a length of 100 in a 1000-byte file ends the walk
  // at 108.
  const std::uint64_t end = std::min<std::uint64_t>(data.size(), std::uint64_t(*get_u32be(data, 4)) + 8);
  std::vector<Tag> out;
  std::uint64_t pos = 8;
  // Each block has an 8-byte header: a zero byte, a three-letter name and a big-endian 32-bit
  // payload length. The loop needs a whole header before end.
  while (pos <= end && end - pos >= 8) {
    const std::uint64_t l = *get_u32be(data, pos + 4);
    // A payload running past the data ends the walk, and blocks after it are not read.
    if (l > data.size() - pos - 8) break;
    const ByteSpan payload = data.subspan(pos + 8, l);
    // Blocks with a nonzero first byte or an unlisted name are skipped. The minimum lengths match
    // what each reader indexes without checking.
    if (data[pos] == 0) {
      if (has_bytes_at(data, pos + 1, "PRD") && l >= 8) {
        read_prd(payload, out);
      } else if (has_bytes_at(data, pos + 1, "RIF") && l >= 2) {
        read_rif(payload, out);
      } else if (has_bytes_at(data, pos + 1, "WBG") && l >= 4) {
        read_wbg(payload, out);
      } else if (has_bytes_at(data, pos + 1, "TTW")) {
        // The TTW payload goes to the EXIF reader. If that reader fails, its error is dropped and
        // the other block tags remain.
        if (auto r = metadata::exif::ExifReader::read(payload); r.ok())
          for (Tag& t : *r) out.push_back(std::move(t));
      }
    }
    // Advances past the header and payload; l fits because it was checked against the remaining
    // data.
    pos += 8 + l;
  }
  return out;
}

}  // namespace metaweft::formats::mrw
