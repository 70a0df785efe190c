/*
 * Reads MIE files into MIE tags by walking their nested element groups. read_mie starts
 * Walk::parse_mie_group at the top group; each element has a 0x7E sync byte, a format, a name and
 * a length, and group elements recurse under a group name from sub_group. Plain elements become
 * tags through element_value, tag_name and Walk::add, while XMP, ICC profile, EXIF and IPTC groups
 * go to their own readers through Walk::embedded. Walk's stopped flag ends every level of the walk
 * once the depth bound or the copy budget is reached.
 */
#include "formats/mie.hpp"

#include <cstring>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/read_budget.hpp"
#include "formats/icc.hpp"
#include "metadata/exif.hpp"
#include "metadata/iptc.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::mie {
namespace {

// The standard tree is six levels deep; a group that would open level 65 ends the walk.
constexpr unsigned kMaxDepth = 64;

struct Rename {
  std::string_view group, element, tag;
};

// Element names that the containing group gives another tag name.
constexpr Rename kRenames[] = {
    {"MIE-Main", "0Type", "SubfileType"}, {"MIE-Main", "0Vers", "MIEVersion"},
    {"MIE-Main", "1Directory", "SubfileDirectory"}, {"MIE-Main", "1Name", "SubfileName"},
    {"MIE-Main", "2MIME", "SubfileMIMEType"}, {"MIE-Main", "data", "SubfileData"},
    {"MIE-Main", "rsrc", "SubfileResource"}, {"MIE-Main", "zmd5", "MD5Digest"},
    {"MIE-Main", "zmie", "TrailerSignature"},
    {"MIE-Doc", "EMail", "Email"}, {"MIE-Doc", "OriginalDate", "DateTimeOriginal"}, {"MIE-Doc", "Phone", "PhoneNumber"},
    {"MIE-GPS", "Altitude", "GPSAltitude"}, {"MIE-GPS", "Bearing", "GPSDestBearing"},
    {"MIE-GPS", "DateTime", "GPSDateTime"}, {"MIE-GPS", "Datum", "GPSMapDatum"},
    {"MIE-GPS", "Differential", "GPSDifferential"}, {"MIE-GPS", "Distance", "GPSDestDistance"},
    {"MIE-GPS", "Heading", "GPSTrack"}, {"MIE-GPS", "Latitude", "GPSLatitude"},
    {"MIE-GPS", "Longitude", "GPSLongitude"}, {"MIE-GPS", "MeasureMode", "GPSMeasureMode"},
    {"MIE-GPS", "Satellites", "GPSSatellites"}, {"MIE-GPS", "Speed", "GPSSpeed"},
    {"MIE-Image", "0Type", "FullSizeImageType"}, {"MIE-Image", "1Name", "FullSizeImageName"},
    {"MIE-Image", "data", "FullSizeImage"}, {"MIE-Image", "Components", "ComponentsConfiguration"},
    {"MIE-Image", "Compression", "CompressionRatio"},
    {"MIE-Preview", "0Type", "PreviewImageType"}, {"MIE-Preview", "1Name", "PreviewImageName"},
    {"MIE-Preview", "data", "PreviewImage"}, {"MIE-Preview", "ImageSize", "PreviewImageSize"},
    {"MIE-Thumbnail", "0Type", "ThumbnailImageType"}, {"MIE-Thumbnail", "1Name", "ThumbnailImageName"},
    {"MIE-Thumbnail", "data", "ThumbnailImage"}, {"MIE-Thumbnail", "ImageSize", "ThumbnailImageSize"},
    {"MIE-Camera", "ExposureComp", "ExposureCompensation"},
    {"MIE-Lens", "Make", "LensMake"}, {"MIE-Lens", "Model", "LensModel"}, {"MIE-Lens", "SerialNumber", "LensSerialNumber"},
    {"MIE-Flash", "ExposureComp", "FlashExposureComp"}, {"MIE-Flash", "Fired", "FlashFired"},
    {"MIE-Flash", "GuideNumber", "FlashGuideNumber"}, {"MIE-Flash", "Make", "FlashMake"},
    {"MIE-Flash", "Mode", "FlashMode"}, {"MIE-Flash", "Model", "FlashModel"},
    {"MIE-Flash", "SerialNumber", "FlashSerialNumber"}, {"MIE-Flash", "Type", "FlashType"},
    {"MIE-Audio", "0Type", "RelatedAudioFileType"}, {"MIE-Audio", "1Name", "RelatedAudioFileName"},
    {"MIE-Audio", "data", "RelatedAudioFile"}, {"MIE-Audio", "Compression", "AudioCompression"},
    {"MIE-Video", "0Type", "RelatedVideoFileType"}, {"MIE-Video", "1Name", "RelatedVideoFileName"},
    {"MIE-Video", "data", "RelatedVideoFile"},
};

constexpr std::pair<std::string_view, std::string_view> kCategories[] = {
    {"MIE-Doc", "Document"}, {"MIE-Geo", "Location"}, {"MIE-GPS", "Location"}, {"MIE-Image", "Image"},
    {"MIE-Preview", "Image"}, {"MIE-Thumbnail", "Image"}, {"MIE-Camera", "Camera"}, {"MIE-Lens", "Camera"},
    {"MIE-Flash", "Camera"}, {"MIE-Orient", "Camera"}, {"MIE-Audio", "Audio"}, {"MIE-Video", "Video"},
};

// Gives the third group name of each tag; groups not listed fall under Other.
std::string_view category(std::string_view group) {
  for (const auto& [g, c] : kCategories)
    if (g == group) return c;
  return "Other";
}

std::string tag_name(std::string_view group, std::string_view element) {
  // Text from the first '(' on is dropped before lookup, so an element "Altitude(m)" in MIE-GPS
  // becomes GPSAltitude; unlisted names keep the cut name.
  const std::string_view name = element.substr(0, element.find('('));
  for (const Rename& r : kRenames)
    if (r.group == group && r.element == name) return std::string(r.tag);
  return std::string(name);
}

// Three group names are special; any other sub-group is "MIE-" plus the element name, so GPS gives
// MIE-GPS.
std::string sub_group(std::string_view group, std::string_view element) {
  if (group == "MIE-Top" && element == "0MIE") return "MIE-Main";
  if (group == "MIE-Meta" && element == "Document") return "MIE-Doc";
  if (group == "MIE-Camera" && element == "Orientation") return "MIE-Orient";
  return "MIE-" + std::string(element);
}

std::string text_of(ByteSpan d) {
  std::string s = encoding::decode_utf8_or_latin1(d);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

Value bytes_of(ByteSpan d) { return Value::binary(Bytes(d.begin(), d.end())); }

// Format codes arrive with bit 0x04 cleared. Unsigned 16-bit data gives one value for 2 or 3 bytes
// and a space-separated list from 4 bytes on, an odd last byte dropped; the other numeric formats
// read only their first value and fall back to raw bytes when too short.
Value element_value(std::uint8_t format, ByteSpan d) {
  const std::size_t n = d.size();
  switch (format) {
    case 0x20: case 0x28: return Value::string(text_of(d));
    case 0x30: case 0x38: {
      // Trailing NULs are stripped first, then each remaining NUL becomes ", ": "a\0b\0" gives "a,
      // b".
      std::string s = text_of(d), out;
      for (char c : s) c == '\0' ? out += ", " : out += c;
      return Value::string(std::move(out));
    }
    case 0x40: return n == 1 ? Value::u8(d[0]) : bytes_of(d);
    case 0x41: {
      if (n < 2) return bytes_of(d);
      if (n < 4) return Value::u16(*get_u16be(d, 0));
      std::string s;
      for (std::size_t i = 0; i + 2 <= n; i += 2) s += (i ? " " : "") + std::to_string(*get_u16be(d, i));
      return Value::string(std::move(s));
    }
    case 0x42: return n >= 4 ? Value::u32(*get_u32be(d, 0)) : bytes_of(d);
    // A single signed byte is widened to a 16-bit value.
    case 0x48: return n == 1 ? Value::i16(std::int8_t(d[0])) : bytes_of(d);
    case 0x49: return n >= 2 ? Value::i16(std::int16_t(*get_u16be(d, 0))) : bytes_of(d);
    case 0x52: return n >= 4 ? Value::urational(*get_u16be(d, 0), *get_u16be(d, 2)) : bytes_of(d);
    case 0x53: return n >= 8 ? Value::urational(*get_u32be(d, 0), *get_u32be(d, 4)) : bytes_of(d);
    case 0x5B:
      return n >= 8 ? Value::irational(std::int32_t(*get_u32be(d, 0)), std::int32_t(*get_u32be(d, 4))) : bytes_of(d);
    case 0x72: {
      if (n < 4) return bytes_of(d);
      const std::uint32_t bits = *get_u32be(d, 0);
      float f;
      std::memcpy(&f, &bits, 4);
      return Value::string(value::format_float_positional(f));
    }
    case 0x73: {
      if (n < 8) return bytes_of(d);
      const std::uint64_t bits = *get_u64(d, 0, Endian::Big);
      double f;
      std::memcpy(&f, &bits, 8);
      return Value::string(value::format_float_positional(f));
    }
    // Empty data of an unlisted format gives an empty string, except format 0x5A; anything else
    // stays raw bytes.
    default: return n == 0 && format != 0x5A ? Value::string("") : bytes_of(d);
  }
}

struct Walk {
  std::vector<Tag> tags;
  bool stopped = false;  // past the depth bound or the copy budget

  void embedded(std::string_view name, ByteSpan d) {
    // Bytes are charged before parsing; when the charge fails or the reader returns an error, the
    // block adds nothing and the walk goes on. Any name other than XMP, ICCProfile or EXIF goes to
    // the IPTC reader.
    if (!read_budget::charge(d.size())) return;
    Result<std::vector<Tag>> r = name == "XMP"          ? metadata::xmp::XmpReader::read(d)
                                 : name == "ICCProfile" ? icc::read_icc(d)
                                 : name == "EXIF"       ? metadata::exif::ExifReader::read(d)
                                                        : metadata::iptc::IptcReader::read(d);
    if (r.ok()) tags.insert(tags.end(), std::make_move_iterator(r->begin()), std::make_move_iterator(r->end()));
  }

  void add(const std::string& group, std::string name, Value v) {
    std::string print = v.to_display_string();
    // A string value is charged for its stored text on top of the display text. A failed text
    // charge sets `stopped`, ending the whole walk; a failed charge for binary bytes drops only
    // this tag.
    std::uint64_t cost = sizeof(Tag) + 2 * name.size() + print.size();
    if (const auto* s = v.get_if<Value::String>()) cost += s->size();
    if (!read_budget::charge_text(cost)) {
      stopped = true;
      return;
    }
    if (const auto* b = v.get_if<Value::Binary>(); b && !read_budget::charge(b->bytes.size())) return;
    Tag t;
    t.description = name;
    t.id = TagId::text(name);
    t.name = std::move(name);
    t.group = TagGroup{"MIE", group, std::string(category(group))};
    t.print_value = std::move(print);
    t.raw_value = std::move(v);
    tags.push_back(std::move(t));
  }

  // Reads elements from `p` until the group ends; `p` is left after the last element consumed.
  void parse_mie_group(ByteSpan d, std::uint64_t& p, const std::string& group, unsigned depth) {
    // A byte other than 0x7E where an element should start ends the group, as does a header or
    // name running past the data.
    while (!stopped && in_range(d.size(), p, 4)) {
      if (d[p] != 0x7E) return;
      const std::uint8_t format = d[p + 1] & ~0x04, name_len = d[p + 2], len_code = d[p + 3];
      p += 4;
      const auto name_bytes = sub_span(d, p, name_len);
      if (!name_bytes) return;
      p += name_len;
      std::uint64_t len = len_code;
      // Length codes 255 and 254 mean a following 2- or 4-byte big-endian length: 255 then 01 00
      // gives 256. Code 253 ends the group.
      if (len_code == 255 || len_code == 254) {
        const std::uint64_t width = len_code == 255 ? 2 : 4;
        if (!in_range(d.size(), p, width)) return;
        len = width == 2 ? *get_u16be(d, p) : *get_u32be(d, p);
        p += width;
      } else if (len_code == 253) {
        return;
      }
      // An element with no name ends its group, its data skipped.
      if (name_len == 0) {
        p += len;  // may pass the end: every caller then stops
        return;
      }
      if (!in_range(d.size(), p, len)) return;
      const ByteSpan data = d.subspan(std::size_t(p), std::size_t(len));
      const std::string element = encoding::decode_utf8_or_latin1(*name_bytes);
      // Formats 0x10 and 0x18 are groups; read_mie starts at depth 1, so at most 64 levels are
      // read.
      if (format == 0x10 || format == 0x18) {
        if (depth + 1 > kMaxDepth) {
          stopped = true;
          return;
        }
        const std::string sub = sub_group(group, element);
        // A zero-length group has its elements inline: the nested call moves p past them and past
        // the group's terminator, and this group continues from there.
        if (len == 0) {
          parse_mie_group(d, p, sub, depth + 1);
          continue;
        }
        p += len;
        if (element == "XMP" || element == "ICCProfile" || element == "EXIF" || element == "IPTC") {
          embedded(element, data);
        } else {
          // A sized group is parsed within its own span from offset 0, so its contents cannot move
          // this group's cursor.
          std::uint64_t inner = 0;
          parse_mie_group(data, inner, sub, depth + 1);
        }
        continue;
      }
      p += len;
      // Format 0x80 elements add no tag.
      if (format != 0x80) add(group, tag_name(group, element), element_value(format, data));
    }
  }
};

}  // namespace

Result<std::vector<Tag>> read_mie(std::span<const std::uint8_t> data) {
  // Needs at least four bytes, starting with the 0x7E sync byte.
  if (data.size() <= 3 || data[0] != 0x7E) return Error::invalid_data("not a MIE file");
  Walk w;
  std::uint64_t p = 0;
  w.parse_mie_group(data, p, "MIE-Top", 1);
  return std::move(w.tags);
}

}  // namespace metaweft::formats::mie
