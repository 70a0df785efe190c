// Photoshop documents (PSD, PSB) and the image-resource walker the PSD, MIFF and PDF readers
// share. Pixel data and layer records are never read.

#include "formats/psd.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/md5.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/icc.hpp"
#include "metadata/exif.hpp"
#include "metadata/iptc.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::psd {

namespace {

// Every Photoshop tag gets the same group, with its printed form taken from the value before the
// move.
Tag mk(std::string name, std::string description, Value value) {
  std::string print = value.to_display_string();
  return misc::make_tag(TagGroup{"Photoshop", "Photoshop", "Image"}, std::move(name),
                        std::move(description), std::move(value), std::move(print));
}

// A text tag built from file data; dropped when the copy budget is spent.
void add_text(std::vector<Tag>& out, const char* name, const char* description, std::string text) {
  if (!read_budget::charge_text(text.size())) return;
  out.push_back(mk(name, description, Value::string(std::move(text))));
}

// A failed nested read adds nothing and is not reported.
void append_all(std::vector<Tag>& out, Result<std::vector<Tag>> r) {
  if (!r.ok()) return;
  for (Tag& t : *r) out.push_back(std::move(t));
}

// UTF-16BE text of `units` code units at `off`, when they fit in the block.
std::optional<std::string> utf16_at(ByteSpan d, std::uint64_t off, std::uint64_t units) {
  // units comes from a 32-bit field, so units * 2 cannot overflow 64 bits.
  auto s = sub_span(d, off, units * 2);
  if (!s) return std::nullopt;
  return encoding::decode_utf16be(*s);
}

const char* unit_name(std::uint16_t u) { return u == 1 ? "inches" : u == 2 ? "cm" : "unknown"; }

// 16.16 fixed point to a whole number, an exact half going to the even neighbour.
std::string fixed_whole(std::uint32_t v) {
  // For example, 72 * 65536 gives "72", 72.5 gives "72" and 73.5 gives "74".
  return std::to_string(static_cast<std::uint64_t>(std::nearbyint(double(v) / 65536.0)));
}

// Quality 0 to 3 is Low, 4 to 5 Medium, 6 to 8 High, 9 to 10 Very High, and anything above is
// Maximum.
const char* quality_word(std::uint16_t q) {
  if (q <= 3) return "Low";
  if (q <= 5) return "Medium";
  if (q <= 8) return "High";
  if (q <= 10) return "Very High";
  return "Maximum";
}

const char* format_name(std::uint16_t f) {
  switch (f) {
    case 0x0000: return "Standard";
    case 0x0001: return "Optimized";
    case 0x0101: return "Progressive (3 scans)";
    case 0x0102: return "Progressive (4 scans)";
    case 0x0103: return "Progressive (5 scans)";
    default: return "Unknown";
  }
}

// The caller checks the size, so the four bytes at off lie inside d.
std::string float_at(ByteSpan d, std::uint64_t off) {
  ByteReader r(d);
  r.seek(off);
  return value::format_float_positional(r.f32());
}

// The tags of one resource; `s` = d.size() is the block's data size.
void decode(std::uint16_t id, ByteSpan d, std::vector<Tag>& out) {
  const std::uint64_t s = d.size();
  switch (id) {
    // X resolution at 0 with its units at 4, and Y resolution at 8 with its units at 12: 16 bytes
    // in all.
    case 0x03ED:
      if (s < 16) return;
      out.push_back(mk("XResolution", "X Resolution", Value::string(fixed_whole(*get_u32be(d, 0)))));
      out.push_back(mk("YResolution", "Y Resolution", Value::string(fixed_whole(*get_u32be(d, 8)))));
      out.push_back(mk("DisplayedUnitsX", "Displayed Units X", Value::string(unit_name(*get_u16be(d, 4)))));
      out.push_back(mk("DisplayedUnitsY", "Displayed Units Y", Value::string(unit_name(*get_u16be(d, 12)))));
      return;
    case 0x0404:
      // The digest covers the raw block bytes, whether or not the datasets parse.
      out.push_back(mk("CurrentIPTCDigest", "Current IPTC Digest", Value::string(md5::md5_hex(d))));
      append_all(out, metadata::iptc::IptcReader::read(d));
      return;
    case 0x0406: {
      if (s < 4) return;
      const std::uint16_t q = *get_u16be(d, 0);
      out.push_back(mk("PhotoshopQuality", "Photoshop Quality",
                       Value::string(std::string(quality_word(q)) + " (" + std::to_string(q) + ")")));
      out.push_back(mk("PhotoshopFormat", "Photoshop Format", Value::string(format_name(*get_u16be(d, 2)))));
      return;
    }
    case 0x040A:
      if (s < 1) return;
      // Any nonzero first byte counts as True.
      out.push_back(mk("CopyrightFlag", "Copyright Flag", Value::string(d[0] == 0 ? "False" : "True")));
      return;
    case 0x040B: {
      // The URL is kept only when it is valid UTF-8 and not blank after trimming.
      if (!encoding::is_valid_utf8(d)) return;
      const std::string_view text = encoding::trim_whitespace(as_chars(d));
      if (text.empty()) return;
      add_text(out, "URL", "URL", std::string(text));
      return;
    }
    case 0x040F:
      append_all(out, icc::read_icc(d));
      return;
    case 0x040D:  // the caller's pass keeps only the last one
    case 0x0419:
      // Both ids store a four-byte big-endian value at offset 0.
      if (s < 4) return;
      out.push_back(id == 0x040D ? mk("GlobalAngle", "Global Angle", Value::u32(*get_u32be(d, 0)))
                                 : mk("GlobalAltitude", "Global Altitude", Value::u32(*get_u32be(d, 0))));
      return;
    case 0x041A: {
      if (s < 24) return;
      // The group name's length in UTF-16 units is at 20 and the name starts at 24; with k = 3 the
      // name fills 24..29 and the slice count is read at 30.
      const std::uint64_t k = *get_u32be(d, 20);
      auto name = utf16_at(d, 24, k);
      if (!name) return;
      if (!name->empty()) add_text(out, "SlicesGroupName", "Slices Group Name", std::move(*name));
      // A count past the block end gives no NumSlices.
      if (auto n = get_u32be(d, 24 + 2 * k)) out.push_back(mk("NumSlices", "Number of Slices", Value::u32(*n)));
      return;
    }
    case 0x041E:
      if (s < 4) return;
      // Only the presence of a list is reported, as an empty string.
      out.push_back(mk("URL_List", "URL List", Value::string("")));
      return;
    case 0x0421: {
      // Byte 4 is the merged-data flag. Then come the writer name's length at 5 and its text at 9,
      // followed by the reader name's length and text.
      if (s < 5) return;
      out.push_back(mk("HasRealMergedData", "Has Real Merged Data", Value::string(d[4] == 0 ? "No" : "Yes")));
      auto k1 = get_u32be(d, 5);
      if (!k1) return;
      auto writer = utf16_at(d, 9, *k1);
      if (!writer) return;
      if (!writer->empty()) add_text(out, "WriterName", "Writer Name", std::move(*writer));
      // With k1 = 5 the writer takes 10 bytes, so the reader length is at 9 + 10 = 19.
      const std::uint64_t k2_at = 9 + 2 * std::uint64_t(*k1);
      auto k2 = get_u32be(d, k2_at);
      if (!k2) return;
      auto reader = utf16_at(d, k2_at + 4, *k2);
      if (reader && !reader->empty()) add_text(out, "ReaderName", "Reader Name", std::move(*reader));
      return;
    }
    case 0x0422:
      append_all(out, metadata::exif::ExifReader::read(d));
      return;
    case 0x0424:
      append_all(out, metadata::xmp::XmpReader::read(d));
      return;
    case 0x0425: {
      if (s < 1) return;
      static const char kHex[] = "0123456789abcdef";
      // Unlike the PostScript scan, this block's whole body becomes the digest hex; the cost is
      // charged before any text is built.
      if (!read_budget::charge_text(2 * s)) return;
      std::string hex;
      hex.reserve(2 * s);
      for (std::uint8_t b : d) {
        hex.push_back(kHex[b >> 4]);
        hex.push_back(kHex[b & 15]);
      }
      out.push_back(mk("IPTCDigest", "IPTC Digest", Value::string(std::move(hex))));
      return;
    }
    case 0x0426: {
      if (s < 14) return;
      // The style is at 0, followed by three 32-bit floats at 2, 6 and 10: position x, position y
      // and scale.
      const std::uint16_t style = *get_u16be(d, 0);
      static const char* const kStyles[] = {"Centered", "Size to Fit", "User Defined"};
      out.push_back(mk("PrintStyle", "Print Style", Value::string(style <= 2 ? kStyles[style] : "Unknown")));
      out.push_back(mk("PrintPosition", "Print Position", Value::string(float_at(d, 2) + " " + float_at(d, 6))));
      out.push_back(mk("PrintScale", "Print Scale", Value::string(float_at(d, 10))));
      return;
    }
    default:
      return;
  }
}

}  // namespace

