// RED R3D clips: the header block (version, image size, frame rate) and the tagged metadata
// directory (camera, lens, storage, reel, timecode and dates). Big-endian throughout.

#include "formats/red.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/text_number.hpp"
#include "formats/media_text.hpp"

namespace metaweft::formats::red {

namespace {

using text_number::fixed;

// Every R3D tag sits in group Red/Red/Camera with its name as description; mk uses the value's
// display string as the print form.
Tag mk_print(const std::string& name, Value v, std::string print) {
  return misc::make_tag({"Red", "Red", "Camera"}, name, name, std::move(v), std::move(print));
}
Tag mk(const std::string& name, Value v) {
  std::string print = v.to_display_string();
  return mk_print(name, std::move(v), std::move(print));
}

// Up to the first zero byte, decoded, white space trimmed.
std::string text_of(ByteSpan d) {
  const auto* nul = static_cast<const std::uint8_t*>(std::memchr(d.data(), 0, d.size()));
  const std::string s = encoding::decode_utf8_or_latin1(d.first(nul ? std::size_t(nul - d.data()) : d.size()));
  return std::string(encoding::trim_whitespace(s));
}

// The 32-byte text at 67 needs at least 99 bytes, else the result is empty; read_red1 passes only
// the header block.
std::string read_str(ByteSpan d) { return d.size() <= 98 ? std::string() : text_of(d.subspan(67, 32)); }

// Pieces of `s` at byte positions joined by separators; a piece cut inside a character is
// decoded on its own (as Latin-1 when it is no longer UTF-8).
std::string cut(std::string_view s, std::initializer_list<std::pair<std::size_t, std::size_t>> pieces,
                std::initializer_list<const char*> seps) {
  // The first piece must start at 0, and each later piece uses one separator, so seps holds one
  // fewer entry than pieces; each from must lie within s, which the callers' length checks ensure.
  std::string out;
  auto sep = seps.begin();
  for (const auto& [from, len] : pieces) {
    if (from > 0) out += *sep++;
    out += encoding::decode_utf8_or_latin1(as_bytes(s.substr(from, len)));
  }
  return out;
}

std::string convert_date_time(const std::string& s) {
  if (s.size() < 14) return s;
  // "20120315143005" becomes "2012:03:15 14:30:05"; bytes after the 14th are dropped.
  return cut(s, {{0, 4}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}}, {":", ":", " ", ":", ":"});
}

std::string convert_date(std::string s) {
  // Underscores become spaces first; eight or more bytes give "YYYY:MM:DD", and six or seven give
  // "YYYY:MM", so "201203" becomes "2012:03".
  std::replace(s.begin(), s.end(), '_', ' ');
  if (s.size() >= 8) return cut(s, {{0, 4}, {4, 2}, {6, 2}}, {":", ":"});
  if (s.size() >= 6) return cut(s, {{0, 4}, {4, 2}}, {":"});
  return s;
}

std::string convert_time(const std::string& s) {
  // "143005" becomes "14:30:05" and "1430" becomes "14:30"; shorter text is kept as it is.
  if (s.size() >= 6) return cut(s, {{0, 2}, {2, 2}, {4, 2}}, {":", ":"});
  if (s.size() >= 4) return cut(s, {{0, 2}, {2, 2}}, {":"});
  return s;
}

// "{:.3}" without trailing zeros or point: 23.976, 25.
Tag frame_rate(double rate) {
  // 23.976023 prints "23.976", and 25.0 goes from "25.000" to "25".
  std::string s = fixed(rate, 3);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return mk_print("FrameRate", Value::f64(rate), std::move(s));
}

const char* text_tag_name(std::uint16_t id) {
  switch (id) {
    case 0x1000: return "StartEdgeCode";
    case 0x1001: return "StartTimecode";
    case 0x1005: return "DateTimeOriginal";
    case 0x1006: return "SerialNumber";
    case 0x1019: return "CameraType";
    case 0x101A: return "ReelNumber";
    case 0x101B: return "Take";
    case 0x1023: return "DateCreated";
    case 0x1024: return "TimeCreated";
    case 0x1025: return "FirmwareVersion";
    case 0x1029: return "ReelTimecode";
    case 0x102A: return "StorageType";
    case 0x1030: return "StorageFormatDate";
    case 0x1031: return "StorageFormatTime";
    case 0x1032: return "StorageSerialNumber";
    case 0x1033: return "StorageModel";
    case 0x1036: return "AspectRatio";
    case 0x1056: return "OriginalFileName";
    case 0x106E: return "LensMake";
    case 0x106F: return "LensNumber";
    case 0x1070: return "LensModel";
    case 0x1071: return "Model";
    case 0x107C: return "CameraOperator";
    case 0x1086: return "VideoFormat";
    case 0x1096: return "Filter";
    case 0x10A0: return "Brain";
    case 0x10A1: return "Sensor";
    case 0x10BE: return "Quality";
    default: return nullptr;
  }
}

void text_entry(std::uint16_t id, ByteSpan payload, std::vector<Tag>& out) {
  const char* name = text_tag_name(id);
  if (!name) return;
  std::string s = text_of(payload);
  if (s.empty()) return;
  // Only these ids are reformatted: 0x1005 as date and time, 0x1023 and 0x1030 as dates, and
  // 0x1024 and 0x1031 as times.
  if (id == 0x1005) s = convert_date_time(s);
  else if (id == 0x1023 || id == 0x1030) s = convert_date(std::move(s));
  else if (id == 0x1024 || id == 0x1031) s = convert_time(s);
  out.push_back(mk(name, Value::string(std::move(s))));
}

// Reinterprets the big-endian 32 bits as a float; callers check that four bytes exist at the
// offset.
float f32_at(ByteSpan p, std::size_t at) { return std::bit_cast<float>(*get_u32be(p, at)); }

void numeric_entry(std::uint16_t id, ByteSpan p, std::vector<Tag>& out) {
  // l adds back the 4-byte entry header, so l >= 8 means at least one 4-byte value and l >= 6
  // means one u16.
  const std::size_t l = p.size() + 4;
  switch (id) {
    case 0x200D:
      if (l >= 8) out.push_back(mk("ColorTemperature", Value::f64(f32_at(p, 0))));
      return;
    case 0x204B:
      if (l >= 8) {
        std::string s;
        // Every whole 4-byte float is printed, separated by spaces; a trailing partial one is
        // ignored.
        for (std::size_t i = 0; i + 4 <= p.size(); i += 4)
          s += (i ? " " : "") + value::format_float_positional(f32_at(p, i));
        out.push_back(mk("RGBCurves", Value::string(std::move(s))));
      }
      return;
    case 0x2066:
      if (l >= 8) {
        const float v = f32_at(p, 0);
        // The printed form is v times 1000 plus 0.5, passed through saturate_u64, capped at
        // UINT32_MAX and divided back, giving at most three decimals; the stored value stays the
        // raw float.
        const auto scaled = std::min<std::uint64_t>(media_text::saturate_u64(v * 1000.0f + 0.5f), UINT32_MAX);
        out.push_back(mk_print("OriginalFrameRate", Value::f64(v),
                               value::format_float_positional(float(std::uint32_t(scaled)) / 1000.0f)));
      }
      return;
    case 0x4037:
      if (l >= 12)
        out.push_back(mk("CropArea", Value::string(std::to_string(*get_u16be(p, 0)) + " " + std::to_string(*get_u16be(p, 2)) +
                                                   " " + std::to_string(*get_u16be(p, 4)) + " " +
                                                   std::to_string(*get_u16be(p, 6)))));
      return;
    case 0x403B:
      if (l >= 6) out.push_back(mk("ISO", Value::u16(*get_u16be(p, 0))));
      return;
    case 0x406A:
      if (l >= 6) {
        const double f = *get_u16be(p, 0) / 10.0;
        out.push_back(mk_print("FNumber", Value::f64(f), fixed(f, 1)));
      }
      return;
    case 0x406B:
      if (l >= 6) out.push_back(mk("FocalLength", Value::u16(*get_u16be(p, 0))));
      return;
    case 0x606C:
      if (l >= 8) {
        // A signed count divided by 1000 and printed with " m": 1500 gives "1.5 m", and -250 gives
        // "-0.25 m".
        const double m = static_cast<std::int32_t>(*get_u32be(p, 0)) / 1000.0;
        out.push_back(mk_print("FocusDistance", Value::f64(m), value::format_float_positional(m) + " m"));
      }
      return;
    default: return;
  }
}

void parse_red_dir(ByteSpan data, std::uint64_t start, std::uint64_t end, std::vector<Tag>& out) {
  std::uint64_t p = start;
  // Each entry is a u16 length that includes its 4-byte header, then a u16 id whose top four bits
  // pick the decoder, then the payload. A length under 4 stops the walk because p would not
  // advance, and so does an entry past end.
  while (p + 4 <= end && p + 2 <= data.size()) {
    const std::uint16_t l = *get_u16be(data, p);
    if (l < 4 || p + l > end) return;
    auto payload = sub_span(data, p + 4, l - 4u);
    if (!payload) return;
    const std::uint16_t id = *get_u16be(data, p + 2);
    switch (id >> 12) {
      case 1: text_entry(id, *payload, out); break;
      case 2: case 4: case 6: numeric_entry(id, *payload, out); break;
      default: break;
    }
    p += l;
  }
}

void read_red1(ByteSpan data, std::uint32_t e, std::vector<Tag>& out) {
  // The header part runs in a lambda so that its early returns on a short block still let the
  // directory block below be read.
  [&] {
    if (e < 56) return;
    out.push_back(mk("ImageWidth", Value::u16(*get_u16be(data, 54))));
    if (e < 60) return;
    out.push_back(mk("ImageHeight", Value::u16(*get_u16be(data, 58))));
    if (e < 70) return;
    // The frame rate is the u16 at 62 over the u16 at 64, skipped when the denominator is zero:
    // 24000 / 1001 gives 23.976.
    if (const std::uint16_t den = *get_u16be(data, 64); den != 0)
      out.push_back(frame_rate(double(*get_u16be(data, 62)) / den));
    if (e < 99) return;
    if (std::string name = read_str(data.first(e)); !name.empty())
      out.push_back(mk("OriginalFileName", Value::string(std::move(name))));
  }();
  if (std::uint64_t(e) + 34 > data.size()) return;
  const std::uint32_t g = *get_u32be(data, e);
  // A second block follows the header at e: its u32 size g must be at least 36 and fit in data,
  // and its directory starts at 36, with the length from the u16 at 34 clamped to g.
  if (g < 36 || std::uint64_t(e) + g > data.size()) return;
  const ByteSpan block = data.subspan(e, g);
  parse_red_dir(block, 36, std::min<std::uint64_t>(g, 36 + std::uint64_t(*get_u16be(block, 34))), out);
}

void read_red2(ByteSpan data, std::uint32_t e, std::vector<Tag>& out) {
  std::uint64_t f = 68;
  if (e >= 65) {
    // The directory length word sits after three tables whose counts are bytes 64 to 66, at 24, 20
    // and 16 bytes an entry, each counted only when e covers its count byte: counts 1, 1, 0 put it
    // at 112, with entries from 114.
    f = 68 + 24 * std::uint64_t(data[64]);
    if (e != 65) f += 20 * std::uint64_t(data[65]);
    if (e >= 67) f += 16 * std::uint64_t(data[66]);
  }
  if (e >= 92) {
    // Here width and height are u32, and the frame rate is the u32 at 88 over the u16 at 86.
    out.push_back(mk("ImageWidth", Value::u32(*get_u32be(data, 76))));
    out.push_back(mk("ImageHeight", Value::u32(*get_u32be(data, 80))));
    if (const std::uint16_t den = *get_u16be(data, 86); den != 0)
      out.push_back(frame_rate(double(*get_u32be(data, 88)) / den));
  }
  if (f + 2 <= e) parse_red_dir(data, f + 2, std::min<std::uint64_t>(e, f + 2 + *get_u16be(data, f)), out);
}

}  // namespace

Result<std::vector<Tag>> read_r3d(std::span<const std::uint8_t> data) {
  if (data.size() <= 7) return Error::invalid_data("file too small for R3D");
  // Bytes 0 and 1 must be zero, so the big-endian header size read at 0 stays under 65536; byte 7,
  // '1' or '2', picks the layout and becomes RedcodeVersion.
  if (data[0] != 0 || data[1] != 0 || !has_bytes_at(data, 4, "RED") || (data[7] != '1' && data[7] != '2'))
    return Error::invalid_data("not an R3D file");
  const std::uint32_t e = *get_u32be(data, 0);
  if (e < 8 || e > data.size()) return Error::invalid_data("invalid R3D block size");
  std::vector<Tag> out;
  out.push_back(mk("RedcodeVersion", Value::string(std::string(1, char(data[7])))));
  if (data[7] == '1')
    read_red1(data, e, out);
  else
    read_red2(data, e, out);
  return out;
}

}  // namespace metaweft::formats::red
