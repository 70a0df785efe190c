/*
 * Reads whole TIFF-structured files and turns an embedded GeoTIFF key directory into one tag per
 * key. read_tiff picks the byte order from the first two bytes and dispatches on the version word:
 * classic files and patched Olympus copies go to the EXIF reader, BigTIFF to read_bigtiff, and RW2
 * to read_rw2. expand_geotiff_keys then runs on every successful result. The readers charge the
 * shared read budget as they go; a refused charge skips the affected tag or key rather than
 * failing the read.
 */
#include "formats/tiff.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/read_budget.hpp"
#include "metadata/exif.hpp"
#include "tags/exif.hpp"
#include "tags/print_conv_generated.hpp"

namespace metaweft::formats::tiff {
namespace {

using metadata::exif::field_type_size;
using metadata::exif::integer_of;

// Caps the BigTIFF IFD0 walk whatever count the file declares.
constexpr std::uint64_t kMaxBigTiffEntries = 1000;

// A code-to-name pair for the linear lookups in find_code; kGeographicType serves key 2048 and
// kGeodeticDatum key 2050.
struct CodeName {
  std::uint16_t code;
  const char* name;
};

// clang-format off
constexpr CodeName kGeographicType[] = {
    {4001, "Airy 1830"},
    {4002, "Airy Modified 1849"},
    {4003, "Australian National Spheroid"},
    {4004, "Bessel 1841"},
    {4005, "Bessel Modified"},
    {4006, "Bessel Namibia"},
    {4007, "Clarke 1858"},
    {4008, "Clarke 1866"},
    {4009, "Clarke 1866 Michigan"},
    {4010, "Clarke 1880 Benoit"},
    {4011, "Clarke 1880 IGN"},
    {4012, "Clarke 1880 RGS"},
    {4013, "Clarke 1880 Arc"},
    {4014, "Clarke 1880 SGA 1922"},
    {4015, "Everest 1830 1937 Adjustment"},
    {4016, "Everest 1830 1967 Definition"},
    {4017, "Everest 1830 1975 Definition"},
    {4018, "Everest 1830 Modified"},
    {4019, "GRS 1980"},
    {4020, "Helmert 1906"},
    {4021, "Indonesian National Spheroid"},
    {4022, "International 1924"},
    {4023, "International 1967"},
    {4024, "Krassowsky 1940"},
    {4025, "NWL9D"},
    {4026, "NWL10D"},
    {4027, "Plessis 1817"},
    {4028, "Struve 1860"},
    {4029, "War Office"},
    {4030, "WGS84"},
    {4031, "GEM10C"},
    {4032, "OSU86F"},
    {4033, "OSU91A"},
    {4034, "Clarke 1880"},
    {4035, "Sphere"},
    {4120, "Greek"},
    {4121, "GGRS87"},
    {4123, "KKJ"},
    {4124, "RT90"},
    {4133, "EST92"},
    {4201, "Adindan"},
    {4202, "AGD66"},
    {4203, "AGD84"},
    {4204, "Ain el Abd"},
    {4205, "Afgooye"},
    {4206, "Agadez"},
    {4267, "NAD27"},
    {4269, "NAD83"},
    {4277, "OSGB 1936"},
    {4278, "OSGB70"},
    {4279, "OS SN 1980"},
    {4283, "GDA94"},
    {4289, "Amersfoort"},
    {4291, "SAD69"},
    {4292, "Sapper Hill 1943"},
    {4293, "Schwarzeck"},
    {4297, "Moznet"},
    {4298, "Indian 1954"},
    {4300, "TM65"},
    {4301, "Tokyo"},
    {4302, "Trinidad 1903"},
    {4303, "TC 1948"},
    {4304, "Voirol 1875"},
    {4306, "Bern 1938"},
    {4307, "Nord Sahara 1959"},
    {4308, "Stockholm 1938"},
    {4309, "Yacare"},
    {4310, "Yoff"},
    {4311, "Zanderij"},
    {4312, "MGI"},
    {4313, "Belge 1972"},
    {4314, "DHDN"},
    {4315, "Conakry 1905"},
    {4317, "Dealul Piscului 1970"},
    {4318, "NGN"},
    {4319, "KUDAMS"},
    {4322, "WGS 72"},
    {4324, "WGS 72BE"},
    {4326, "WGS 84"},
    {4815, "Greek Athens"},
    {32767, "User Defined"},
};
constexpr CodeName kGeodeticDatum[] = {
    {6001, "Airy 1830"},
    {6002, "Airy Modified 1849"},
    {6003, "Australian National Spheroid"},
    {6004, "Bessel 1841"},
    {6005, "Bessel Modified"},
    {6006, "Bessel Namibia"},
    {6007, "Clarke 1858"},
    {6008, "Clarke 1866"},
    {6009, "Clarke 1866 Michigan"},
    {6010, "Clarke 1880 Benoit"},
    {6011, "Clarke 1880 IGN"},
    {6012, "Clarke 1880 RGS"},
    {6013, "Clarke 1880 Arc"},
    {6014, "Clarke 1880 SGA 1922"},
    {6015, "Everest 1830 1937 Adjustment"},
    {6016, "Everest 1830 1967 Definition"},
    {6017, "Everest 1830 1975 Definition"},
    {6018, "Everest 1830 Modified"},
    {6019, "GRS 1980"},
    {6020, "Helmert 1906"},
    {6021, "Indonesian National Spheroid"},
    {6022, "International 1924"},
    {6023, "International 1967"},
    {6024, "Krassowsky 1940"},
    {6025, "NWL9D"},
    {6026, "NWL10D"},
    {6027, "Plessis 1817"},
    {6028, "Struve 1860"},
    {6029, "War Office"},
    {6030, "WGS84"},
    {6031, "GEM10C"},
    {6032, "OSU86F"},
    {6033, "OSU91A"},
    {6034, "Clarke 1880"},
    {6035, "Sphere"},
    {6201, "Adindan"},
    {6202, "AGD66"},
    {6203, "AGD84"},
    {6204, "Ain el Abd"},
    {6205, "Afgooye"},
    {6206, "Agadez"},
    {6267, "NAD27"},
    {6269, "NAD83"},
    {6277, "OSGB 1936"},
    {6278, "OSGB70"},
    {6279, "OS SN 1980"},
    {6283, "GDA94"},
    {6289, "Amersfoort"},
    {6291, "SAD69"},
    {6301, "Tokyo"},
    {6314, "DHDN"},
    {6322, "WGS 72"},
    {6324, "WGS 72BE"},
    {6326, "WGS 84"},
    {32767, "User Defined"},
};
// clang-format on

template <std::size_t N>
std::optional<std::string> find_code(const CodeName (&list)[N], std::uint16_t v) {
  // Returns the first match; nullopt lets geotiff_print_conv's callers fall back to the decimal
  // value.
  for (const auto& c : list)
    if (c.code == v) return std::string(c.name);
  return std::nullopt;
}

std::optional<std::string> projected_cs(std::uint16_t v) {
  const auto n = [](int x) { return std::to_string(x); };
  // Each range names its zone by the offset from its base: 32633 gives "WGS84 UTM zone 33N", 32733
  // gives "WGS84 UTM zone 33S", 20137 gives "Adindan UTM zone 37N".
  if (v == 20137 || v == 20138) return "Adindan UTM zone " + n(v - 20100) + "N";
  if (v >= 20248 && v <= 20258) return "AGD66 AMG zone " + n(v - 20200);
  if (v >= 26701 && v <= 26722) return "NAD27 UTM zone " + n(v - 26700) + "N";
  if (v == 26729) return std::string("NAD27 Alabama East");
  if (v == 26730) return std::string("NAD27 Alabama West");
  if (v >= 26903 && v <= 26923) return "NAD83 UTM zone " + n(v - 26900) + "N";
  if (v >= 32601 && v <= 32660) return "WGS84 UTM zone " + n(v - 32600) + "N";
  if (v >= 32701 && v <= 32760) return "WGS84 UTM zone " + n(v - 32700) + "S";
  if (v == 32767) return std::string("User Defined");
  return std::nullopt;
}

std::optional<std::string> projection(std::uint16_t v) {
  switch (v) {
    case 10101: return "Alabama CS27 East";
    case 10102: return "Alabama CS27 West";
    case 10131: return "Alabama CS83 East";
    case 10132: return "Alabama CS83 West";
    case 32767: return "User Defined";
    default: break;
  }
  // Ranges encode the zone the same way: 16032 gives "UTM zone 32N" and 16132 gives "UTM zone
  // 32S".
  if (v >= 16001 && v <= 16060) return "UTM zone " + std::to_string(v - 16000) + "N";
  if (v >= 16101 && v <= 16160) return "UTM zone " + std::to_string(v - 16100) + "S";
  return std::nullopt;
}

// The pointer stays valid only until the vector changes, which is why expand_geotiff_keys reads
// everything before it erases.
const Tag* first_named(const std::vector<Tag>& tags, std::string_view name) {
  for (const auto& t : tags)
    if (t.name == name) return &t;
  return nullptr;
}

// One BigTIFF value by type; nothing for the signed and floating types.
std::optional<Value> btf_value(ByteSpan src, std::uint16_t type, std::uint64_t count,
                               Endian e) {
  // ASCII values lose their trailing NULs; interior ones stay.
  if (type == 2) {
    std::string s = encoding::decode_utf8_or_latin1(src);
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return Value::string(std::move(s));
  }
  if (type == 7) return Value::undefined(Bytes(src.begin(), src.end()));
  // Types outside this set, including the signed and floating ones, return nothing, and
  // read_bigtiff then skips the entry.
  if (type != 1 && type != 3 && type != 4 && type != 5 && type != 13) return std::nullopt;
  const std::uint64_t unit = field_type_size(type);
  // Types 4 and 13 both fall to the default branch and read as unsigned 32-bit values; rationals
  // take two consecutive 32-bit words.
  auto element = [&](std::uint64_t i) -> Value {
    const std::uint64_t p = i * unit;
    switch (type) {
      case 1: return Value::u8(src[p]);
      case 3: return Value::u16(*get_u16(src, p, e));
      case 5: return Value::urational(*get_u32(src, p, e), *get_u32(src, p + 4, e));
      default: return Value::u32(*get_u32(src, p, e));
    }
  };
  // A single value is not charged to the value budget; lists are charged per element first.
  if (count == 1) return element(0);
  if (!read_budget::charge_values(count)) return std::nullopt;
  Value::List l;
  l.reserve(count);  // bounded: the bytes lie in the file and the budget took them
  for (std::uint64_t i = 0; i < count; ++i) l.push_back(element(i));
  return Value::list(std::move(l));
}

std::vector<Tag> read_bigtiff(ByteSpan d, bool little) {
  std::vector<Tag> out;
  if (d.size() < 16) return out;
  const Endian e = little ? Endian::Little : Endian::Big;
  // The first IFD's offset is the 8-byte word at byte 8; it reads as 0 when missing, and the IFD
  // needs its 8-byte entry count inside d.
  const std::uint64_t o = btf_read_u64(d, 8, little);
  if (o > d.size() || d.size() - o < 8) return out;
  // The count is the smallest of the declared count, the 20-byte entries that fit after it and the
  // fixed cap. With 1000 bytes and o = 16, at most (1000 - 16 - 8) / 20 = 48 entries are read, so
  // every entry lies inside d.
  const std::uint64_t n =
      std::min({btf_read_u64(d, o, little), (d.size() - o - 8) / 20, kMaxBigTiffEntries});
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::uint64_t p = o + 8 + 20 * i;
    const std::uint16_t id = *get_u16(d, p, e);
    const std::uint16_t type = *get_u16(d, p + 2, e);
    const std::uint64_t count = *get_u64(d, p + 4, e);
    if (type == 0 || type > 13) continue;
    const std::uint64_t unit = field_type_size(type);
    // An overflowing product saturates to UINT64_MAX, so the sub_span check below fails instead of
    // wrapping to a small size.
    const std::uint64_t total = count > UINT64_MAX / unit ? UINT64_MAX : count * unit;
    if (total == 0) continue;
    ByteSpan src;
    // Values of 8 bytes or fewer sit in the entry's last 8 bytes; larger ones lie at the 64-bit
    // offset stored there, and an out-of-range offset skips the entry.
    if (total <= 8) {
      src = d.subspan(p + 12, total);
    } else {
      auto s = sub_span(d, *get_u64(d, p + 12, e), total);
      if (!s) continue;
      src = *s;
    }
    // Text and undefined bytes are charged by their byte count before decoding; a refused charge
    // skips only this entry.
    if ((type == 2 && !read_budget::charge_text(total)) || (type == 7 && !read_budget::charge(total))) continue;
    auto value = btf_value(src, type, count, e);
    if (!value) continue;
    std::string name, description;
    // Ids found in neither table are named from their hex value: id 0xC001 becomes "Tag0xC001"
    // with description "Unknown 0xC001".
    const auto* row = tags::exif::find_tag(tags::exif::IFD0_TAGS, id);
    if (!row) row = tags::exif::find_tag(tags::exif::EXIF_FALLBACK_TAGS, id);
    if (row) {
      name = row->name;
      description = row->description;
    } else {
      char buf[32];
      std::snprintf(buf, sizeof buf, "Tag0x%04X", unsigned(id));
      name = buf;
      std::snprintf(buf, sizeof buf, "Unknown 0x%04X", unsigned(id));
      description = buf;
    }
    // The printed form is the IFD0 EXIF conversion, else a generated conversion looked up by tag
    // name for integer values, else the value's display text.
    std::optional<std::string> print = tags::exif::print_conv("IFD0", id, *value);
    if (!print)
      if (auto x = integer_of(*value))
        if (auto s = tags::print_conv_generated::print_conv_by_name(name, *x))
          print = std::string(*s);
    if (!print) print = value->to_display_string();
    if (!read_budget::charge_text(print->size() + sizeof(Tag))) continue;
    Tag t;
    t.name = std::move(name);
    t.description = std::move(description);
    t.group = {"EXIF", "IFD0", "Image"};
    t.print_value = std::move(*print);
    t.id = TagId::numeric(id);
    t.raw_value = std::move(*value);
    out.push_back(std::move(t));
  }
  return out;
}

// Text of doubles joined with " " in 15 significant digits; nothing once it would overrun the
// copy budget (the work done is then spent, so later keys give up at once).
std::optional<std::string> doubles_text(const std::vector<double>& d, std::size_t from,
                                        std::size_t n) {
  std::string out;
  // The cap is half the tag budget still free when the call starts.
  const std::uint64_t cap = read_budget::tags_remaining() / 2;
  for (std::size_t i = from; i < from + n; ++i) {
    if (i > from) out += ' ';
    out += value::format_g_prec(15, d[i]);
    if (out.size() > cap) {
      (void)read_budget::charge_text(read_budget::tags_remaining());
      read_budget::note_tags_short();
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace

std::uint32_t btf_read_u32(std::span<const std::uint8_t> d, std::uint64_t pos, bool little) {
  return get_u32(d, pos, little ? Endian::Little : Endian::Big).value_or(0);
}

std::uint64_t btf_read_u64(std::span<const std::uint8_t> d, std::uint64_t pos, bool little) {
  return get_u64(d, pos, little ? Endian::Little : Endian::Big).value_or(0);
}

// The generated table is tried first; only keys 2048, 2050, 3072 and 3074 have built-in fallbacks,
// and other keys return nothing.
std::optional<std::string> geotiff_print_conv(std::uint16_t key, std::uint16_t value) {
  if (auto s = tags::print_conv_generated::print_conv("GeoTiff", key, value))
    return std::string(*s);
  switch (key) {
    case 2048: return find_code(kGeographicType, value);
    case 2050: return find_code(kGeodeticDatum, value);
    case 3072: return projected_cs(value);
    case 3074: return projection(value);
    default: return std::nullopt;
  }
}

Tag make_geotiff_tag(std::uint16_t key, std::string name, std::string description, Value raw,
                     std::string print) {
  Tag t;
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = {"EXIF", "IFD0", "Location"};
  t.print_value = std::move(print);
  t.id = TagId::numeric(key);
  t.raw_value = std::move(raw);
  return t;
}

bool expand_geotiff_keys(std::vector<Tag>& tags) {
  // The directory may be a list of U16 or U8 values or a single U16; other element types are
  // skipped.
  const Tag* dir_tag = first_named(tags, "GeoTiffDirectory");
  if (!dir_tag) return false;
  std::vector<std::uint16_t> dir;
  if (const auto* l = dir_tag->raw_value.get_if<Value::List>()) {
    for (const auto& v : *l) {
      if (auto u = v.get_if<Value::U16>()) dir.push_back(*u);
      else if (auto b = v.get_if<Value::U8>()) dir.push_back(*b);
    }
  } else if (auto u = dir_tag->raw_value.get_if<Value::U16>()) {
    dir.push_back(*u);
  }
  // The first four values hold three version parts and the key count, followed by four values per
  // key: with dir[3] = 2, at least 12 values are needed.
  if (dir.size() < 4 || dir.size() < 4 + 4 * std::size_t(dir[3])) return false;

  // Double parameters accept F64 and F32 elements or a single scalar; other types are ignored,
  // leaving any key that points into them out of range.
  std::vector<double> doubles;
  if (const Tag* t = first_named(tags, "GeoTiffDoubleParams")) {
    if (const auto* l = t->raw_value.get_if<Value::List>()) {
      for (const auto& v : *l) {
        if (auto d = v.get_if<Value::F64>()) doubles.push_back(*d);
        else if (auto f = v.get_if<Value::F32>()) doubles.push_back(double(*f));
      }
    } else if (auto d = t->raw_value.get_if<Value::F64>()) {
      doubles.push_back(*d);
    } else if (auto f = t->raw_value.get_if<Value::F32>()) {
      doubles.push_back(double(*f));
    }
  }
  std::string ascii;
  if (const Tag* t = first_named(tags, "GeoTiffAsciiParams"))
    if (auto s = t->raw_value.get_if<Value::String>()) ascii = *s;

  std::vector<Tag> out;
  // Values 1, 1, 0 give the version "1.1.0"; this tag is emitted whenever the directory is usable,
  // even with no keys.
  const std::string version =
      std::to_string(dir[0]) + "." + std::to_string(dir[1]) + "." + std::to_string(dir[2]);
  out.push_back(make_geotiff_tag(1, "GeoTiffVersion", "GeoTiff Version", Value::string(version),
                                 version));
  for (std::size_t k = 0; k < dir[3]; ++k) {
    const std::uint16_t key = dir[4 + 4 * k];
    const std::uint16_t loc = dir[5 + 4 * k];
    const std::size_t count = dir[6 + 4 * k];
    const std::size_t off = dir[7 + 4 * k];
    const auto* row = tags::exif::find_geotiff_key(key);
    // Key 1 is skipped because the version tag above already covers it; keys missing from the
    // table are dropped.
    if (!row || key == 1) continue;
    Value raw;
    std::string print;
    auto single = [&](std::uint16_t v) {
      raw = Value::u16(v);
      print = geotiff_print_conv(key, v).value_or(std::to_string(v));
    };
    // With location 0 the offset field is the value itself.
    if (loc == 0) {
      single(static_cast<std::uint16_t>(off));
    } else if (loc == 34735) {
      if (off + count > dir.size()) continue;
      if (count == 1) {
        single(dir[off]);
      } else {
        if (!read_budget::charge_values(count)) continue;
        Value::List l;
        for (std::size_t i = 0; i < count; ++i) {
          if (i) print += ' ';
          print += std::to_string(dir[off + i]);
          l.push_back(Value::u16(dir[off + i]));
        }
        raw = Value::list(std::move(l));
      }
    } else if (loc == 34736) {
      if (off + count > doubles.size()) continue;
      if (count == 1) {
        raw = Value::f64(doubles[off]);
        print = value::format_g_prec(15, doubles[off]);
      } else {
        if (!read_budget::charge_values(count)) continue;
        auto s = doubles_text(doubles, off, count);
        if (!s) continue;
        print = std::move(*s);
        Value::List l;
        for (std::size_t i = 0; i < count; ++i) l.push_back(Value::f64(doubles[off + i]));
        raw = Value::list(std::move(l));
      }
    } else if (loc == 34737) {
      // Location 34737 takes a substring of the ASCII parameters, clipped at its end: off 0, count
      // 7 in "WGS 84|" gives "WGS 84" once the one trailing '|' or NUL is removed.
      if (off > ascii.size()) continue;
      const std::size_t end = std::min(off + count, ascii.size());
      // Charged at twice the length, room for the Latin-1 conversion below to widen every byte.
      if (!read_budget::charge_text(2 * (end - off))) continue;
      std::string text = ascii.substr(off, end - off);
      if (!text.empty() && (text.back() == '|' || text.back() == '\0')) text.pop_back();
      // A cut inside a multi-byte character: the piece is read byte by byte (Latin-1).
      if (!encoding::is_valid_utf8(text)) text = encoding::latin1_to_utf8(as_bytes(text));
      raw = Value::string(text);
      print = std::move(text);
    } else {
      continue;
    }
    if (!read_budget::charge_text(print.size() + sizeof(Tag))) continue;
    out.push_back(make_geotiff_tag(key, std::string(row->name), std::string(row->description),
                                   std::move(raw), std::move(print)));
  }
  // The source tags are erased only after all reads, because dir_tag and the other pointers point
  // into tags; the expanded tags are appended at the end.
  std::erase_if(tags, [](const Tag& x) {
    return x.name == "GeoTiffDirectory" || x.name == "GeoTiffDoubleParams" ||
           x.name == "GeoTiffAsciiParams";
  });
  for (auto& t : out) tags.push_back(std::move(t));
  return true;
}

Result<std::vector<Tag>> read_tiff(std::span<const std::uint8_t> d) {
  // Eight bytes cover the byte-order mark, the version word and the 4-byte first-IFD offset.
  if (d.size() <= 7) return Error::invalid_data("file too small for TIFF");
  bool little;
  if (d[0] == 'M' && d[1] == 'M') little = false;
  else if (d[0] == 'I' && d[1] == 'I') little = true;
  else return Error::invalid_data("not a TIFF file");
  const std::uint16_t version = *get_u16(d, 2, little ? Endian::Little : Endian::Big);
  std::vector<Tag> tags;
  switch (version) {
    case 42: {
      auto r = metadata::exif::ExifReader::read(d);
      if (!r.ok()) return std::move(r).error();
      tags = std::move(*r);
      break;
    }
    case 0x4F52:
    case 0x5352: {
      // Olympus raws carry "RO"/"RS" where TIFF has 42; the rest is classic TIFF.
      Bytes copy(d.begin(), d.end());
      // Writes 42 into the copy in the file's own byte order: bytes 42, 0 for little-endian and 0,
      // 42 for big-endian.
      copy[2] = little ? 42 : 0;
      copy[3] = little ? 0 : 42;
      auto r = metadata::exif::ExifReader::read(copy);
      if (!r.ok()) return std::move(r).error();
      tags = std::move(*r);
      break;
    }
    case 43: tags = read_bigtiff(d, little); break;
    case 0x55: tags = read_rw2(d, little); break;
    default: {
      char buf[48];
      std::snprintf(buf, sizeof buf, "unknown TIFF magic: 0x%04X", unsigned(version));
      return Error::invalid_data(buf);
    }
  }
  // The result is ignored; files without a usable directory come back unchanged.
  expand_geotiff_keys(tags);
  return tags;
}

}  // namespace metaweft::formats::tiff