void read_irb_resources(std::span<const std::uint8_t> data, std::uint64_t start, std::uint64_t end,
                        std::vector<Tag>& out, WalkMemo* memo) {
  // end is clamped to the buffer, so every check below can rely on end <= data.size().
  end = std::min<std::uint64_t>(end, data.size());
  // Used after the walk to tell whether this walk added any tag.
  const std::size_t before = out.size();
  // Length of `out` before the last resource 1037 appended to it: every GlobalAngle below it
  // goes. One pass after the walk keeps this linear however many 1037 blocks there are.
  std::optional<std::size_t> angle_mark;
  std::vector<std::pair<std::uint64_t, bool>> starts;  // (block start, is 1037) for the memo
  bool known_angle = false;  // the known rest of the chain holds a 1037
  std::uint64_t pos = start;
  // pos <= end comes first, so end - pos cannot wrap.
  while (pos <= end && end - pos >= 12) {
    // A start already passed by an earlier walk ends this one. A 1037 known to lie ahead has the
    // same effect it would have if read: every GlobalAngle appended so far is dropped.
    if (memo && memo->passed.size() > pos && memo->passed[pos]) {
      known_angle = memo->angle_after[pos];
      if (known_angle) angle_mark = out.size();
      break;
    }
    if (!has_bytes_at(data, pos, "8BIM") && !has_bytes_at(data, pos, "AgHg") &&
        !has_bytes_at(data, pos, "PHUT"))
      break;
    // The name field is the count byte and text padded to even: n even gives n + 2 and n odd gives
    // n + 1. With n = 0 the size field is at pos + 8 and the data at pos + 12.
    const std::uint64_t n = data[pos + 6];
    const std::uint64_t p = n % 2 == 0 ? n + 2 : n + 1;
    const std::uint64_t d = pos + 6 + p + 4;
    // Both bounds are checked by subtraction, so a huge size cannot overflow the sum.
    if (d > end) break;
    const std::uint64_t s = *get_u32be(data, d - 4);
    if (s > end - d) break;
    const std::uint16_t id = *get_u16be(data, pos + 4);
    if (memo) starts.emplace_back(pos, id == 0x040D);
    // The mark is taken before decoding, so this block's own GlobalAngle sits at or above it and
    // survives the erase below.
    if (id == 0x040D) angle_mark = out.size();
    // Resources can be a dozen bytes long: each one's tags are paid for before the next is read.
    const read_budget::Mark mark = read_budget::mark(out);
    decode(id, data.subspan(d, s), out);
    // A refused charge ends the walk.
    if (!read_budget::charge_new_tags(out, mark)) break;
    // Odd data sizes are followed by one pad byte.
    pos = d + s + (s % 2);
  }
  if (angle_mark) {
    std::size_t i = 0;
    // Removes every GlobalAngle below the mark, including any from resources decoded before this
    // call.
    std::erase_if(out, [&](const Tag& t) { return i++ < *angle_mark && t.name == "GlobalAngle"; });
  }
  // Starts are recorded only when the walk left out no longer than before, so a later walk that
  // reaches them can stop at once.
  if (memo && out.size() <= before && !starts.empty()) {
    if (memo->passed.size() < data.size()) {
      memo->passed.resize(data.size());
      memo->angle_after.resize(data.size());
    }
    // Going from the chain's end backward, each start learns whether a 1037 lies at it or after
    // it.
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
      known_angle = known_angle || it->second;
      memo->passed[it->first] = true;
      memo->angle_after[it->first] = known_angle;
    }
  }
}

