#include "formats/icc.hpp"

#include <cstdio>
#include <optional>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::icc {
namespace {

// At most this many table entries are read, whatever count the profile claims.
constexpr std::uint64_t kMaxEntries = 100;

std::string trim_ws(const std::string& s) { return std::string(encoding::trim_whitespace(s)); }

std::string trim_nuls(std::string s) {
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

std::string text4(ByteSpan d, std::size_t off) {
  return encoding::decode_utf8_or_latin1(d.subspan(off, 4));
}

std::string fmt(const char* f, double a) {
  char buf[400];
  std::snprintf(buf, sizeof buf, f, a);
  return buf;
}

// A signed 15.16 fixed-point number: 0x0000F6D6 is 63190 / 65536, about 0.9642, and 0xFFFF0000 is
// -1.0.
double s15(ByteSpan d, std::size_t off) {
  return double(static_cast<std::int32_t>(*get_u32be(d, off))) / 65536.0;
}

std::string xyz(ByteSpan d, std::size_t off, const char* f) {
  return fmt(f, s15(d, off)) + " " + fmt(f, s15(d, off + 4)) + " " + fmt(f, s15(d, off + 8));
}

std::string illuminant(std::uint32_t v) {
  static constexpr const char* kNames[] = {"D50", "D65", "D93", "F2", "D55", "A", "E", "F8"};
  // Codes 1 to 8 index the table, e.g. 2 gives "D65"; 0 and anything above 8 give "Unknown".
  return v >= 1 && v <= 8 ? kNames[v - 1] : "Unknown";
}

// Empty when all four bytes are zero, else trailing NULs off and trimmed.
std::string model_like(ByteSpan d, std::size_t off) {
  if (d[off] == 0 && d[off + 1] == 0 && d[off + 2] == 0 && d[off + 3] == 0) return {};
  return trim_ws(trim_nuls(text4(d, off)));
}

// Reads only the first 128 bytes, which read_icc has checked are present, and adds its tags in a
// fixed order.
void header(ByteSpan d, std::vector<Tag>& out) {
  auto add = [&](const char* name, const char* desc, std::string v) {
    out.push_back(mk(name, desc, Value::string(std::move(v))));
  };
  {
    std::string cmm = trim_ws(text4(d, 4));
    // A CMM type that is empty after trimming, or that is four NULs, is left out.
    if (!cmm.empty() && cmm != std::string(4, '\0')) add("ProfileCMMType", "Profile CMM Type", cmm);
  }
  // Byte 8 is the major version. Byte 9 holds the minor version in its high nibble and the bug-fix
  // level in its low one, so 0x04 0x30 gives "4.3.0".
  add("ProfileVersion", "Profile Version",
      std::to_string(d[8]) + "." + std::to_string(d[9] >> 4) + "." + std::to_string(d[9] & 0x0F));
  {
    static constexpr std::pair<std::string_view, const char*> kClasses[] = {
        {"scnr", "Input Device Profile"},  {"mntr", "Display Device Profile"},
        {"prtr", "Output Device Profile"}, {"link", "DeviceLink Profile"},
        {"spac", "ColorSpace Conversion Profile"}, {"abst", "Abstract Profile"},
        {"nmcl", "Named Color Profile"}};
    const std::string raw = text4(d, 12);
    const std::string t = trim_ws(raw);
    std::string v = raw;
    for (auto [code, name] : kClasses)
      if (t == code) v = name;
    add("ProfileClass", "Profile Class", v);
  }
  {
    std::string t = trim_ws(text4(d, 16));
    std::string v = t;
    if (t == "YCbr") v = "YCbCr";
    else if (t == "GRAY") v = "Grayscale";
    add("ColorSpaceData", "Color Space", v);
  }
  add("ProfileConnectionSpace", "Connection Space", trim_ws(text4(d, 20)));
  {
    char buf[64];
    // Six big-endian 16-bit fields from offset 24 (year, month, day, hour, minute, second) are
    // printed as they are, without checks.
    std::snprintf(buf, sizeof buf, "%04u:%02u:%02u %02u:%02u:%02u", unsigned(*get_u16be(d, 24)),
                  unsigned(*get_u16be(d, 26)), unsigned(*get_u16be(d, 28)),
                  unsigned(*get_u16be(d, 30)), unsigned(*get_u16be(d, 32)),
                  unsigned(*get_u16be(d, 34)));
    add("ProfileDateTime", "Profile Date/Time", buf);
  }
  {
    // An unset platform is four NULs; it names no platform.
    std::string t = trim_ws(trim_nuls(text4(d, 40)));
    if (t == "APPL") t = "Apple";
    else if (t == "MSFT") t = "Microsoft";
    else if (t == "SUNW") t = "Sun Microsystems";
    if (!t.empty()) add("PrimaryPlatform", "Primary Platform", t);
  }
  {
    static constexpr const char* kIntents[] = {"Perceptual", "Media-Relative Colorimetric",
                                               "Saturation", "ICC-Absolute Colorimetric"};
    const std::uint32_t v = *get_u32be(d, 64);
    add("RenderingIntent", "Rendering Intent", v < 4 ? kIntents[v] : "Unknown");
  }
  {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", unsigned(*get_u32be(d, 44)));
    add("CMMFlags", "CMM Flags", buf);
  }
  add("DeviceAttributes", "Device Attributes", std::to_string(*get_u64(d, 56, Endian::Big)));
  {
    std::string t = trim_ws(text4(d, 48));
    bool visible = false;
    // The manufacturer is reported only if some byte is 0x21 or above, so one made only of spaces
    // or control bytes is left out.
    for (unsigned char c : t) visible |= c >= 0x21;
    if (visible) add("DeviceManufacturer", "Device Manufacturer", t);
  }
  // Unlike the platform, the model and creator are added even when model_like returns empty.
  add("DeviceModel", "Device Model", model_like(d, 52));
  // This is fixed text, since read_icc accepts the data only with "acsp" at offset 36.
  add("ProfileFileSignature", "Profile File Signature", "acsp");
  add("ConnectionSpaceIlluminant", "Connection Space Illuminant", xyz(d, 68, "%.6f"));
  add("ProfileCreator", "Profile Creator", model_like(d, 80));
  {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    // Bytes 84 to 99 become 32 lowercase hex digits, high nibble first.
    for (std::size_t i = 84; i < 100; ++i) {
      id += kHex[d[i] >> 4];
      id += kHex[d[i] & 0x0F];
    }
    add("ProfileID", "Profile ID", id);
  }
}

// Lists the signatures reported through table_entry; nullptr means the entry yields no tag there.
const char* generic_name(std::string_view sig) {
  static constexpr std::pair<std::string_view, const char*> kNames[] = {
      {"rXYZ", "RedMatrixColumn"}, {"gXYZ", "GreenMatrixColumn"}, {"bXYZ", "BlueMatrixColumn"},
      {"rTRC", "RedTRC"},          {"gTRC", "GreenTRC"},          {"bTRC", "BlueTRC"},
      {"wtpt", "MediaWhitePoint"}, {"bkpt", "MediaBlackPoint"},   {"lumi", "Luminance"},
      {"tech", "Technology"},      {"dmnd", "DeviceMfgDesc"},     {"dmdd", "DeviceModelDesc"},
      {"vued", "ViewingCondDesc"}, {"view", "ViewingConditions"}, {"meas", "MeasurementInfo"},
      {"chad", "ChromaticAdaptation"}};
  for (auto [s, n] : kNames)
    if (s == sig) return n;
  return nullptr;
}

// The print text of a tag's data by its type; nothing for an unknown type or short record.
std::optional<std::string> decode_typed(ByteSpan t) {
  const std::uint64_t size = t.size();
  const std::string_view type = as_chars(t.subspan(0, 4));
  if (type == "text") {
    // A text record needs its 8-byte type and reserved field plus at least one byte of text.
    if (size < 9) return std::nullopt;
    return trim_nuls(encoding::decode_utf8_or_latin1(t.subspan(8)));
  }
  if (type == "desc") {
    if (size < 12) return std::nullopt;
    // count is a 32-bit value held in 64 bits, so count + 12 cannot overflow before it is checked
    // against the size.
    const std::uint64_t count = *get_u32be(t, 8);
    if (count + 12 > size) return std::nullopt;
    return trim_nuls(encoding::decode_utf8_or_latin1(t.subspan(12, count)));
  }
  if (type == "XYZ ") {
    if (size < 20) return std::nullopt;
    return xyz(t, 8, "%.6f");
  }
  if (type == "curv") {
    if (size < 12) return std::nullopt;
    const std::uint32_t count = *get_u32be(t, 8);
    // No entries means identity, shown as "Linear". One entry is a gamma in 8.8 fixed point:
    // 0x0233 gives 563 / 256, shown as 2.2 after rounding to one place. More entries are only
    // counted.
    if (count == 0) return std::string("Linear");
    if (count == 1 && size >= 14) return fmt("%.1f", double(*get_u16be(t, 12)) / 256.0);
    return "(Binary data " + std::to_string(count) + " entries)";
  }
  if (type == "sig ") {
    if (size < 12) return std::nullopt;
    return trim_ws(text4(t, 8));
  }
  if (type == "mluc") {
    // Only the first record is read: its length at 20 and its offset, from the start of the tag
    // data, at 24. An odd length drops its last byte so that whole UTF-16 units remain.
    if (size < 28 || *get_u32be(t, 8) < 1) return std::nullopt;
    const std::uint64_t len = *get_u32be(t, 20);
    const std::uint64_t off = *get_u32be(t, 24);
    if (off + len > size) return std::nullopt;
    return trim_nuls(encoding::decode_utf16be(t.subspan(off, len & ~std::uint64_t(1))));
  }
  return std::nullopt;
}

void table_entry(ByteSpan t, const char* name, std::vector<Tag>& out) {
  const std::string_view type = as_chars(t.subspan(0, 4));
  const std::uint64_t size = t.size();
  if (type == "meas") {
    // A measurement record needs 36 bytes: observer at 8, backing XYZ at 12, geometry at 24, flare
    // at 28 and illuminant at 32.
    if (size < 36) return;
    const std::uint32_t obs = *get_u32be(t, 8);
    const std::uint32_t geo = *get_u32be(t, 24);
    out.push_back(mk("MeasurementObserver", "Measurement Observer",
                     Value::string(obs == 1 ? "CIE 1931" : obs == 2 ? "CIE 1964" : "Unknown")));
    out.push_back(mk("MeasurementGeometry", "Measurement Geometry",
                     Value::string(geo == 1   ? "0/45 or 45/0"
                                   : geo == 2 ? "0/d or d/0"
                                              : "Unknown")));
    out.push_back(mk("MeasurementIlluminant", "Measurement Illuminant",
                     Value::string(illuminant(*get_u32be(t, 32)))));
    out.push_back(
        mk("MeasurementBacking", "Measurement Backing", Value::string(xyz(t, 12, "%.6f"))));
    // Flare is an unsigned 16.16 fraction shown as a percentage: 0x00008000 is 0.5, printed
    // "50.0000%".
    const double flare = double(*get_u32be(t, 28)) / 65536.0 * 100.0;
    out.push_back(mk("MeasurementFlare", "Measurement Flare", Value::string(fmt("%.4f%%", flare))));
    return;
  }
  if (type == "view") {
    // The illuminant XYZ at 8 and the surround XYZ at 20 need 32 bytes. The illuminant type at 32
    // is added only when 36 bytes are present.
    if (size < 32) return;
    out.push_back(
        mk("ViewingCondIlluminant", "Viewing Cond Illuminant", Value::string(xyz(t, 8, "%.5f"))));
    out.push_back(
        mk("ViewingCondSurround", "Viewing Cond Surround", Value::string(xyz(t, 20, "%.5f"))));
    if (size >= 36)
      out.push_back(mk("ViewingCondIlluminantType", "Viewing Cond Illuminant Type",
                       Value::string(illuminant(*get_u32be(t, 32)))));
    return;
  }
  // Other types take the generic signature name; an empty or undecodable value adds nothing.
  auto text = decode_typed(t);
  if (text && !text->empty()) out.push_back(mk(name, name, Value::string(std::move(*text))));
}

}  // namespace

Tag mk(std::string name, std::string description, Value value) {
  Tag t;
  t.id = TagId::text(name);
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = {"ICC_Profile", "ICC_Profile", "Image"};
  t.print_value = value.to_display_string();
  t.raw_value = std::move(value);
  return t;
}

Result<std::vector<Tag>> read_icc(std::span<const std::uint8_t> d, bool embedded) {
  if (d.size() < 128 || !has_bytes_at(d, 36, "acsp"))
    return Error::invalid_data("not an ICC profile");
  std::vector<Tag> out;
  header(d, out);
  // When the data is too short to hold the entry count at 128, only the header tags are returned.
  if (d.size() < 132) {
    if (embedded) misc::mark_describes_file(out, 0);
    return out;
  }
  const std::uint64_t count = std::min<std::uint64_t>(*get_u32be(d, 128), kMaxEntries);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t e = 132 + 12 * i;
    if (!in_range(d.size(), e, 12)) break;
    const std::string_view sig = as_chars(d.subspan(e, 4));
    const std::uint64_t off = *get_u32be(d, e + 4);
    const std::uint64_t size = *get_u32be(d, e + 8);
    auto data = sub_span(d, off, size);
    if (!data) continue;
    if (sig == "cprt") {
      if (size >= 9 && has_bytes_at(*data, 0, "text")) {
        auto text = trim_nuls(encoding::decode_utf8_or_latin1(data->subspan(8)));
        if (!text.empty())
          out.push_back(mk("ProfileCopyright", "Profile Copyright", Value::string(std::move(text))));
      }
    } else if (sig == "desc") {
      if (size >= 13 && has_bytes_at(*data, 0, "desc")) {
        const std::uint64_t n = *get_u32be(*data, 8);
        if (n + 12 <= size) {
          auto text = trim_nuls(encoding::decode_utf8_or_latin1(data->subspan(12, n)));
          if (!text.empty())
            out.push_back(
                mk("ProfileDescription", "Profile Description", Value::string(std::move(text))));
        }
      }
    }
    if (size < 8) continue;
    if (const char* name = generic_name(sig)) table_entry(*data, name, out);
  }
  if (embedded) misc::mark_describes_file(out, 0);
  return out;
}

std::vector<Tag> parse_icc_tags(std::span<const std::uint8_t> data) {
  // Reads with embedded left true, so the tags are marked as describing the file.
  auto r = read_icc(data);
  if (!r.ok()) return {};
  return std::move(r).value();
}

}  // namespace metaweft::formats::icc
