// Panasonic RW2/RWL: Panasonic's raw IFD0, its white-balance and distortion records, the
// embedded JPEG's tags and the IFD1 thumbnail.
#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/jpeg.hpp"
#include "formats/tiff.hpp"
#include "metadata/exif.hpp"
#include "tags/exif.hpp"

namespace metaweft::formats::tiff {
namespace {

using metadata::exif::integer_of;

// Caps on the IFD0 and IFD1 walks and on white-balance entries, applied whatever counts the file
// declares.
constexpr std::uint64_t kMaxIfd0Entries = 200;
constexpr std::uint64_t kMaxIfd1Entries = 50;
constexpr std::size_t kMaxWbEntries = 7;

// category becomes the third group name; the name is also used as the description.
struct Rw2TagDef {
  std::uint16_t id;
  const char* name;
  const char* category;
};

constexpr Rw2TagDef kRw2Tags[] = {
    {0x0001, "PanasonicRawVersion", "Image"}, {0x0002, "SensorWidth", "Image"},
    {0x0003, "SensorHeight", "Image"},        {0x0004, "SensorTopBorder", "Image"},
    {0x0005, "SensorLeftBorder", "Image"},    {0x0006, "SensorBottomBorder", "Image"},
    {0x0007, "SensorRightBorder", "Image"},   {0x0008, "SamplesPerPixel", "Image"},
    {0x0009, "CFAPattern", "Image"},          {0x000A, "BitsPerSample", "Image"},
    {0x000B, "Compression", "Image"},         {0x000E, "LinearityLimitRed", "Image"},
    {0x000F, "LinearityLimitGreen", "Image"}, {0x0010, "LinearityLimitBlue", "Image"},
    {0x0011, "RedBalance", "Camera"},         {0x0012, "BlueBalance", "Camera"},
    {0x0017, "ISO", "Image"},                 {0x0018, "HighISOMultiplierRed", "Image"},
    {0x0019, "HighISOMultiplierGreen", "Image"}, {0x001A, "HighISOMultiplierBlue", "Image"},
    {0x001B, "NoiseReductionParams", "Image"}, {0x001C, "BlackLevelRed", "Image"},
    {0x001D, "BlackLevelGreen", "Image"},     {0x001E, "BlackLevelBlue", "Image"},
    {0x0024, "WBRedLevel", "Image"},          {0x0025, "WBGreenLevel", "Image"},
    {0x0026, "WBBlueLevel", "Image"},         {0x002D, "RawFormat", "Image"},
    {0x002F, "CropTop", "Image"},             {0x0030, "CropLeft", "Image"},
    {0x0031, "CropBottom", "Image"},          {0x0032, "CropRight", "Image"},
    {0x010F, "Make", "Camera"},               {0x0110, "Model", "Camera"},
    {0x0111, "StripOffsets", "Image"},        {0x0112, "Orientation", "Image"},
    {0x0115, "SamplesPerPixel", "Image"},     {0x0116, "RowsPerStrip", "Image"},
    {0x0117, "StripByteCounts", "Image"},     {0x0118, "RawDataOffset", "Image"},
    {0x011A, "XResolution", "Image"},         {0x011B, "YResolution", "Image"},
    {0x011C, "Gamma", "Image"},               {0x0128, "ResolutionUnit", "Image"},
    {0x0131, "Software", "Image"},            {0x0132, "ModifyDate", "Time"},
    {0x013B, "Artist", "Author"},             {0x0213, "YCbCrPositioning", "Image"},
    {0x8298, "Copyright", "Author"},
};

// Returns the first row with the id; SamplesPerPixel appears under both 0x0008 and 0x0115, so both
// ids yield tags of that name.
const Rw2TagDef* find_rw2_tag(std::uint16_t id) {
  for (const auto& r : kRw2Tags)
    if (r.id == id) return &r;
  return nullptr;
}

// Bytes per element by field type; unlisted types count as 1 byte.
std::uint64_t record_unit(std::uint16_t type) {
  switch (type) {
    case 3: case 8: return 2;
    case 4: case 9: case 11: case 13: return 4;
    case 5: case 10: case 12: return 8;
    case 6: case 7: return 1;
    default: return 1;
  }
}

// Where a record's bytes lie: a range of the file, or the entry's own value field.
struct Record {
  // When set, the bytes come from raw, the entry's own 4-byte value field, and size is at most 4.
  bool inline_value = false;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::array<std::uint8_t, 4> raw{};
  // The returned span points into this Record when inline, so it is valid only while the Record
  // lives; out-of-line ranges were checked by record_of.
  ByteSpan bytes(ByteSpan d) const {
    if (inline_value) return ByteSpan(raw.data(), static_cast<std::size_t>(size));
    return d.subspan(offset, size);
  }
};

std::optional<Record> record_of(ByteSpan d, const metadata::exif::RawIfdEntry& e) {
  // Computed in 64 bits, so a 32-bit count times 8 cannot overflow. With count 100 and type 3 the
  // record is 200 bytes at value_offset and must lie inside d, else nothing is returned.
  const std::uint64_t size = std::uint64_t(e.count) * record_unit(e.field_type);
  Record r;
  r.size = size;
  if (size >= 5) {
    if (!in_range(d.size(), e.value_offset, size)) return std::nullopt;
    r.offset = e.value_offset;
    return r;
  }
  r.inline_value = true;
  r.raw = e.raw_value;
  return r;
}

Tag panasonic_tag(std::string name, std::string description, Value raw, std::string print) {
  return misc::make_tag({"PanasonicRaw", "PanasonicRaw", "Image"}, std::move(name), std::move(description),
                        std::move(raw), std::move(print));
}

// Unlisted codes print as their decimal value.
std::string light_source(std::uint16_t v) {
  switch (v) {
    case 0: return "Unknown";
    case 1: return "Daylight";
    case 2: return "Fluorescent";
    case 3: return "Tungsten (Incandescent)";
    case 4: return "Flash";
    case 9: return "Fine Weather";
    case 10: return "Cloudy";
    case 11: return "Shade";
    case 12: return "Daylight Fluorescent";
    case 13: return "Day White Fluorescent";
    case 14: return "Cool White Fluorescent";
    case 15: return "White Fluorescent";
    case 17: return "Standard Light A";
    case 18: return "Standard Light B";
    case 19: return "Standard Light C";
    case 20: return "D55";
    case 21: return "D65";
    case 22: return "D75";
    case 23: return "D50";
    case 24: return "ISO Studio Tungsten";
    case 255: return "Other";
    default: return std::to_string(v);
  }
}

// The record is a 16-bit entry count followed by 8-byte entries of light source, red, green and
// blue. NumWBEntries is emitted whenever the count is present, even when it is 0.
void white_balance(ByteSpan r, Endian e, std::vector<Tag>& out) {
  if (r.size() < 2) return;
  const std::uint16_t n = *get_u16(r, 0, e);
  out.push_back(panasonic_tag("NumWBEntries", "Num WB Entries", Value::u16(n), std::to_string(n)));
  if (n == 0 || r.size() < 10) return;
  // Entry k occupies bytes 2 + 8k through 9 + 8k, so it needs 10 + 8k bytes: a 26-byte record
  // yields 3 entries whatever count it declares, and never more than 7.
  for (std::size_t k = 0; k < std::min<std::size_t>(n, kMaxWbEntries) && r.size() >= 10 + 8 * k;
       ++k) {
    const std::string i = std::to_string(k + 1);
    const std::uint16_t src = *get_u16(r, 2 + 8 * k, e);
    const std::uint16_t red = *get_u16(r, 4 + 8 * k, e);
    const std::uint16_t green = *get_u16(r, 6 + 8 * k, e);
    const std::uint16_t blue = *get_u16(r, 8 + 8 * k, e);
    out.push_back(panasonic_tag("WBType" + i, "WB Type " + i, Value::u16(src), light_source(src)));
    out.push_back(panasonic_tag(
        "WB_RGBLevels" + i, "WB RGB Levels " + i,
        Value::list({Value::u16(red), Value::u16(green), Value::u16(blue)}),
        std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue)));
  }
}

void parse_distortion_info(ByteSpan r, bool little, std::vector<Tag>& out) {
  const Endian e = little ? Endian::Little : Endian::Big;
  // Each parameter is a signed 16-bit value over 32768: 0x4000 gives 0.5 and 0xC000 gives -0.5.
  auto frac = [&](std::size_t at) {
    return double(static_cast<std::int16_t>(*get_u16(r, at, e))) / 32768.0;
  };
  auto num = [&](const char* name, const char* desc, double v) {
    out.push_back(panasonic_tag(name, desc, Value::f64(v), value::format_g_prec(15, v)));
  };
  // Each length check returns early, so a short record yields only the leading parameters.
  if (r.size() < 6) return;
  num("DistortionParam02", "Distortion Param 02", frac(4));
  if (r.size() < 10) return;
  num("DistortionParam04", "Distortion Param 04", frac(8));
  // The scale is 1 / (1 + s / 32768): s = 3277 gives about 0.909; a record of 10 or 11 bytes gets
  // 1.0.
  const double scale =
      r.size() >= 12 ? 1.0 / (1.0 + double(static_cast<std::int16_t>(*get_u16(r, 10, e))) / 32768.0)
                     : 1.0;
  num("DistortionScale", "Distortion Scale", scale);
  if (r.size() < 16) return;
  // The low nibble of the low-order byte of the 16-bit word at offset 14, whose position depends
  // on byte order; 0 is Off, 1 is On, anything else Unknown.
  const std::int32_t c = r[little ? 14 : 15] & 0x0F;
  out.push_back(panasonic_tag("DistortionCorrection", "Distortion Correction", Value::i32(c),
                              c == 0 ? "Off" : c == 1 ? "On" : "Unknown"));
  if (r.size() < 18) return;
  num("DistortionParam08", "Distortion Param 08", frac(16));
  if (r.size() < 20) return;
  num("DistortionParam09", "Distortion Param 09", frac(18));
  if (r.size() < 24) return;
  num("DistortionParam11", "Distortion Param 11", frac(22));
}

std::optional<std::string> rw2_print(std::uint16_t id, Value& v, bool little) {
  const auto x = integer_of(v);
  // pick matches the value's integer form against a list; a non-integer or unlisted value returns
  // nothing, and read_rw2 then tries the EXIF conversion and finally the display text.
  auto pick = [&](std::initializer_list<std::pair<std::uint64_t, const char*>> names)
      -> std::optional<std::string> {
    if (!x) return std::nullopt;
    for (auto [k, s] : names)
      if (k == *x) return std::string(s);
    return std::nullopt;
  };
  switch (id) {
    case 0x0001:
      if (auto s = v.get_if<Value::String>()) return *s;
      if (auto u = v.get_if<Value::Undefined>()) return encoding::decode_utf8_or_latin1(u->bytes);
      return v.to_display_string();
    case 0x0009:
      return pick({{0, "n/a"}, {1, "[Red,Green][Green,Blue]"}, {2, "[Green,Red][Blue,Green]"},
                   {3, "[Green,Blue][Red,Green]"}, {4, "[Blue,Green][Green,Red]"}});
    case 0x000B:
      return pick({{34316, "Panasonic RAW 1"}, {34826, "Panasonic RAW 2"},
                   {34828, "Panasonic RAW 3"}, {34830, "Panasonic RAW 4"}});
    case 0x001B: {
      Value::List l;
      std::string print;
      // Rewrites v in place as a list of 16-bit words, and the caller stores v as the raw value.
      // An odd last byte is dropped, and a non-undefined value becomes an empty list with empty
      // text.
      if (auto u = v.get_if<Value::Undefined>()) {
        const Endian e = little ? Endian::Little : Endian::Big;
        for (std::size_t i = 0; i + 1 < u->bytes.size(); i += 2) {
          const std::uint16_t n = *get_u16(u->bytes, i, e);
          if (i) print += ' ';
          print += std::to_string(n);
          l.push_back(Value::u16(n));
        }
      }
      v = Value::list(std::move(l));
      return print;
    }
    case 0x0112:
      return pick({{1, "Horizontal (normal)"}, {2, "Mirror horizontal"}, {3, "Rotate 180"},
                   {4, "Mirror vertical"}, {5, "Mirror horizontal and rotate 270 CW"},
                   {6, "Rotate 90 CW"}, {7, "Mirror horizontal and rotate 90 CW"},
                   {8, "Rotate 270 CW"}});
    case 0x0128: return pick({{1, "No Absolute Unit"}, {2, "inches"}, {3, "centimeters"}});
    case 0x0213: return pick({{1, "Centered"}, {2, "Co-sited"}});
    default: return std::nullopt;
  }
}

// True for a string of only NULs, or binary or undefined bytes that are all zero, including empty
// ones; any other type is false.
bool all_zero_or_empty(const Value& v) {
  if (auto s = v.get_if<Value::String>())
    return std::all_of(s->begin(), s->end(), [](char c) { return c == '\0'; });
  const Bytes* b = nullptr;
  if (auto x = v.get_if<Value::Binary>()) b = &x->bytes;
  else if (auto y = v.get_if<Value::Undefined>()) b = &y->bytes;
  return b && std::all_of(b->begin(), b->end(), [](std::uint8_t c) { return c == 0; });
}

}  // namespace