namespace {

const char* color_mode(std::uint16_t m) {
  static const char* const kModes[] = {"Bitmap", "Grayscale", "Indexed", "RGB",      "CMYK",
                                       "Unknown", "Unknown",  "Multichannel", "Duotone", "Lab"};
  // Modes 5, 6 and anything above 9 are "Unknown".
  return m <= 9 ? kModes[m] : "Unknown";
}

// A length field of 8 bytes (PSB, when 8 remain) or 4; nullopt when fewer than 4 remain.
std::optional<std::pair<std::uint64_t, std::uint64_t>> length_field(ByteSpan d, std::uint64_t at, bool psb) {
  // A PSB length falls back to four bytes when fewer than eight remain. The field's width is
  // returned so the caller can step past it.
  if (psb) {
    if (auto v = get_u64(d, at, Endian::Big)) return std::pair{*v, std::uint64_t(8)};
  }
  if (auto v = get_u32be(d, at)) return std::pair{std::uint64_t(*v), std::uint64_t(4)};
  return std::nullopt;
}

// h is where the image resources end. From h come the section length, the layer-info length and a
// signed 16-bit layer count. A zero section length means no layers are reported.
void layer_count(ByteSpan d, std::uint64_t h, bool psb, std::vector<Tag>& out) {
  auto section = length_field(d, h, psb);
  if (!section || section->first == 0) return;
  const std::uint64_t info_at = h + section->second;
  if (!in_range(d.size(), info_at, 4)) return;
  auto info = length_field(d, info_at, psb);
  if (!info) return;
  auto count = get_u16be(d, info_at + info->second);
  if (!count) return;
  const auto c = static_cast<std::int16_t>(*count);
  // A negative count gives its magnitude and marks transparency: 0xFFFD is -3, giving LayerCount 3
  // and TransparencyPresent.
  out.push_back(mk("LayerCount", "Layer Count", Value::u16(static_cast<std::uint16_t>(c < 0 ? -c : c))));
  if (c < 0) out.push_back(mk("TransparencyPresent", "Transparency", Value::string("Yes")));
}

// Photo Mechanic appends IPTC datasets 209..239 of four bytes near the end of the file.
void photo_mechanic(ByteSpan d, std::vector<Tag>& out) {
  // Only the last 4096 bytes are scanned, and the IPTC read runs from the first match to the end
  // of the file.
  const std::size_t from = d.size() > 4096 ? d.size() - 4096 : 0;
  if (d.size() - from < 9) return;
  for (std::size_t k = from; k + 9 <= d.size(); ++k) {
    // Matches 0x1C, record 2, a dataset number from 0xD1 to 0xEF and a two-byte length of 4.
    if (d[k] == 0x1C && d[k + 1] == 0x02 && d[k + 2] >= 0xD1 && d[k + 2] <= 0xEF && d[k + 3] == 0 &&
        d[k + 4] == 4) {
      append_all(out, metadata::iptc::IptcReader::read(d.subspan(k)));
      return;
    }
  }
}

}  // namespace

