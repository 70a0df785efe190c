// DPX (SMPTE 268M) film-scan headers: every field at a fixed offset in the first 2080 bytes.

#include "formats/dpx.hpp"

#include <bit>
#include <cmath>
#include <iterator>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::dpx {

namespace {

// Indexed directly by the orientation value; from_list gives "Unknown" for any value past the last
// entry.
constexpr const char* kOrientations[] = {
    "Horizontal (normal)", "Mirror vertical", "Mirror horizontal", "Rotate 180",
    "Mirror horizontal and rotate 270 CW", "Rotate 90 CW", "Rotate 270 CW", "Mirror horizontal and rotate 90 CW"};

// A sparse code table searched linearly by descriptor(); codes absent here, such as 5, print as
// "Unknown".
constexpr std::pair<std::uint8_t, const char*> kDescriptors[] = {
    {0, "User-defined single component"}, {1, "Red (R)"}, {2, "Green (G)"}, {3, "Blue (B)"},
    {4, "Alpha (matte)"}, {6, "Luminance (Y)"}, {7, "Chrominance (Cb, Cr, subsampled by two)"},
    {8, "Depth (Z)"}, {9, "Composite video"}, {50, "R, G, B"}, {51, "R, G, B, Alpha"}, {52, "Alpha, B, G, R"},
    {100, "Cb, Y, Cr, Y (4:2:2)"}, {101, "Cb, Y, A, Cr, Y, A (4:2:2:4)"}, {102, "Cb, Y, Cr (4:4:4)"},
    {103, "Cb, Y, Cr, A (4:4:4:4)"}, {150, "User-defined 2 component element"},
    {151, "User-defined 3 component element"}, {152, "User-defined 4 component element"},
    {153, "User-defined 5 component element"}, {154, "User-defined 6 component element"},
    {155, "User-defined 7 component element"}, {156, "User-defined 8 component element"}};

// Indexed by the transfer byte at offset 801, so each name's position must equal its code.
constexpr const char* kTransfers[] = {
    "User-defined", "Printing density", "Linear", "Logarithmic", "Unspecified video", "SMPTE 274M",
    "ITU-R 709-4", "ITU-R 601-5 system B or G (625)", "ITU-R 601-5 system M (525)", "Composite video (NTSC)",
    "Composite video (PAL)", "Z (depth) - linear", "Z (depth) - homogeneous", "SMPTE ADX", "ITU-R 2020 NCL",
    "ITU-R 2020 CL", "IEC 61966-2-4 xvYCC", "ITU-R 2100 NCL/PQ", "ITU-R 2100 ICtCp/PQ", "ITU-R 2100 NCL/HLG",
    "ITU-R 2100 ICtCp/HLG", "RP 431-2:2011 Gama 2.6", "IEC 61966-2-1 sRGB"};

// Indexed by the colorimetric byte at offset 802; the repeated "Unknown" entries keep the later
// names at their code positions.
constexpr const char* kColorimetrics[] = {
    "User-defined", "Printing density", "Unknown", "Unknown", "Unspecified video", "SMPTE 274M", "ITU-R 709-4",
    "ITU-R 601-5 system B or G (625)", "ITU-R 601-5 system M (525)", "Composite video (NTSC)",
    "Composite video (PAL)", "Unknown", "Unknown", "SMPTE ADX", "ITU-R 2020", "P3D65", "P3DCI", "P3D60", "ACES"};

// N is deduced from the array reference, so each table's own length bounds the lookup and no
// separate count is kept.
template <std::size_t N>
const char* from_list(const char* const (&names)[N], std::uint32_t v) {
  return v < N ? names[v] : "Unknown";
}

const char* descriptor(std::uint8_t v) {
  for (const auto& [code, name] : kDescriptors)
    if (code == v) return name;
  return "Unknown";
}

// Every DPX tag goes in the same File/Image group, with its name used as both tag name and
// description.
Tag mk_print(const std::string& name, Value raw, std::string print) {
  return misc::make_tag({"File", "File", "Image"}, name, name, std::move(raw), std::move(print));
}
// The display text is taken before raw is moved, because argument evaluation order would otherwise
// allow reading a moved-from value.
Tag mk(const std::string& name, Value raw) {
  std::string print = raw.to_display_string();
  return mk_print(name, std::move(raw), std::move(print));
}

// A range outside the data gives an empty string; otherwise the field stops at its first NUL, is
// decoded as UTF-8 or Latin-1, and is trimmed.
std::string read_str(ByteSpan d, std::uint64_t offset, std::uint64_t size) {
  auto field = sub_span(d, offset, size);
  if (!field) return {};
  for (std::size_t i = 0; i < field->size(); ++i)
    if ((*field)[i] == 0) {
      field = field->first(i);
      break;
    }
  return std::string(encoding::trim_whitespace(encoding::decode_utf8_or_latin1(*field)));
}

// "2024:01:02:03:04:05..." as "2024:01:02 03:04:05": the third ":" parts the date from the
// time; the rest (a zone) is cut at 19 bytes without splitting a character.
std::string create_date(std::string s) {
  // Starting at npos makes the first search begin at 0, and each later search starts just past the
  // previous colon; fewer than three colons leave npos, so the string is unchanged.
  std::size_t colon = std::string::npos;
  for (int i = 0; i < 3; ++i) {
    colon = s.find(':', colon == std::string::npos ? 0 : colon + 1);
    if (colon == std::string::npos) break;
  }
  if (colon != std::string::npos) s[colon] = ' ';
  // If byte 19 is a UTF-8 continuation byte, the cut backs up to that character's lead byte and
  // drops the whole character.
  if (s.size() > 19) {
    std::size_t cut = 19;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    s.resize(cut);
  }
  return s;
}

std::string frame_rate_text(float rate) {
  // Whole values in uint32 range print without a fraction, so 24.0 gives "24"; the range test
  // keeps the cast defined, and rates such as 23.976 or negative ones use positional float
  // formatting.
  if (std::trunc(rate) == rate && rate >= 0 && rate < 4294967296.0f)
    return std::to_string(static_cast<std::uint32_t>(rate));
  return value::format_float_positional(rate);
}

}  // namespace

