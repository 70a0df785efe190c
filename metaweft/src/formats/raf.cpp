// Fujifilm RAF raws: a big-endian header pointing at a JPEG preview (which carries the camera's
// EXIF) and at the CFA header, a list of tagged records with geometry and white balance.

#include "formats/raf.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "formats/jpeg.hpp"

namespace metaweft::formats::raf {

namespace {

const TagGroup kGroup{"RAF", "RAF", "Camera"};

Tag mk_loc(std::string name, std::string description, Value v, std::string print) {
  return misc::make_tag(kGroup, std::move(name), std::move(description), std::move(v), std::move(print));
}
// The print text is the value's own display string; mk_loc takes an explicit one instead.
Tag mk(std::string name, std::string description, Value v) {
  std::string print = v.to_display_string();
  return mk_loc(std::move(name), std::move(description), std::move(v), std::move(print));
}
Tag mk_text(std::string name, std::string description, std::string text) {
  return mk(std::move(name), std::move(description), Value::string(std::move(text)));
}

std::string size_text(std::uint32_t width, std::uint32_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// "0" for exactly 0, else signed with one decimal.
std::string exposure_text(double v) {
  // Zero, -0.0 included, prints "0"; a negative value takes its minus from text_number::fixed and
  // a positive one gets "+", so 1 gives "+1.0".
  if (v == 0) return "0";
  return (std::signbit(v) ? "" : "+") + text_number::fixed(v, 1);
}

struct Record {
  std::uint16_t id;
  ByteSpan data;
};

// Calls f for each whole record of the CFA block; stops at the first that runs past it.
template <class F>
void walk_records(ByteSpan block, std::uint32_t count, F&& f) {
  // Records follow the 4-byte count, each a big-endian id, a length n and n data bytes: a record
  // at 4 with length 4 puts the next at 12.
  std::uint64_t pos = 4;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!in_range(block.size(), pos, 4)) return;
    const std::uint16_t n = *get_u16be(block, pos + 2);
    auto data = sub_span(block, pos + 4, n);
    if (!data) return;
    f(Record{*get_u16be(block, pos), *data});
    pos += 4 + std::uint64_t(n);
  }
}

const char* wb_name(std::uint16_t id) {
  switch (id) {
    case 0x2000: return "WB_GRGBLevelsAuto";
    case 0x2100: return "WB_GRGBLevelsDaylight";
    case 0x2200: return "WB_GRGBLevelsCloudy";
    case 0x2300: return "WB_GRGBLevelsDaylightFluor";
    case 0x2301: return "WB_GRGBLevelsDayWhiteFluor";
    case 0x2302: return "WB_GRGBLevelsWhiteFluorescent";
    case 0x2310: return "WB_GRGBLevelsWarmWhiteFluor";
    case 0x2311: return "WB_GRGBLevelsLivingRoomWarmWhiteFluor";
    case 0x2400: return "WB_GRGBLevelsTungsten";
    case 0x2FF0: return "WB_GRGBLevels";
    default: return nullptr;
  }
}

// "WB_GRGBLevelsDayWhiteFluor" -> "WB GRGB Levels Day White Fluor".
std::string wb_description(std::string_view name) {
  std::string out = "WB GRGB Levels";
  // Skips the 13 characters of "WB_GRGBLevels" that every name from wb_name begins with and spaces
  // each capital; "WB_GRGBLevels" itself gives "WB GRGB Levels".
  for (char c : name.substr(13)) {
    if (c >= 'A' && c <= 'Z') out += ' ';
    out += c;
  }
  return out;
}

void record_tag(const Record& r, bool layout_flag, std::vector<Tag>& out) {
  const ByteSpan d = r.data;
  const auto u16 = [&](std::size_t i) -> std::uint32_t { return *get_u16be(d, 2 * i); };
  switch (r.id) {
    case 0x100:
      // Height comes first, so stored 4000 then 6000 prints "6000x4000".
      if (d.size() >= 4) out.push_back(mk_text("RawImageFullSize", "Raw Image Full Size", size_text(u16(1), u16(0))));
      return;
    case 0x110:
      if (d.size() >= 4)
        out.push_back(mk_text("RawImageCropTopLeft", "Raw Image Crop Top Left",
                              std::to_string(u16(0)) + " " + std::to_string(u16(1))));
      return;
    case 0x111:
      if (d.size() >= 4) out.push_back(mk_text("RawImageCroppedSize", "Raw Image Cropped Size", size_text(u16(1), u16(0))));
      return;
    case 0x121:
      if (d.size() >= 4) {
        std::uint32_t a = u16(0), b = u16(1);
        // With the layout flag the first value is doubled and the second halved: 2000 and 6000
        // print "3000x4000".
        if (layout_flag) a *= 2, b /= 2;
        out.push_back(mk_text("RawImageSize", "Raw Image Size", size_text(b, a)));
      }
      return;
    case 0x130: {
      std::string text;
      for (std::size_t i = 0; i < d.size() && i < 4; ++i) text += (i ? " " : "") + std::to_string(d[i]);
      out.push_back(mk_text("FujiLayout", "Fuji Layout", std::move(text)));
      return;
    }
    case 0x9200:
    case 0x9650: {
      if (d.size() < 4) return;
      const auto p = static_cast<std::int16_t>(u16(0)), q = static_cast<std::int16_t>(u16(1));
      // Both ids hold a signed 16-bit numerator and denominator; a zero denominator makes no tag.
      if (q == 0) return;
      const double ratio = double(p) / double(q);
      if (r.id == 0x9650) {
        out.push_back(mk_loc("RawExposureBias", "Raw Exposure Bias", Value::f64(ratio), exposure_text(ratio)));
        return;
      }
      if (ratio < 0) return;
      // The base-2 logarithm of the ratio, ln 2 being the divisor: 2/1 gives "+1.0". A ratio of 0
      // gives 0 instead of minus infinity; a negative one gives no tag.
      const double v = ratio == 0 ? 0.0 : std::log(ratio) / 0.6931471805599453;
      out.push_back(mk_loc("RelativeExposure", "Relative Exposure", Value::f64(v), exposure_text(v)));
      return;
    }
    default:
      // Known white-balance ids need four big-endian 16-bit levels, 8 bytes; shorter records and
      // unknown ids give nothing.
      if (const char* name = wb_name(r.id); name && d.size() >= 8)
        out.push_back(mk_text(name, wb_description(name),
                              std::to_string(u16(0)) + " " + std::to_string(u16(1)) + " " + std::to_string(u16(2)) +
                                  " " + std::to_string(u16(3))));
      return;
  }
}

void read_cfa(ByteSpan data, std::vector<Tag>& out) {
  // The block's offset and length sit at 92 and 96, inside the 100 bytes read_raf requires.
  const std::uint64_t c = *get_u32be(data, 92), m = *get_u32be(data, 96);
  if (c == 0 || m < 4) return;
  auto block = sub_span(data, c, m);
  if (!block) return;
  const std::uint32_t count = *get_u32be(*block, 0);
  if (count == 0 || count > 256) return;
  bool layout_flag = false;
  // The first pass takes the top bit of record 0x130's first byte, the last such record winning,
  // so a 0x121 record placed before it is still sized with the flag in the second pass.
  walk_records(*block, count, [&](const Record& r) {
    if (r.id == 0x130 && !r.data.empty()) layout_flag = (r.data[0] & 0x80) != 0;
  });
  walk_records(*block, count, [&](const Record& r) { record_tag(r, layout_flag, out); });
}

}  // namespace