Result<std::vector<Tag>> read_psd(std::span<const std::uint8_t> data) {
  if (data.size() < 26 || !has_bytes_at(data, 0, "8BPS")) return Error::invalid_data("not a PSD/PSB file");
  // Version 2 selects the PSB form, with eight-byte section lengths where they fit.
  const bool psb = *get_u16be(data, 4) == 2;
  std::vector<Tag> out;
  // The header stores height before width: height at 14, width at 18, channels at 12, depth at 22
  // and mode at 24.
  out.push_back(mk("ImageWidth", "Image Width", Value::u32(*get_u32be(data, 18))));
  out.push_back(mk("ImageHeight", "Image Height", Value::u32(*get_u32be(data, 14))));
  out.push_back(mk("NumChannels", "Number of Channels", Value::u16(*get_u16be(data, 12))));
  out.push_back(mk("BitDepth", "Bit Depth", Value::u16(*get_u16be(data, 22))));
  out.push_back(mk("ColorMode", "Color Mode", Value::string(color_mode(*get_u16be(data, 24)))));
  misc::mark_describes_file(out, 0);  // the file header: how the pixels are stored
  // The colour-mode data length at 26 needs 30 bytes.
  if (data.size() < 30) return out;
  const std::uint64_t f = *get_u32be(data, 26);
  // Written as subtractions so a large f cannot overflow; four bytes must remain for the resource
  // length after the colour-mode data.
  if (f > data.size() - 30 || data.size() - 30 - f < 4) return out;
  const std::uint64_t r = *get_u32be(data, 30 + f);
  const std::uint64_t start = 34 + f;
  // The layer section is read from the clamped end of the resources.
  const std::uint64_t h = std::min<std::uint64_t>(start + r, data.size());
  read_irb_resources(data, start, h, out);
  layer_count(data, h, psb, out);
  photo_mechanic(data, out);
  return out;
}

}  // namespace metaweft::formats::psd