std::uint32_t rw2_u32(std::span<const std::uint8_t> d, std::uint64_t pos, bool little) {
  return get_u32(d, pos, little ? Endian::Little : Endian::Big).value_or(0);
}

// Decodes one 12-byte entry; raw_value keeps the last 4 bytes in file order so inline values can
// be decoded from them later.
std::optional<metadata::exif::RawIfdEntry> rw2_parse_entry(std::span<const std::uint8_t> d,
                                                           std::uint64_t pos, bool little) {
  if (!in_range(d.size(), pos, 12)) return std::nullopt;
  const Endian e = little ? Endian::Little : Endian::Big;
  metadata::exif::RawIfdEntry r;
  r.tag = *get_u16(d, pos, e);
  r.field_type = *get_u16(d, pos + 2, e);
  r.count = *get_u32(d, pos + 4, e);
  r.value_offset = *get_u32(d, pos + 8, e);
  std::memcpy(r.raw_value.data(), d.data() + pos + 8, 4);
  return r;
}

std::optional<Value> rw2_read_value(std::span<const std::uint8_t> d, std::uint16_t field_type,
                                    std::uint32_t count, const std::array<std::uint8_t, 4>& raw,
                                    std::uint32_t value_offset, bool little) {
  // Builds a stand-alone entry so the EXIF reader's value decoding is reused for both IFDs here.
  metadata::exif::RawIfdEntry e;
  e.tag = 0;  // no id gets the EXIF reader's special handling here
  e.field_type = field_type;
  e.count = count;
  e.raw_value = raw;
  e.value_offset = value_offset;
  return metadata::exif::read_ifd_value(d, e, !little);
}

