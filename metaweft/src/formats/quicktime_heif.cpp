// HEIF image properties and the Canon CR3 and Pentax vendor boxes.
#include <cmath>
#include <cstdio>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/read_budget.hpp"
#include "formats/quicktime_atoms.hpp"
#include "metadata/exif.hpp"
#include "metadata/makernotes.hpp"

namespace metaweft::formats::quicktime {

namespace {

// Formats into a 128-byte stack buffer; longer output is cut off.
std::string fmt(const char* f, auto... args) {
  char buf[128];
  std::snprintf(buf, sizeof buf, f, args...);
  return buf;
}

// Indexed by a 2-bit field, so its four entries cover every value.
constexpr const char* kProfileSpace[] = {"Conforming", "Reserved 1", "Reserved 2", "Reserved 3"};
// Index order matters twice: it is the profile number, and parse_hvcc maps compatibility bit 31 -
// i to entry i.
constexpr const char* kProfileIdc[] = {"No Profile",
                                       "Main",
                                       "Main 10",
                                       "Main Still Picture",
                                       "Format Range Extensions",
                                       "High Throughput",
                                       "Multiview Main",
                                       "Scalable Main",
                                       "3D Main",
                                       "Screen Content Coding Extensions",
                                       "Scalable Format Range Extensions",
                                       "High Throughput Screen Content Coding Extensions"};
// Indexed by the low two bits of the chroma byte.
constexpr const char* kChroma[] = {"Monochrome", "4:2:0", "4:2:2", "4:4:4"};
// Indexed by the top two bits of byte 21 of the configuration record.
constexpr const char* kConstantRate[] = {"Unknown", "Constant Frame Rate",
                                         "Each Temporal Layer is Constant Frame Rate", "Unknown"};

struct Vendor {
  const char* code;
  const char* name;
};
// vendor_id_name returns the first entry whose four bytes match the code.
constexpr Vendor kVendors[] = {
    {"appl", "Apple"},       {"fe20", "Olympus (fe20)"}, {"FFMP", "FFmpeg"},
    {"GIC ", "General Imaging Co."}, {" KD ", "Kodak"},   {"kdak", "Kodak"},
    {"KMPI", "Konica-Minolta"}, {"leic", "Leica"},       {"mino", "Minolta"},
    {"NIKO", "Nikon"},       {"niko", "Nikon"},          {"olym", "Olympus"},
    {"pana", "Panasonic"},   {"pent", "Pentax"},         {"pr01", "Olympus (pr01)"},
    {"sany", "Sanyo"},       {"SMI ", "Sorenson Media Inc."}, {"ZORA", "Zoran Corporation"},
    {"AR.D", "Parrot AR.Drone"},
};

// Removes trailing '0' characters only and keeps a final dot; "29.9700" becomes "29.97".
std::string strip_zeros(std::string s) {
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

}  // namespace

std::optional<std::string> vendor_id_name(std::uint32_t code) {
  for (const auto& v : kVendors) {
    if (fourcc_of(v.code) == code) return std::string(v.name);
  }
  return std::nullopt;
}

// Builds a tag like mk and files it under the MakerNotes group with the Camera category.
Tag mk_makernote(std::string name, std::string description, Value value) {
  Tag t = mk(std::move(name), std::move(description), std::move(value));
  t.group = TagGroup{"MakerNotes", "MakerNotes", "Camera"};
  return t;
}

// Only the fixed 22-byte start of the record is decoded; anything after it is ignored. Byte 1
// packs the profile space (2 bits), the tier flag (1 bit) and the profile idc (5 bits).
void parse_hvcc(Data d, std::uint64_t s, std::uint64_t e, std::vector<Tag>& tags) {
  if (e - s < 22) return;
  const Data p = d.subspan(s, 22);
  auto text = [&](const char* name, const char* desc, std::string v) {
    push(tags, mk(name, desc, Value::string(std::move(v))));
  };
  auto num = [&](const char* name, const char* desc, std::uint32_t v) {
    push(tags, mk(name, desc, Value::u32(v)));
  };
  num("HEVCConfigurationVersion", "HEVC Configuration Version", p[0]);
  text("GeneralProfileSpace", "General Profile Space", kProfileSpace[p[1] >> 6]);
  text("GeneralTierFlag", "General Tier Flag", (p[1] >> 5) & 1 ? "High Tier" : "Main Tier");
  const unsigned idc = p[1] & 31;
  text("GeneralProfileIDC", "General Profile IDC", idc < 12 ? kProfileIdc[idc] : "Unknown");
  const std::uint32_t flags = *get_u32be(p, 2);
  std::string names;
  // Only bits 20 to 31 have names. Flags 0x60000000 set bits 30 and 29, which give "Main, Main
  // 10".
  for (int bit = 20; bit <= 31; ++bit) {
    if (!((flags >> bit) & 1u)) continue;
    if (!names.empty()) names += ", ";
    names += kProfileIdc[31 - bit];
  }
  text("GenProfileCompatibilityFlags", "Gen Profile Compatibility Flags", names.empty() ? "(none)" : names);
  text("ConstraintIndicatorFlags", "Constraint Indicator Flags",
       fmt("%u %u %u %u %u %u", p[6], p[7], p[8], p[9], p[10], p[11]));
  // The level is idc / 30, so 93 prints as "93 (level 3.1)".
  text("GeneralLevelIDC", "General Level IDC", fmt("%u (level %.1f)", unsigned(p[12]), p[12] / 30.0));
  num("MinSpatialSegmentationIDC", "Min Spatial Segmentation IDC", *get_u16be(p, 13) & 0x0FFFu);
  num("ParallelismType", "Parallelism Type", p[15] & 3u);
  text("ChromaFormat", "Chroma Format", kChroma[p[16] & 3]);
  num("BitDepthLuma", "Bit Depth Luma", (p[17] & 7u) + 8);
  num("BitDepthChroma", "Bit Depth Chroma", (p[18] & 7u) + 8);
  // The rate is in 1/256 units, so 7680 gives "30".
  const double rate = *get_u16be(p, 19) / 256.0;
  text("AverageFrameRate", "Average Frame Rate",
       rate == std::floor(rate) ? fmt("%.0f", rate) : strip_zeros(fmt("%.4f", rate)));
  // Byte 21 packs the constant-rate mode (2 bits), the temporal layer count (3 bits) and the
  // nested flag (1 bit).
  text("ConstantFrameRate", "Constant Frame Rate", kConstantRate[p[21] >> 6]);
  num("NumTemporalLayers", "Num Temporal Layers", (p[21] >> 3) & 7u);
  text("TemporalIDNested", "Temporal ID Nested", (p[21] >> 2) & 1 ? "Yes" : "No");
}

namespace {

// at is where the box header starts, payload is just past the header, and end is one past the last
// byte.
struct Box {
  std::uint32_t type = 0;
  std::uint64_t at = 0, payload = 0, end = 0;
};

// The boxes of [start, end) in order, at most `limit` of them; a box that runs past the end
// stops the list.
std::vector<Box> child_boxes(Data d, std::uint64_t start, std::uint64_t end, std::size_t limit) {
  std::vector<Box> out;
  // Clamping to the data keeps a caller-supplied end from reaching past d.
  end = std::min<std::uint64_t>(end, d.size());
  for (std::uint64_t p = start; p <= end && end - p >= 8 && out.size() < limit;) {
    std::uint64_t len = *get_u32be(d, p);
    std::uint64_t header = 8;
    // A size of 1 means a 64-bit size follows the type. A size of 0 means the box runs to the end.
    if (len == 1) {
      if (end - p < 16) break;
      len = *get_u64(d, p + 8, Endian::Big);
      header = 16;
    } else if (len == 0) {
      len = end - p;
    }
    // A size below the header length, or one that runs past the end, stops the walk. Every
    // accepted box is at least 8 bytes long, so p always advances.
    if (len < header || len > end - p) break;
    out.push_back({*get_u32be(d, p + 4), p, p + header, p + len});
    p += len;
  }
  return out;
}

// The returned pointer points into boxes and is valid only while that vector lives.
const Box* first_of(const std::vector<Box>& boxes, std::uint32_t type) {
  for (const Box& b : boxes)
    if (b.type == type) return &b;
  return nullptr;
}

// The 1-based property indexes an 'ipma' box associates with `item`, in order.
std::vector<std::uint32_t> item_properties(Data d, const Box& ipma, std::uint32_t item) {
  std::vector<std::uint32_t> out;
  ByteReader r(d.subspan(ipma.payload, ipma.end - ipma.payload), Endian::Big);
  const std::uint8_t version = r.u8();
  // The 24-bit flags follow the version byte.
  const std::uint32_t flags = (std::uint32_t(r.u16()) << 8) | r.u8();
  const std::uint32_t entries = r.u32();
  for (std::uint32_t i = 0; i < entries && r.ok(); ++i) {
    // Version 0 stores item IDs in 16 bits; later versions use 32.
    const std::uint32_t id = version < 1 ? r.u16() : r.u32();
    const std::uint8_t count = r.u8();
    for (std::uint8_t k = 0; k < count && r.ok(); ++k) {
      // Flag bit 0 selects 15-bit indexes stored in two bytes over 7-bit indexes in one. The top
      // bit, the essential flag, is masked off.
      const std::uint32_t index = flags & 1 ? r.u16() & 0x7FFFu : r.u8() & 0x7Fu;
      if (r.ok() && id == item) out.push_back(index);
    }
    // Stops after the first entry for item, even if it was cut short.
    if (id == item) break;
  }
  return out;
}

}  // namespace

// Follows meta, then pitm and iprp, then ipco and the ipma associations. It returns the offset of
// the header of the first 'ispe' property tied to the primary item, checking ipma boxes and their
// indexes in order. Any missing box gives nullopt.
std::optional<std::uint64_t> primary_ispe_offset(Data d) {
  // Enough for any real file's top level and item properties; a hostile list stops there.
  constexpr std::size_t kMaxBoxes = 4096;
  const std::vector<Box> top = child_boxes(d, 0, d.size(), kMaxBoxes);
  const Box* meta = first_of(top, fourcc("meta"));
  if (!meta || meta->end - meta->payload < 4) return std::nullopt;
  // meta is a full box, so its 4 bytes of version and flags are skipped before its children.
  const std::vector<Box> in_meta = child_boxes(d, meta->payload + 4, meta->end, kMaxBoxes);
  const Box* pitm = first_of(in_meta, fourcc("pitm"));
  const Box* iprp = first_of(in_meta, fourcc("iprp"));
  if (!pitm || !iprp) return std::nullopt;
  ByteReader pr(d.subspan(pitm->payload, pitm->end - pitm->payload), Endian::Big);
  const std::uint8_t version = pr.u8();
  pr.skip(3);
  const std::uint32_t item = version == 0 ? pr.u16() : pr.u32();
  // A truncated pitm, or a version above 1, gives no result.
  if (!pr.ok() || version > 1) return std::nullopt;
  const std::vector<Box> in_iprp = child_boxes(d, iprp->payload, iprp->end, kMaxBoxes);
  const Box* ipco = first_of(in_iprp, fourcc("ipco"));
  if (!ipco) return std::nullopt;
  const std::vector<Box> props = child_boxes(d, ipco->payload, ipco->end, kMaxBoxes);
  for (const Box& ipma : in_iprp) {
    if (ipma.type != fourcc("ipma")) continue;
    for (std::uint32_t index : item_properties(d, ipma, item))
      if (index >= 1 && index <= props.size() && props[index - 1].type == fourcc("ispe"))
        return props[index - 1].at;
  }
  return std::nullopt;
}

// Needs version and flags equal to zero, followed by a 32-bit width and height; a zero dimension
// emits nothing.
void parse_ispe(Data d, std::uint64_t s, std::uint64_t e, std::vector<Tag>& tags) {
  if (e - s < 12 || *get_u32be(d, s) != 0) return;
  const std::uint32_t w = *get_u32be(d, s + 4);
  const std::uint32_t h = *get_u32be(d, s + 8);
  if (w == 0 || h == 0) return;
  push(tags, mk("ImageSpatialExtent", "Image Spatial Extent", Value::string(fmt("%ux%u", w, h))));
  push(tags, mk("ImageWidth", "Image Width", Value::u32(w)));
  push(tags, mk("ImageHeight", "Image Height", Value::u32(h)));
}

// The first four bytes are not read. Width and height are 16.16 fixed point, truncated to
// integers, so 0x07800000 gives 1920.
void parse_aperture_dim(Data d, std::uint64_t s, std::uint64_t e, std::vector<Tag>& tags,
                        const char* name, const char* description) {
  if (e - s < 12) return;
  const double w = *get_u32be(d, s + 4) / 65536.0;
  const double h = *get_u32be(d, s + 8) / 65536.0;
  if (!(w > 0 && h > 0)) return;
  push(tags, mk(name, description, Value::string(fmt("%ux%u", unsigned(w), unsigned(h)))));
}

// Walks child boxes with 32-bit sizes. The Model found in CMT1 is passed to the CMT3 maker-note
// parser, so a CMT3 that comes before CMT1 gets an empty model.
void parse_canon_uuid(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags) {
  std::string model;
  std::uint64_t p = start;
  while (p + 8 <= end) {
    const std::uint64_t size = *get_u32be(d, p);
    // Sizes below 8 would not advance p, and oversized ones would run past end, so either ends the
    // walk.
    if (size < 8 || size > end - p) break;
    const std::uint32_t type = *get_u32be(d, p + 4);
    const Data payload = d.subspan(p + 8, size - 8);
    if (type == fourcc("CNCV") && !payload.empty()) {
      std::string text = encoding::decode_utf8_or_latin1(payload);
      while (!text.empty() && text.back() == '\0') text.pop_back();
      if (!text.empty()) push(tags, mk("CompressorVersion", "Compressor Version", Value::string(std::move(text))));
    } else if (type == fourcc("CMT1") && !payload.empty()) {
      auto r = metadata::exif::ExifReader::read(payload);
      if (r) {
        for (const auto& t : *r) {
          if (t.name == "Model") {
            model = t.print_value;
            break;
          }
        }
        for (auto& t : *r) {
          // Maker-note tags from CMT1 are dropped here.
          if (t.group.family0 == "MakerNotes" || t.name == "MakerNoteByteOrder") continue;
          tags.push_back(std::move(t));
        }
      }
    } else if (type == fourcc("CMT2") && !payload.empty()) {
      for (auto& t : metadata::exif::ExifReader::read_as_named_ifd(payload, "ExifIFD")) tags.push_back(std::move(t));
    } else if (type == fourcc("CMT3") && !payload.empty()) {
      for (auto& t : metadata::makernotes::parse_canon_cr3_makernotes(payload, model)) tags.push_back(std::move(t));
    } else if (type == fourcc("CMT4") && !payload.empty()) {
      for (auto& t : metadata::exif::ExifReader::read_as_named_ifd(payload, "GPS")) tags.push_back(std::move(t));
    } else if (type == fourcc("THMB") && size > 24) {
      const Data img = d.subspan(p + 24, size - 24);
      // The bytes are copied only if the read budget allows their size.
      if (read_budget::charge(img.size())) {
        Tag t = mk("ThumbnailImage", "Thumbnail Image", Value::binary(Bytes(img.begin(), img.end())));
        t.group = TagGroup{"MakerNotes", "Canon", "Preview"};
        t.print_value = binary_print(img.size());
        tags.push_back(std::move(t));
      }
    }
    p += size;
  }
}

// Fields sit at fixed little-endian offsets. Each one returns once the buffer is too short, so
// short data yields only the leading tags. The make is NUL-terminated within the first 24 bytes.
void parse_pentax_mov(Data p, std::vector<Tag>& tags) {
  if (p.size() < 24) return;
  std::size_t n = 0;
  while (n < 24 && p[n] != 0) ++n;
  std::string make = encoding::decode_utf8_or_latin1(p.subspan(0, n));
  if (!make.empty()) tags.push_back(mk_makernote("Make", "Make", Value::string(std::move(make))));
  auto text = [&](const char* name, const char* desc, std::string v) {
    tags.push_back(mk_makernote(name, desc, Value::string(std::move(v))));
  };
  if (p.size() < 42) return;
  if (const std::uint32_t t = *get_u32le(p, 38); t != 0) {
    // The stored value is ten times the reciprocal of the exposure, so 600 gives 1/60 and prints
    // as "1/60".
    const double x = 10.0 / t;
    text("ExposureTime", "Exposure Time",
         x < 1 ? "1/" + std::to_string(std::llround(1.0 / x)) : value::format_float_positional(x));
  }
  if (p.size() < 50) return;
  if (const std::uint32_t den = *get_u32le(p, 46); den != 0) {
    text("FNumber", "F Number", fmt("%.1f", double(*get_u32le(p, 42)) / den));
  }
  if (p.size() < 58) return;
  // Numerator and denominator are both signed, so -7 over 10 prints as "-0.7".
  if (const std::int32_t den = std::int32_t(*get_u32le(p, 54)); den != 0) {
    const double v = double(std::int32_t(*get_u32le(p, 50))) / den;
    text("ExposureCompensation", "Exposure Compensation", v == 0 ? std::string("0") : fmt("%+.1f", v));
  }
  if (p.size() < 70) return;
  static constexpr const char* kWb[] = {"Auto", "Daylight", "Shade", "Fluorescent", "Tungsten", "Manual"};
  const std::uint16_t wb = *get_u16le(p, 68);
  // An index of 6 or more prints as "Unknown".
  text("WhiteBalance", "White Balance", wb < 6 ? kWb[wb] : "Unknown");
  if (p.size() < 80) return;
  if (const std::uint32_t den = *get_u32le(p, 76); den != 0) {
    text("FocalLength", "Focal Length", fmt("%.1f mm", double(*get_u32le(p, 72)) / den));
  }
  if (p.size() < 177) return;
  // The ISO value is an unaligned u16 at byte 175; zero gives no tag.
  if (const std::uint16_t iso = *get_u16le(p, 175); iso != 0) {
    tags.push_back(mk_makernote("ISO", "ISO", Value::u16(iso)));
  }
}

}  // namespace metaweft::formats::quicktime