Result<std::vector<Tag>> read_dpx(std::span<const std::uint8_t> d) {
  // Every fixed offset read below ends by byte 2080, so this check covers the unchecked
  // dereferences in the u32 and u16 lambdas and the direct d[] reads.
  if (d.size() < 2080) return Error::invalid_data("DPX file too small");
  Endian e;
  // The magic also fixes the byte order for every multi-byte field: "SDPX" means big-endian and
  // its reversed form means little-endian.
  if (has_bytes_at(d, 0, "SDPX")) e = Endian::Big;
  else if (has_bytes_at(d, 0, "XPDS")) e = Endian::Little;
  else return Error::invalid_data("not a DPX file");
  const auto u32 = [&](std::uint64_t off) { return *get_u32(d, off, e); };
  const auto u16 = [&](std::uint64_t off) { return *get_u16(d, off, e); };
  std::vector<Tag> tags;
  // An empty field is skipped unless always is set, in which case it still yields an empty tag.
  const auto text = [&](const char* name, std::uint64_t off, std::uint64_t size, bool always) {
    std::string s = read_str(d, off, size);
    if (always || !s.empty()) tags.push_back(mk(name, Value::string(std::move(s))));
  };
  tags.push_back(mk("ByteOrder", Value::string(e == Endian::Big ? "Big-endian" : "Little-endian")));
  text("HeaderVersion", 8, 8, false);
  tags.push_back(mk("DPXFileSize", Value::u32(u32(16))));
  const std::uint32_t ditto = u32(20);
  tags.push_back(mk_print("DittoKey", Value::u32(ditto), ditto == 0 ? "Same" : ditto == 1 ? "New" : "Unknown"));
  text("ImageFileName", 36, 100, true);
  if (std::string date = read_str(d, 136, 24); !date.empty()) {
    date = create_date(std::move(date));
    tags.push_back(mk("CreateDate", Value::string(std::move(date))));
  }
  text("Creator", 160, 100, false);
  text("Project", 260, 200, false);
  text("Copyright", 460, 200, false);
  {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::uint32_t key = u32(660);
    std::string hex;
    // Produces eight lowercase hex digits from the highest nibble down, zero-padded, so a key of
    // 0x1A prints "0000001a".
    for (int shift = 28; shift >= 0; shift -= 4) hex += kHex[(key >> shift) & 0xF];
    tags.push_back(mk_print("EncryptionKey", Value::u32(key), hex));
  }
  const std::uint16_t orientation = u16(768);
  tags.push_back(mk_print("Orientation", Value::u16(orientation), from_list(kOrientations, orientation)));
  tags.push_back(mk("ImageElements", Value::u16(u16(770))));
  tags.push_back(mk("ImageWidth", Value::u32(u32(772))));
  tags.push_back(mk("ImageHeight", Value::u32(u32(776))));
  const std::uint32_t sign = u32(780);
  tags.push_back(mk_print("DataSign", Value::u32(sign), sign == 0 ? "Unsigned" : sign == 1 ? "Signed" : "Unknown"));
  // Offsets 800 to 803 are single bytes, so they are read without the byte order.
  tags.push_back(mk_print("ComponentsConfiguration", Value::u8(d[800]), descriptor(d[800])));
  tags.push_back(mk_print("TransferCharacteristic", Value::u8(d[801]), from_list(kTransfers, d[801])));
  tags.push_back(mk_print("ColorimetricSpecification", Value::u8(d[802]), from_list(kColorimetrics, d[802])));
  tags.push_back(mk("BitDepth", Value::u8(d[803])));
  text("ImageDescription", 820, 32, false);
  text("SourceFileName", 1432, 100, true);
  text("SourceCreateDate", 1532, 24, true);
  text("InputDeviceName", 1556, 32, false);
  text("InputDeviceSerialNumber", 1588, 32, false);
  // The rate is a 32-bit float stored in the file's byte order; NaN or infinite values give no
  // tag.
  if (const float rate = std::bit_cast<float>(u32(1724)); std::isfinite(rate))
    tags.push_back(mk_print("OriginalFrameRate", Value::f64(rate), frame_rate_text(rate)));
  text("FrameID", 1732, 32, true);
  text("SlateInformation", 1764, 100, true);
  tags.push_back(mk("TimeCode", Value::u32(u32(1920))));
  text("UserID", 2048, 32, false);
  return tags;
}

}  // namespace metaweft::formats::dpx