std::vector<Tag> read_rw2(std::span<const std::uint8_t> d, bool little) {
  std::vector<Tag> out;
  const Endian e = little ? Endian::Little : Endian::Big;
  // The IFD0 offset is the 32-bit word at byte 4 (0 when missing); without room for its 16-bit
  // count, not even the byte-order tag is produced.
  const std::uint64_t o = rw2_u32(d, 4, little);
  if (o + 2 > d.size()) return out;
  const char* order = little ? "Little-endian (Intel, II)" : "Big-endian (Motorola, MM)";
  {
    Tag t;
    t.name = "ExifByteOrder";
    t.description = "Exif Byte Order";
    t.group = {"EXIF", "IFD0", "Metaweft"};
    t.print_value = order;
    t.id = TagId::text("ExifByteOrder");
    t.raw_value = Value::string(order);
    out.push_back(std::move(t));
  }
  // The smallest of the declared count, the 12-byte entries that fit and the cap: o = 8 in a
  // 500-byte file allows (500 - 8 - 2) / 12 = 40 entries.
  const std::uint64_t n =
      std::min<std::uint64_t>({*get_u16(d, o, e), (d.size() - o - 2) / 12, kMaxIfd0Entries});
  std::optional<Record> wb, distortion, jpeg;
  std::optional<std::uint64_t> thumb_off, thumb_len;
  for (std::uint64_t i = 0; i < n; ++i) {
    auto entry = rw2_parse_entry(d, o + 2 + 12 * i, little);
    if (!entry) break;
    switch (entry->tag) {
      // White-balance and distortion records are only located during the walk and decoded after
      // it; a later entry with the same id replaces an earlier one, and an out-of-range record
      // clears it.
      case 0x0027: wb = record_of(d, *entry); continue;
      case 0x0119: distortion = record_of(d, *entry); continue;
      case 0x002E: {
        auto r = record_of(d, *entry);
        // The embedded JPEG is kept only when it lies outside the entry and is larger than 4
        // bytes, but the JpgFromRaw tag is emitted anyway, with the declared size in its text and
        // empty binary data.
        jpeg = r && r->size > 4 && !r->inline_value ? r : std::nullopt;
        const std::uint64_t size = std::uint64_t(entry->count) * record_unit(entry->field_type);
        Tag t;
        t.name = "JpgFromRaw";
        t.description = "Jpg From Raw";
        t.group = {"EXIF", "IFD0", "Preview"};
        t.print_value =
            "(Binary data " + std::to_string(size) + " bytes, use -b option to extract)";
        t.id = TagId::numeric(0x002E);
        t.raw_value = Value::binary({});
        out.push_back(std::move(t));
        continue;
      }
      default: break;
    }
    const Rw2TagDef* row = find_rw2_tag(entry->tag);
    if (!row) continue;
    auto v = rw2_read_value(d, entry->field_type, entry->count, entry->raw_value,
                            entry->value_offset, little);
    if (!v) continue;
    // Strip offset and byte count are remembered as thumbnail pointers; IFD1's 0x0201 and 0x0202
    // entries replace them when present.
    if (entry->tag == 0x0111) thumb_off = integer_of(*v);
    if (entry->tag == 0x0117) thumb_len = integer_of(*v);
    auto print = rw2_print(entry->tag, *v, little);
    if (!print) print = tags::exif::print_conv("IFD0", entry->tag, *v);
    if (!print) print = v->to_display_string();
    // A refused text charge skips this tag only; the walk goes on.
    if (!read_budget::charge_text(print->size() + sizeof(Tag))) continue;
    Tag t;
    t.name = row->name;
    t.description = row->name;
    t.group = {"EXIF", "IFD0", row->category};
    t.print_value = std::move(*print);
    t.id = TagId::numeric(entry->tag);
    t.raw_value = std::move(*v);
    out.push_back(std::move(t));
  }
  if (wb) white_balance(wb->bytes(d), e, out);
  if (distortion) parse_distortion_info(distortion->bytes(d), little, out);
  if (jpeg && read_budget::charge(jpeg->size)) {
    // The embedded JPEG is copied once, after the walk.
    const ByteSpan src = jpeg->bytes(d);
    const Bytes bytes(src.begin(), src.end());
    auto r = jpeg::read_jpeg(bytes);
    if (r.ok()) {
      // The name set is built once from the RW2 tags, so it filters IFD0 tags that repeat an RW2
      // name but not repeats within the JPEG's own output.
      std::unordered_set<std::string> names;
      for (const auto& t : out) names.insert(t.name);
      for (auto& t : *r) {
        // File-group tags are dropped except these three; composite tags, the JPEG's byte-order
        // tag and all-zero Panasonic titles are dropped too.
        if (t.group.family0 == "File" && t.name != "YCbCrSubSampling" &&
            t.name != "EncodingProcess" && t.name != "ColorComponents")
          continue;
        if (t.group.family0 == "Composite" || t.name == "ExifByteOrder") continue;
        if ((t.name == "PanasonicTitle" || t.name == "PanasonicTitle2") &&
            all_zero_or_empty(t.raw_value))
          continue;
        if (t.group.family1 == "IFD0" && names.count(t.name)) continue;
        out.push_back(std::move(t));
      }
    }
  }
  // The link to IFD1 is read right after the entries walked above.
  const std::uint64_t lp = o + 2 + 12 * n;
  if (in_range(d.size(), lp, 4)) {
    const std::uint64_t link = rw2_u32(d, lp, little);
    // A zero link means no IFD1; otherwise its count needs to fit inside d.
    if (link != 0 && link + 2 <= d.size()) {
      const std::uint64_t m = std::min<std::uint64_t>(
          {*get_u16(d, link, e), (d.size() - link - 2) / 12, kMaxIfd1Entries});
      for (std::uint64_t i = 0; i < m; ++i) {
        auto entry = rw2_parse_entry(d, link + 2 + 12 * i, little);
        if (!entry) break;
        // Only the thumbnail offset and length entries are read from IFD1; a non-integer value
        // prints as "0" and clears the remembered pointer.
        if (entry->tag != 0x0201 && entry->tag != 0x0202) continue;
        auto v = rw2_read_value(d, entry->field_type, entry->count, entry->raw_value,
                                entry->value_offset, little);
        if (!v) continue;
        const auto x = integer_of(*v);
        const bool is_off = entry->tag == 0x0201;
        (is_off ? thumb_off : thumb_len) = x;
        Tag t;
        t.name = is_off ? "ThumbnailOffset" : "ThumbnailLength";
        t.description = is_off ? "Thumbnail Offset" : "Thumbnail Length";
        t.group = {"EXIF", "IFD1", "Image"};
        t.print_value = x ? std::to_string(*x) : "0";
        t.id = TagId::numeric(entry->tag);
        t.raw_value = std::move(*v);
        out.push_back(std::move(t));
      }
    }
  }
  // The thumbnail tag needs a nonzero offset and length inside d; when the budget refuses the
  // copy, the tag is still emitted with empty data and the length in its text.
  if (thumb_off && thumb_len && *thumb_off != 0 && *thumb_len != 0 &&
      in_range(d.size(), *thumb_off, *thumb_len)) {
    Bytes bytes;
    if (read_budget::charge(*thumb_len)) {
      const ByteSpan src = d.subspan(*thumb_off, *thumb_len);
      bytes.assign(src.begin(), src.end());
    }
    Tag t;
    t.name = "ThumbnailImage";
    t.description = "Thumbnail Image";
    t.group = {"EXIF", "IFD1", "Image"};
    t.print_value =
        "(Binary data " + std::to_string(*thumb_len) + " bytes, use -b option to extract)";
    t.id = TagId::text("ThumbnailImage");
    t.raw_value = Value::binary(std::move(bytes));
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace metaweft::formats::tiff