Result<std::vector<Tag>> read_raf(std::span<const std::uint8_t> data) {
  // The 100-byte minimum keeps every fixed header offset read below in range.
  if (data.size() < 100 || !has_bytes_at(data, 0, "FUJIFILMCCD-RAW"))
    return Error::invalid_data("not a Fujifilm RAF file");
  std::vector<Tag> out;
  out.push_back(mk_text("RAFVersion", "RAF Version", encoding::decode_utf8_or_latin1(data.subspan(60, 4))));
  std::size_t model_len = 0;
  while (model_len < 32 && data[28 + model_len] != 0) ++model_len;
  if (model_len > 0)
    out.push_back(mk_text("Model", "Camera Model", encoding::decode_utf8_or_latin1(data.subspan(28, model_len))));
  // The compression code is a big-endian value at 108, read only when its top byte is zero; codes
  // 0 to 3 are named, all others print "Unknown".
  if (data.size() >= 112 && data[108] == 0) {
    static const char* const kNames[] = {"Uncompressed", "Unknown", "Lossless", "Lossy"};
    const std::uint32_t code = *get_u32be(data, 108);
    out.push_back(mk_loc("RAFCompression", "RAF Compression", Value::u32(code), code < 4 ? kNames[code] : "Unknown"));
  }
  const std::uint32_t o = *get_u32be(data, 84), l = *get_u32be(data, 88);
  if (o != 0 && l != 0) {
    if (auto jpeg = sub_span(data, o, l)) {
      // The preview is copied only when read_budget accepts its length; the JPEG inside is parsed
      // either way.
      if (read_budget::charge(l))
        out.push_back(misc::make_tag({"RAF", "RAF", "Preview"}, "PreviewImage", "Preview Image",
                                     Value::binary(Bytes(jpeg->begin(), jpeg->end())),
                                     "(Binary data " + std::to_string(l) + " bytes)"));
      // Only data starting with a JPEG start-of-image marker is parsed, its tags following the
      // header tags.
      if (has_bytes_at(*jpeg, 0, "\xFF\xD8\xFF")) misc::append_ok(out, jpeg::read_jpeg(*jpeg));
    }
  }
  read_cfa(data, out);
  return out;
}

}  // namespace metaweft::formats::raf
