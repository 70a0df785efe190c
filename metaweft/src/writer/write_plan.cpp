/*
 * Turns the queue of NewValue entries into a WritePlan for one file type, then runs that plan
 * through the matching container writer. plan_changes picks a Route from the FileType and refuses
 * layouts it cannot write. It then sends each queued value to EXIF, XMP, IPTC, a comment, TIFF
 * entries, ilst items or name/value pairs, and sets plan.placed for each value that found a place.
 * execute_plan reads the file's current XMP and IPTC where the plan needs them, merges the queued
 * values in, and calls the writer; the TIFF, PDF and PostScript branches can clear placed flags
 * for values the writer did not apply. For JPEG and WebP, merge_exif_block rewrites EXIF by
 * appending new directories to a copy of the old block and repointing its header.
 */
#include "writer/write_plan.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "metadata/exif.hpp"
#include "writer/container_writers.hpp"
#include "writer/vorbis_fields.hpp"

namespace metaweft::write_plan {

namespace ew = writer::exif_writer;
namespace xw = writer::xmp_writer;
namespace iw = writer::iptc_writer;

namespace {

std::string lower(std::string_view s) { return encoding::to_lower(s); }
std::string upper(std::string_view s) { return encoding::to_upper(s); }

// The group upper-cased, or an empty string for a bare name; every group comparison below is
// against upper-case names such as "EXIF" or "GPS".
std::string group_key(const NewValue& v) { return v.group ? upper(*v.group) : std::string(); }

enum class Enc : std::uint8_t { Ascii, Short, Rational, UserComment };
struct Writable {
  std::string_view name;
  std::uint16_t tag;
  Enc enc;
};
// Several names share one tag (datetime and modifydate, createdate and datetimedigitized, and
// others), so any of them sets the same entry. Names must be lower-case, because find_writable
// compares them with the lowered input.
constexpr Writable kWritable[] = {
    {"imagedescription", 0x010E, Enc::Ascii}, {"make", 0x010F, Enc::Ascii},
    {"model", 0x0110, Enc::Ascii},            {"orientation", 0x0112, Enc::Short},
    {"xresolution", 0x011A, Enc::Rational},   {"yresolution", 0x011B, Enc::Rational},
    {"resolutionunit", 0x0128, Enc::Short},   {"software", 0x0131, Enc::Ascii},
    {"datetime", 0x0132, Enc::Ascii},         {"modifydate", 0x0132, Enc::Ascii},
    {"artist", 0x013B, Enc::Ascii},           {"copyright", 0x8298, Enc::Ascii},
    {"datetimeoriginal", 0x9003, Enc::Ascii}, {"createdate", 0x9004, Enc::Ascii},
    {"datetimedigitized", 0x9004, Enc::Ascii}, {"usercomment", 0x9286, Enc::UserComment},
    {"imageuniqueid", 0xA420, Enc::Ascii},    {"ownername", 0xA430, Enc::Ascii},
    {"cameraownername", 0xA430, Enc::Ascii},  {"serialnumber", 0xA431, Enc::Ascii},
    {"bodyserialnumber", 0xA431, Enc::Ascii}, {"lensmake", 0xA433, Enc::Ascii},
    {"lensmodel", 0xA434, Enc::Ascii},        {"lensserialnumber", 0xA435, Enc::Ascii},
};

// Case-insensitive linear search that returns the first row whose name matches; nullptr means the
// name has no EXIF encoding here.
const Writable* find_writable(std::string_view name) {
  const std::string l = lower(name);
  for (const auto& w : kWritable)
    if (w.name == l) return &w;
  return nullptr;
}

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Unsigned decimal with an optional leading '+', nothing else.
std::optional<std::uint64_t> parse_unsigned(std::string_view s, std::uint64_t max) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (!all_digits(s)) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    v = v * 10 + std::uint64_t(c - '0');
    // Checked after each digit, so "70000" with max 65535 fails once the fifth digit gives 70000.
    if (v > max) return std::nullopt;
  }
  return v;
}

std::string_view trim_ws(std::string_view s) {
  auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && ws(s.back())) s.remove_suffix(1);
  return s;
}

// Standard decimal notation: sign, digits, point, exponent; nothing around it.
std::optional<double> parse_decimal(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t int_digits = 0, frac_digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++int_digits; }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++frac_digits; }
  }
  if (int_digits + frac_digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t ed = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++ed; }
    if (ed == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  return std::strtod(std::string(s).c_str(), nullptr);
}

}  // namespace

// Returns nullopt for a name missing from kWritable or for a value its encoding cannot parse.
// big_endian only affects the Short and Rational encodings. The caller chooses which directory the
// entry goes to.
std::optional<IfdEntry> encode_exif_tag(std::string_view name, std::string_view value,
                                        bool big_endian) {
  const Writable* w = find_writable(name);
  if (!w) return std::nullopt;
  IfdEntry e;
  e.tag = w->tag;
  switch (w->enc) {
    case Enc::Ascii:
      e.format = 2;
      e.data = ew::encode_ascii(value);
      return e;
    case Enc::Short: {
      // "+300" gives 300; "70000" or "-1" gives nullopt rather than a truncated value.
      auto v = parse_unsigned(value, 65535);
      if (!v) return std::nullopt;
      e.format = 3;
      e.data = ew::encode_u16(static_cast<std::uint16_t>(*v), big_endian);
      return e;
    }
    // "72/1" is taken as it stands, and a zero denominator is not rejected. A decimal is scaled to
    // tenths of thousandths: "72" gives 720000/10000 and "0.33333" rounds 3333.3 to 3333/10000.
    case Enc::Rational: {
      std::uint32_t num, den;
      if (auto slash = value.find('/'); slash != std::string_view::npos) {
        auto n = parse_unsigned(trim_ws(value.substr(0, slash)), UINT32_MAX);
        auto d = parse_unsigned(trim_ws(value.substr(slash + 1)), UINT32_MAX);
        if (!n || !d) return std::nullopt;
        num = static_cast<std::uint32_t>(*n);
        den = static_cast<std::uint32_t>(*d);
      } else {
        auto x = parse_decimal(value);
        if (!x) return std::nullopt;
        double scaled = std::round(*x * 10000.0);  // halves away from zero
        // Negative values and zero become 0; a huge value such as "1e400" becomes infinity here
        // and is clamped to UINT32_MAX.
        if (!(scaled > 0)) num = 0;
        else if (scaled >= 4294967295.0) num = UINT32_MAX;
        else num = static_cast<std::uint32_t>(scaled);
        den = 10000;
      }
      e.format = 5;
      e.data = ew::encode_urational(num, den, big_endian);
      return e;
    }
    // The value is an eight-byte character-code header followed by the text bytes as given, with
    // no terminator added; format 7 counts single bytes.
    case Enc::UserComment: {
      e.format = 7;
      static constexpr std::uint8_t prefix[8] = {'A', 'S', 'C', 'I', 'I', 0, 0, 0};
      e.data.assign(prefix, prefix + 8);
      e.data.insert(e.data.end(), value.begin(), value.end());
      return e;
    }
  }
  return std::nullopt;
}

// Directory index used by ExifEdits: 0 for IFD0, 1 for the Exif sub-directory, 2 for GPS. For
// example 0x010F gives 0, 0x9003 and 0xA420 give 1, and any tag below 0x0020 gives 2.
int directory_of(std::uint16_t t) {
  if (t < 0x0020) return 2;
  if ((t >= 0x829A && t <= 0x829D) || (t >= 0x8822 && t <= 0x8827) || t == 0x8830 ||
      (t >= 0x9000 && t <= 0x9292) || (t >= 0xA000 && t <= 0xA435))
    return 1;
  return 0;
}

namespace {

// Where a bare name lives in XMP: the property other programs read and its shape.
struct StandardProperty {
  std::string_view name;  // lower-cased
  std::string_view prefix;
  std::string_view property;
  std::uint8_t kind;
};
// Aliases share a property: for example Keywords and Subject both land on dc:subject, which
// build_new_xmp_properties then collapses into one property.
constexpr StandardProperty kStandard[] = {
    {"title", "dc", "title", 1},
    {"objectname", "dc", "title", 1},
    {"description", "dc", "description", 1},
    {"caption-abstract", "dc", "description", 1},
    {"imagedescription", "dc", "description", 1},
    {"rights", "dc", "rights", 1},
    {"copyright", "dc", "rights", 1},
    {"copyrightnotice", "dc", "rights", 1},
    {"creator", "dc", "creator", 3},
    {"artist", "dc", "creator", 3},
    {"by-line", "dc", "creator", 3},
    {"subject", "dc", "subject", 2},
    {"keywords", "dc", "subject", 2},
    {"rating", "xmp", "Rating", 0},
    {"label", "xmp", "Label", 0},
    {"creatortool", "xmp", "CreatorTool", 0},
    {"software", "xmp", "CreatorTool", 0},
    {"createdate", "xmp", "CreateDate", 0},
    {"modifydate", "xmp", "ModifyDate", 0},
    {"datetimeoriginal", "exif", "DateTimeOriginal", 0},
    {"datetimedigitized", "exif", "DateTimeDigitized", 0},
    {"hierarchicalsubject", "lr", "hierarchicalSubject", 2},
    {"city", "photoshop", "City", 0},
    {"state", "photoshop", "State", 0},
    {"province-state", "photoshop", "State", 0},
    {"country", "photoshop", "Country", 0},
    {"country-primarylocationname", "photoshop", "Country", 0},
    {"sub-location", "Iptc4xmpCore", "Location", 0},
    {"countrycode", "Iptc4xmpCore", "CountryCode", 0},
    {"country-primarylocationcode", "Iptc4xmpCore", "CountryCode", 0},
    {"headline", "photoshop", "Headline", 0},
    {"credit", "photoshop", "Credit", 0},
    {"source", "photoshop", "Source", 0},
    {"make", "tiff", "Make", 0},
    {"model", "tiff", "Model", 0},
    {"lensmake", "exifEX", "LensMake", 0},
    {"lensmodel", "exifEX", "LensModel", 0},
    {"serialnumber", "exifEX", "BodySerialNumber", 0},
    {"lensserialnumber", "exifEX", "LensSerialNumber", 0},
};

const StandardProperty* standard_property(std::string_view name) {
  const std::string l = lower(name);
  for (const auto& s : kStandard)
    if (s.name == l) return &s;
  return nullptr;
}

// Names with an IPTC home that also go there from a JPEG or PSD: the keyword list and the
// place fields.
bool also_iptc(std::string_view name) {
  static constexpr std::string_view kNames[] = {
      "keywords", "city", "sub-location", "province-state", "state", "country",
      "country-primarylocationname", "countrycode", "country-primarylocationcode"};
  const std::string l = lower(name);
  return std::find(std::begin(kNames), std::end(kNames), l) != std::end(kNames);
}

}  // namespace

// The listed names, plus names that are both IPTC-shared and standard; "City" qualifies, but
// "Make" does not (it is standard but not IPTC-shared), so a bare Make stays with EXIF.
bool is_xmp_tag(std::string_view name) {
  static constexpr std::string_view kNames[] = {"title",   "label",    "rights",
                                                "rating",  "subject",  "creator",
                                                "keywords", "description", "hierarchicalsubject"};
  const std::string l = lower(name);
  return std::find(std::begin(kNames), std::end(kNames), l) != std::end(kNames) ||
         (also_iptc(name) && standard_property(name));
}

namespace {

// Case-insensitive lookup among the prefixes the XMP writer declares; the result is the declared
// spelling, not the caller's.
std::optional<std::string> declared_prefix(std::string_view p) {
  if (auto d = xw::declared_prefix_ci(p)) return std::string(*d);
  return std::nullopt;
}

using xw::is_ncname;

// An empty text gives one empty item, and "a, ,b" gives "a", "" and "b"; there is no quoting, so
// an item cannot contain a comma.
std::vector<std::string> split_commas(std::string_view v) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    auto c = v.find(',', start);
    out.emplace_back(trim_ws(v.substr(start, c == std::string_view::npos ? v.npos : c - start)));
    if (c == std::string_view::npos) break;
    start = c + 1;
  }
  return out;
}

// EXIF's "2024:05:06 07:08:09" as XMP's "2024-05-06T07:08:09"; other texts as they are.
std::string xmp_date(std::string_view v) {
  std::string out(v);
  auto digits = [&](std::size_t from, std::size_t n) {
    return from + n <= out.size() && all_digits(std::string_view(out).substr(from, n));
  };
  // Only the date part is checked and rewritten; a time after index 10 keeps its colons, and
  // "2024:05:06" alone becomes "2024-05-06".
  if (!(digits(0, 4) && out.size() >= 10 && out[4] == ':' && digits(5, 2) && out[7] == ':' && digits(8, 2)))
    return out;
  out[4] = out[7] = '-';
  if (out.size() > 10 && out[10] == ' ') out[10] = 'T';
  return out;
}

// The items a property takes: a list value's own items, else the text cut at commas.
std::vector<std::string> list_items(const NewValue& nv) {
  if (!nv.items.empty()) return nv.items;
  return split_commas(*nv.value);
}

// The texts of a property of this kind: one text (a list value's items joined) or the list.
std::vector<std::string> values_for(const NewValue& nv, std::uint8_t kind) {
  if (kind == 2 || kind == 3) return list_items(nv);
  return {*nv.value};
}

// Returns nullopt for a deletion, for a group that is no declared prefix, and for a tag that
// cannot be an XML element name. A grouped name never consults kStandard; it goes under its
// group's prefix with its own spelling.
std::optional<XmpProperty> property_of(const NewValue& nv) {
  if (!nv.value) return std::nullopt;
  if (!nv.group) {
    // A bare name goes to the property other programs read under that meaning.
    if (const StandardProperty* s = standard_property(nv.tag)) {
      XmpProperty p{std::string(s->prefix), std::string(s->property), {}, s->kind};
      p.values = values_for(nv, s->kind);
      if (p.prefix == "xmp" || p.prefix == "exif")
        for (auto& v : p.values) v = xmp_date(v);
      return p;
    }
  }
  // A bare name without a standard property is no Dublin Core term.
  auto prefix = nv.group ? declared_prefix(lower(*nv.group)) : std::optional<std::string>(xw::kOwnPrefix);
  if (!prefix || !is_ncname(nv.tag)) return std::nullopt;
  XmpProperty p;
  p.prefix = *prefix;
  p.name = nv.tag;
  const std::string l = lower(nv.tag);
  // The kind comes from the name alone, whatever the prefix, so "XMP-dc:Subject"-style groups and
  // the own prefix alike make Subject a list.
  if (l == "title" || l == "rights" || l == "description") {
    p.kind = 1;
  } else if (l == "subject" || l == "keywords") {
    p.kind = 2;
  } else if (l == "creator") {
    p.kind = 3;
  } else {
    p.kind = 0;
  }
  p.values = values_for(nv, p.kind);
  return p;
}

// A sidecar takes every bare name: a standard one as above, any other under the project's
// own namespace (never dc, which other programs read as Dublin Core).
std::optional<XmpProperty> sidecar_property_of(const NewValue& nv) {
  if (!nv.value) return std::nullopt;
  if (!nv.group) {
    if (standard_property(nv.tag)) return property_of(nv);
    if (!is_ncname(nv.tag)) return std::nullopt;
    return XmpProperty{std::string(xw::kOwnPrefix), nv.tag, {*nv.value}, 0};
  }
  auto prefix = declared_prefix(*nv.group);
  if (!prefix || !is_ncname(nv.tag)) return std::nullopt;
  return XmpProperty{*prefix, nv.tag, {*nv.value}, 0};
}

// The edit a sidecar's queued value makes (deletions included).
std::optional<xw::XmpEdit> sidecar_edit_of(const NewValue& nv) {
  if (nv.value) {
    auto p = sidecar_property_of(nv);
    if (!p) return std::nullopt;
    return xw::XmpEdit{std::move(*p), false};
  }
  NewValue probe = nv;
  probe.value = "";
  auto p = sidecar_property_of(probe);
  if (!p) return std::nullopt;
  p->values.clear();
  return xw::XmpEdit{std::move(*p), true};
}

}  // namespace

// Deletions and unmappable names are skipped. Properties match by prefix and case-insensitive
// name: Keywords "a" followed by Subject "b" gives one dc:subject holding ["b"], kept at the
// position of the first.
std::vector<XmpProperty> build_new_xmp_properties(std::span<const NewValue> values) {
  std::vector<XmpProperty> out;
  for (const auto& v : values) {
    auto p = property_of(v);
    if (!p) continue;
    // Two names of one meaning (Keywords, Subject) make one property: the later value wins.
    auto same = std::find_if(out.begin(), out.end(), [&](const XmpProperty& o) {
      return o.prefix == p->prefix && xw::iequals(o.name, p->name);
    });
    if (same != out.end()) *same = std::move(*p);
    else out.push_back(std::move(*p));
  }
  return out;
}

// Without the probe, property_of would return nullopt for every deletion and no removal could be
// expressed.
std::optional<xw::XmpEdit> xmp_edit_of(const NewValue& nv) {
  // A deletion removes the property the same name would write.
  NewValue probe = nv;
  if (!probe.value) probe.value = "";
  auto p = property_of(probe);
  if (!p) return std::nullopt;
  if (nv.value) return xw::XmpEdit{std::move(*p), false};
  p->values.clear();
  return xw::XmpEdit{std::move(*p), true};
}

// Deletions are skipped here; the IPTC merge receives them through iptc_list instead. A single
// value can give several records, one per text that dataset_texts yields.
std::vector<IptcRecord> iptc_records_of(std::span<const NewValue> values) {
  std::vector<IptcRecord> out;
  for (const auto& v : values) {
    if (!v.value) continue;
    if (auto rd = iw::tag_name_to_iptc(v.tag))
      for (const auto& text : iw::dataset_texts(v))
        out.push_back(IptcRecord{Bytes(text.begin(), text.end()), rd->first, rd->second});
  }
  return out;
}

// Walks the markers after the two-byte start; stops at end of image or start of scan, because
// payload data follows there. Only the first APP1 with the Exif header is used, and the return
// starts after its six-byte header.
std::optional<std::span<const std::uint8_t>> find_jpeg_exif(std::span<const std::uint8_t> d) {
  if (d.size() < 6) return std::nullopt;
  std::size_t pos = 2;
  while (pos + 4 <= d.size()) {
    // A byte that is not a marker start is skipped one at a time until the next 0xFF.
    if (d[pos] != 0xFF) { ++pos; continue; }
    const std::uint8_t m = d[pos + 1];
    if (m == 0xD9 || m == 0xDA) break;
    // These markers carry no length field, so only their two bytes are stepped over.
    if (m == 0x00 || m == 0xD8 || m == 0xFF || (m >= 0xD0 && m <= 0xD7)) { pos += 2; continue; }
    const std::uint16_t len = *get_u16be(d, pos + 2);
    // The length counts its own two bytes, so a value below 2, or one that runs past the end, ends
    // the scan.
    if (len < 2 || !in_range(d.size(), pos + 2, len)) break;
    auto payload = d.subspan(pos + 4, len - 2u);
    if (m == 0xE1 && payload.size() > 14 && has_bytes_at(payload, 0, std::string_view("Exif\0\0", 6)))
      return payload.subspan(6);
    pos += 2 + std::size_t(len);
  }
  return std::nullopt;
}

// Walks RIFF chunks (four-byte id, little-endian size, body) starting after the 12-byte header. A
// truncated chunk ends the search with nullopt.
std::optional<std::span<const std::uint8_t>> find_webp_exif(std::span<const std::uint8_t> d) {
  if (d.size() < 12 || !has_bytes_at(d, 0, "RIFF") || !has_bytes_at(d, 8, "WEBP"))
    return std::nullopt;
  std::uint64_t pos = 12;
  while (in_range(d.size(), pos, 8)) {
    const std::uint32_t size = *get_u32le(d, pos + 4);
    auto body = sub_span(d, pos + 8, size);
    if (!body) return std::nullopt;
    if (has_bytes_at(d, pos, "EXIF")) {
      // The Exif header inside the chunk is optional and is stripped only when it is present.
      if (has_bytes_at(*body, 0, std::string_view("Exif\0\0", 6))) return body->subspan(6);
      return *body;
    }
    // Bodies are padded to an even length: a chunk of size 5 at pos puts the next chunk at pos + 8
    // + 5 + 1.
    pos += 8 + std::uint64_t(size) + (size & 1);
  }
  return std::nullopt;
}

namespace {

// An IFD entry kept verbatim so it can be copied back unchanged; only the tag is decoded, for
// lookups.
struct RawEntry {
  std::array<std::uint8_t, 12> bytes;
  std::uint16_t tag;
};

// present is false when the entry count cannot be read. next is the following directory's offset,
// or 0 when it cannot be read.
struct Dir {
  bool present = false;
  std::vector<RawEntry> entries;
  std::uint32_t next = 0;
};

// Reading stops at the first entry that runs past the block, but next is still read after the
// declared count, so a truncated directory usually gets next 0.
Dir read_dir(std::span<const std::uint8_t> b, std::uint64_t off, Endian e) {
  Dir d;
  auto count = get_u16(b, off, e);
  if (!count) return d;
  d.present = true;
  for (std::uint32_t i = 0; i < *count; ++i) {
    auto raw = sub_span(b, off + 2 + 12ull * i, 12);
    if (!raw) break;
    RawEntry r;
    std::memcpy(r.bytes.data(), raw->data(), 12);
    r.tag = *get_u16(*raw, 0, e);
    d.entries.push_back(r);
  }
  d.next = get_u32(b, off + 2 + 12ull * *count, e).value_or(0);
  return d;
}

// Neither put16 nor put32 checks bounds: callers must already have sized out to cover at+2 or
// at+4.
void put16(Bytes& out, std::size_t at, std::uint16_t v, Endian e) {
  auto b = ew::encode_u16(v, e == Endian::Big);
  std::memcpy(out.data() + at, b.data(), 2);
}
void put32(Bytes& out, std::size_t at, std::uint32_t v, Endian e) {
  if (e == Endian::Big) {
    out[at] = std::uint8_t(v >> 24); out[at + 1] = std::uint8_t(v >> 16);
    out[at + 2] = std::uint8_t(v >> 8); out[at + 3] = std::uint8_t(v);
  } else {
    out[at] = std::uint8_t(v); out[at + 1] = std::uint8_t(v >> 8);
    out[at + 2] = std::uint8_t(v >> 16); out[at + 3] = std::uint8_t(v >> 24);
  }
}

// Zeroes the out-of-line value of an entry that is replaced or deleted.
void zero_old_value(Bytes& out, const RawEntry& r, Endian e) {
  std::span<const std::uint8_t> raw(r.bytes);
  const std::uint16_t type = *get_u16(raw, 2, e);
  const std::uint64_t count = *get_u32(raw, 4, e);
  const std::uint64_t size = count * metadata::exif::field_type_size(type);
  if (size <= 4) return;
  const std::uint64_t off = *get_u32(raw, 8, e);
  if (in_range(out.size(), off, size)) std::memset(out.data() + off, 0, size);
}

// One directory as it will be written: kept raw entries plus new ones.
struct Pending {
  std::vector<RawEntry> kept;
  std::vector<IfdEntry> added;
  std::vector<std::pair<std::uint16_t, std::uint32_t>> pointers;  // tag -> offset (IFD0 only)
};

// Appends a directory at the (even) end of `out`; returns its offset.
std::uint32_t append_dir(Bytes& out, Pending p, std::uint32_t next, Endian e) {
  struct Item {
    std::uint16_t tag;
    std::array<std::uint8_t, 12> raw{};
    const IfdEntry* fresh = nullptr;
    std::uint32_t pointer = 0;
    bool is_pointer = false;
  };
  std::vector<Item> items;
  for (const auto& k : p.kept) items.push_back({k.tag, k.bytes, nullptr, 0, false});
  for (const auto& a : p.added) items.push_back({a.tag, {}, &a, 0, false});
  for (const auto& [tag, off] : p.pointers) items.push_back({tag, {}, nullptr, off, true});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.tag < b.tag; });

  if (out.size() & 1) out.push_back(0);
  const std::size_t dir_off = out.size();
  const std::size_t n = items.size();
  // Zero-filled, so inline values shorter than four bytes are padded with zeros in their entry.
  out.resize(dir_off + 2 + 12 * n + 4, 0);
  put16(out, dir_off, static_cast<std::uint16_t>(n), e);
  put32(out, dir_off + 2 + 12 * n, next, e);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = dir_off + 2 + 12 * i;
    const Item& it = items[i];
    if (it.is_pointer) {
      put16(out, at, it.tag, e);
      put16(out, at + 2, 4, e);
      put32(out, at + 4, 1, e);
      put32(out, at + 8, it.pointer, e);
    } else if (it.fresh) {
      const IfdEntry& f = *it.fresh;
      // max with 1 avoids a division by zero for a format whose size is unknown; the count is then
      // the byte length.
      const std::uint32_t es = static_cast<std::uint32_t>(std::max<std::uint64_t>(1, metadata::exif::field_type_size(f.format)));
      put16(out, at, f.tag, e);
      put16(out, at + 2, f.format, e);
      put32(out, at + 4, static_cast<std::uint32_t>(f.data.size() / es), e);
      if (f.data.size() <= 4) {
        std::memcpy(out.data() + at + 8, f.data.data(), f.data.size());
      } else {
        // Longer values go after the directory at an even offset; indexing out by offset stays
        // valid even if insert reallocates.
        if (out.size() & 1) out.push_back(0);
        const std::size_t val_off = out.size();
        out.insert(out.end(), f.data.begin(), f.data.end());
        put32(out, at + 8, static_cast<std::uint32_t>(val_off), e);
      }
    } else {
      std::memcpy(out.data() + at, it.raw.data(), 12);
    }
  }
  return static_cast<std::uint32_t>(dir_off);
}

bool has_entry(const Dir& d, std::uint16_t tag) {
  return std::any_of(d.entries.begin(), d.entries.end(), [&](const RawEntry& r) { return r.tag == tag; });
}

constexpr std::uint16_t kThumbOffset = 0x0201, kThumbLength = 0x0202;

// Zeroes IFD1's JPEG thumbnail; when it ends the block (padding aside) it is cut off instead.
void drop_thumbnail(Bytes& out, const Dir& ifd1, Endian e) {
  std::optional<std::uint32_t> off, len;
  for (const auto& r : ifd1.entries) {
    std::span<const std::uint8_t> raw(r.bytes);
    if (r.tag == kThumbOffset) off = get_u32(raw, 8, e);
    if (r.tag == kThumbLength) len = get_u32(raw, 8, e);
  }
  if (!off || !len || !in_range(out.size(), *off, *len)) return;
  const std::uint64_t end = std::uint64_t(*off) + *len;
  if (end + 1 >= out.size()) out.resize(*off);
  else std::memset(out.data() + *off, 0, *len);
}

// A new IFD1 after `thumbnail`, which is appended: IFD1's entries kept but those that placed or
// described the old image data. Returns the new IFD1's offset.
std::uint32_t append_thumbnail(Bytes& out, const Dir& ifd1, const Bytes& thumbnail, Endian e) {
  static constexpr std::uint16_t kOldImage[] = {0x0100, 0x0101, 0x0102, 0x0103, 0x0106, 0x0111,
                                                0x0115, 0x0116, 0x0117, kThumbOffset, kThumbLength};
  Pending p;
  for (const auto& r : ifd1.entries)
    if (std::find(std::begin(kOldImage), std::end(kOldImage), r.tag) == std::end(kOldImage)) p.kept.push_back(r);
  if (out.size() & 1) out.push_back(0);
  const auto at = static_cast<std::uint32_t>(out.size());
  out.insert(out.end(), thumbnail.begin(), thumbnail.end());
  const bool be = e == Endian::Big;
  // IfdEntry fields in order are data, tag and format: a short for 0x0103, then the thumbnail's
  // offset and length as longs.
  p.added = {{ew::encode_u16(6, be), 0x0103, 3},
             {ew::encode_u32(at, be), kThumbOffset, 4},
             {ew::encode_u32(static_cast<std::uint32_t>(thumbnail.size()), be), kThumbLength, 4}};
  return append_dir(out, std::move(p), ifd1.next, e);
}

}  // namespace

// Returns nullopt when the block has no valid byte-order mark, its magic is not 42, or IFD0 cannot
// be read; plan_exif then builds a fresh block. Otherwise the old bytes are copied, replaced
// values are zeroed, changed directories are appended, and the header is repointed. Old
// directories stay in the bytes but are no longer referenced.
std::optional<Bytes> merge_exif_block(std::span<const std::uint8_t> old, const ExifEdits& edits) {
  if (old.size() < 8) return std::nullopt;
  Endian e;
  if (has_bytes_at(old, 0, "II")) e = Endian::Little;
  else if (has_bytes_at(old, 0, "MM")) e = Endian::Big;
  else return std::nullopt;
  // get_u16 returns an optional, so an unreadable magic never equals 42 and is rejected.
  if (get_u16(old, 2, e) != 42) return std::nullopt;
  const std::uint32_t ifd0_off = *get_u32(old, 4, e);
  Dir dirs[3];
  dirs[0] = read_dir(old, ifd0_off, e);
  if (!dirs[0].present) return std::nullopt;
  std::optional<std::uint32_t> sub_off[3];
  for (const auto& r : dirs[0].entries) {
    std::span<const std::uint8_t> raw(r.bytes);
    if (r.tag == 0x8769) sub_off[1] = *get_u32(raw, 8, e);
    if (r.tag == 0x8825) sub_off[2] = *get_u32(raw, 8, e);
  }
  for (int k = 1; k <= 2; ++k)
    if (sub_off[k]) dirs[k] = read_dir(old, *sub_off[k], e);

  // The last value set for a (directory, tag) wins.
  std::vector<IfdEntry> set[3];
  for (const auto& c : edits.set) {
    // An entry flagged only_if_present is dropped unless that directory already has the tag.
    if (c.only_if_present && !has_entry(dirs[c.directory], c.entry.tag)) continue;
    auto& list = set[c.directory];
    auto it = std::find_if(list.begin(), list.end(), [&](const IfdEntry& x) { return x.tag == c.entry.tag; });
    if (it != list.end()) *it = c.entry;
    else list.push_back(c.entry);
  }
  auto removed = [&](std::uint16_t tag) {
    return std::find(edits.remove.begin(), edits.remove.end(), tag) != edits.remove.end();
  };

  Bytes out(old.begin(), old.end());
  std::uint32_t ifd0_next = dirs[0].next;
  Dir ifd1;
  // IFD1 is read only when a thumbnail edit is given, and never when it points back at IFD0. A
  // present but empty thumbnail drops it; a non-empty one replaces it further down.
  if (edits.thumbnail && ifd0_next && ifd0_next != ifd0_off) ifd1 = read_dir(old, ifd0_next, e);
  if (ifd1.present) {
    drop_thumbnail(out, ifd1, e);
    // Once the thumbnail is dropped, IFD0 no longer links to IFD1 or to anything chained after it,
    // unless a replacement IFD1 is appended.
    ifd0_next = 0;
  }
  Pending pending[3];
  // IFD0 must be rewritten because the header is repointed to the new copy, and it may need new
  // sub-directory pointers.
  bool changed[3] = {true, false, false};  // IFD0 is always written anew
  for (int k = 0; k < 3; ++k) {
    for (const auto& r : dirs[k].entries) {
      const bool replaced = std::any_of(set[k].begin(), set[k].end(), [&](const IfdEntry& x) { return x.tag == r.tag; });
      // A remove on the Exif or GPS pointer tag is ignored, so the sub-directories they link stay
      // reachable.
      const bool is_sub_pointer = k == 0 && (r.tag == 0x8769 || r.tag == 0x8825);
      if (replaced || (removed(r.tag) && !is_sub_pointer)) {
        zero_old_value(out, r, e);
        changed[k] = true;
        continue;
      }
      pending[k].kept.push_back(r);
    }
    // An unchanged sub-directory is not appended; IFD0 keeps its original pointer entry to the old
    // location.
    if (!set[k].empty()) changed[k] = true;
    pending[k].added = set[k];
  }

  // Sub-directories are written first so that IFD0 can point at them.
  std::optional<std::uint32_t> new_sub[3];
  for (int k = 1; k <= 2; ++k) {
    if (!changed[k]) continue;
    new_sub[k] = append_dir(out, pending[k], dirs[k].present ? dirs[k].next : 0, e);
  }
  auto& ifd0 = pending[0];
  for (int k = 1; k <= 2; ++k) {
    if (!new_sub[k]) continue;
    const std::uint16_t ptag = k == 1 ? 0x8769 : 0x8825;
    // The stale pointer entry is dropped from kept so the new directory is not linked twice.
    std::erase_if(ifd0.kept, [&](const RawEntry& r) { return r.tag == ptag; });
    ifd0.pointers.emplace_back(ptag, *new_sub[k]);
  }
  // Dereferencing thumbnail is valid here because ifd1 is only read when edits.thumbnail is set.
  if (ifd1.present && !edits.thumbnail->empty()) ifd0_next = append_thumbnail(out, ifd1, *edits.thumbnail, e);
  const std::uint32_t new_ifd0 = append_dir(out, ifd0, ifd0_next, e);
  // Byte 4 of the TIFF header holds the IFD0 offset; pointing it at the new IFD0 commits every
  // change above.
  put32(out, 4, new_ifd0, e);
  return out;
}

namespace {

// JPEG and WebP: edits from the EXIF list, merged into the file's old block when it has one.
void plan_exif(WritePlan& plan, std::span<const NewValue> queue,
               const std::vector<std::size_t>& exif_list,
               std::optional<std::span<const std::uint8_t>> old_block) {
  // New entries follow the byte order of the block they merge into; big-endian is used when there
  // is no block or it is "MM".
  bool old_big = true;
  if (old_block && old_block->size() >= 2 && has_bytes_at(*old_block, 0, "II")) old_big = false;
  ExifEdits edits;
  for (std::size_t i : exif_list) {
    const NewValue& nv = queue[i];
    const std::string g = group_key(nv);
    if (!nv.value) {
      // Only names in kWritable can be deleted. Any other deletion stays unplaced.
      if (const Writable* w = find_writable(nv.tag)) {
        edits.remove.push_back(w->tag);
        plan.placed[i] = true;
      }
      continue;
    }
    auto entry = encode_exif_tag(nv.tag, *nv.value, old_block ? old_big : true);
    if (!entry) continue;
    // A GPS or EXIFIFD group forces the directory; any other group uses the tag's usual home. The
    // name must still be in kWritable.
    int dir = g == "GPS" ? 2 : g == "EXIFIFD" ? 1 : directory_of(entry->tag);
    edits.set.push_back({std::move(*entry), dir});
    plan.placed[i] = true;
  }
  // Nothing to change: the file's EXIF stays byte for byte.
  if (edits.set.empty() && edits.remove.empty()) return;
  if (old_block) {
    if (auto merged = merge_exif_block(*old_block, edits)) {
      plan.exif_block = std::move(*merged);
      return;
    }
  }
  // Without a usable old block, deletions have nothing to act on. The set entries are collapsed so
  // the later value of a (directory, tag) wins, and they are built into a new big-endian block.
  std::vector<IfdEntry> lists[3];
  for (auto& c : edits.set) {
    auto& list = lists[c.directory];
    auto it = std::find_if(list.begin(), list.end(), [&](const IfdEntry& x) { return x.tag == c.entry.tag; });
    if (it != list.end()) *it = std::move(c.entry);
    else list.push_back(std::move(c.entry));
  }
  plan.exif_block = ew::build_exif(lists[0], lists[1], lists[2], true);
}

std::vector<NewValue> pick(std::span<const NewValue> q, const std::vector<std::size_t>& idx) {
  std::vector<NewValue> out;
  for (auto i : idx) out.push_back(q[i]);
  return out;
}

// Marks as placed the values of `idx` that became an XMP property.
void mark_properties(WritePlan& plan, std::span<const NewValue> q, const std::vector<std::size_t>& idx,
                     bool sidecar = false) {
  for (auto i : idx)
    if (sidecar ? sidecar_property_of(q[i]).has_value() : property_of(q[i]).has_value())
      plan.placed[i] = true;
}

// Deletions are never marked placed here, even though the IPTC merge receives them.
void mark_iptc(WritePlan& plan, std::span<const NewValue> q, const std::vector<std::size_t>& idx) {
  for (auto i : idx)
    if (q[i].value && iw::tag_name_to_iptc(q[i].tag)) plan.placed[i] = true;
}

// The values routed to XMP: kept as queued (for the merge) and shaped into properties.
void route_xmp(WritePlan& plan, std::span<const NewValue> q, const std::vector<std::size_t>& idx) {
  if (idx.empty()) return;
  // The queued entries, deletions included, are kept for merging into an existing packet;
  // xmp_properties only serves a file that has no packet.
  plan.xmp_list = pick(q, idx);
  plan.xmp_properties = build_new_xmp_properties(plan.xmp_list);
  plan.make_xmp_packet = true;
  mark_properties(plan, q, idx);
}

// The values routed to IPTC; a block is made when any of them names a dataset (deletions too:
// the merge drops what they name).
void route_iptc(WritePlan& plan, std::span<const NewValue> q, const std::vector<std::size_t>& idx) {
  if (idx.empty()) return;
  plan.iptc_list = pick(q, idx);
  plan.iptc_records = iptc_records_of(plan.iptc_list);
  plan.make_iptc_block = std::any_of(plan.iptc_list.begin(), plan.iptc_list.end(),
                                     [](const NewValue& v) { return iw::tag_name_to_iptc(v.tag).has_value(); });
  mark_iptc(plan, q, idx);
}

// The names passed must be lower-case, because only the input is lowered.
bool name_in(std::string_view name, std::initializer_list<std::string_view> names) {
  const std::string l = lower(name);
  return std::find(names.begin(), names.end(), l) != names.end();
}

// Which names a pair writer has a place for.
bool pair_writer_takes(Route r, std::string_view name) {
  switch (r) {
    case Route::Id3:
      return name_in(name, {"title", "artist", "albumartist", "album", "year", "date", "genre",
                            "composer", "encoder", "encodedby", "bpm", "publisher", "copyright",
                            "track", "comment", "lyrics"});
    case Route::Pdf:
      return name_in(name, {"title", "author", "subject", "creator", "keywords", "producer"});
    case Route::PostScript:
      return name_in(name, {"title", "author", "for", "creator", "createdate", "creationdate"});
    default: return true;
  }
}

// The name a pair writer gets. In PDF and PostScript "Creator" is the creating application,
// while a bare Creator (and Artist) is the author; only the documents' own Creator and
// CreatorTool name the application.
std::string pair_name(Route r, const NewValue& nv) {
  if (r != Route::Pdf && r != Route::PostScript) return nv.tag;
  const std::string l = lower(nv.tag);
  const std::string g = group_key(nv);
  if (l == "creator") return g == "PDF" || g == "POSTSCRIPT" ? "Creator" : "Author";
  if (l == "artist") return "Author";
  if (l == "creatortool") return "Creator";
  return nv.tag;
}

// Kinds with no case here are refused by plan_changes before any planning.
std::optional<Route> route_of(FileType k) {
  switch (k) {
    case FileType::Jpeg: return Route::Jpeg;
    case FileType::Tiff: case FileType::Cr2: case FileType::Nef: case FileType::Arw:
    case FileType::Orf: case FileType::Dng: case FileType::Pef: return Route::Tiff;
    case FileType::Png: return Route::Png;
    case FileType::Gif: return Route::Gif;
    case FileType::WebP: return Route::WebP;
    case FileType::Psd: return Route::Psd;
    case FileType::Jp2: case FileType::Jxl: return Route::Jp2;
    case FileType::Heif: case FileType::Avif: case FileType::Mp4: case FileType::QuickTime:
    case FileType::ThreeGP: case FileType::F4v: case FileType::M4a: return Route::Mp4;
    case FileType::Mkv: case FileType::WebM: return Route::Matroska;
    case FileType::Mp3: case FileType::Aiff: return Route::Id3;
    case FileType::Flac: return Route::Flac;
    case FileType::Ogg: case FileType::Opus: return Route::Ogg;
    case FileType::Pdf: return Route::Pdf;
    case FileType::PostScript: return Route::PostScript;
    case FileType::Xmp: return Route::XmpSidecar;
    default: return std::nullopt;
  }
}

Error refusal(FileType k) {
  return Error::unsupported_file_type("writing not yet supported for " +
                                      std::string(file_type::description(k)));
}

// Files of a writable kind that this road still cannot write, refused in words a user reads
// (not the header check that would fail deeper down).
std::optional<Error> layout_refusal(Route r, std::span<const NewValue> q, std::span<const std::uint8_t> data,
                                    FileType kind) {
  auto refuse = [](std::string what) { return Error::unsupported_file_type("writing " + what + " is not supported"); };
  if (r == Route::Tiff && data.size() >= 4) {
    const bool ii = has_bytes_at(data, 0, "II"), mm = has_bytes_at(data, 0, "MM");
    const std::uint16_t magic = ii ? std::uint16_t(data[2] | data[3] << 8) : std::uint16_t(data[2] << 8 | data[3]);
    // Olympus raws carry "RO" or "RS" where TIFF has 42.
    if ((ii || mm) && (magic == 0x4F52 || magic == 0x5352)) return refuse("ORF raw files");
    if ((ii || mm) && magic == 43) return refuse("BigTIFF files");
    if (!(ii || mm) || magic != 42) {
      if (kind == FileType::Orf) return refuse("ORF raw files");
      if (kind != FileType::Tiff) return refuse(std::string(file_type::description(kind)) + " files of this layout");
    }
  }
  // A bare JPEG XL codestream is refused only when XMP was asked for: nothing else goes there.
  const bool xmp_asked = std::any_of(q.begin(), q.end(), [](const NewValue& v) { return v.group && *v.group == "XMP"; });
  if (kind == FileType::Jxl && xmp_asked && has_bytes_at(data, 0, "\xFF\x0A"))
    return refuse("bare JPEG XL codestreams");  // no box to hold metadata
  return std::nullopt;
}

}  // namespace

// placed gets one flag per queued value, starting false, and each route sets the flags for the
// values it finds a place for. The plan's lists index into or copy from q, so q must stay the same
// queue for execute_plan's use of the indices.
Result<WritePlan> plan_changes(std::span<const NewValue> q, std::span<const std::uint8_t> data,
                               FileType kind) {
  auto route = route_of(kind);
  if (!route) return refusal(kind);
  if (auto refused = layout_refusal(*route, q, data, kind)) return *refused;
  WritePlan plan;
  plan.route = *route;
  plan.placed.assign(q.size(), false);

  switch (*route) {
    case Route::Jpeg: {
      std::vector<std::size_t> exif, xmp, iptc;
      for (std::size_t i = 0; i < q.size(); ++i) {
        const NewValue& nv = q[i];
        const std::string g = group_key(nv);
        // A deletion of tag "*" under EXIF, XMP or IPTC removes that whole block instead of one
        // tag.
        if (!nv.value && nv.tag == "*" && (g == "EXIF" || g == "XMP" || g == "IPTC")) {
          (g == "EXIF" ? plan.remove_exif : g == "XMP" ? plan.remove_xmp : plan.remove_iptc) = true;
          plan.placed[i] = true;
          continue;
        }
        if (g.empty()) {
          if (lower(nv.tag) == "comment") {
            // The later Comment entry wins, and a value after a deletion clears the removal.
            if (nv.value) { plan.comment = *nv.value; plan.remove_comment = false; }
            else plan.remove_comment = true;
            plan.placed[i] = true;
          } else if (is_xmp_tag(nv.tag)) {
            xmp.push_back(i);
            // Place and keyword names go to both XMP and IPTC, so readers of either see them.
            if (also_iptc(nv.tag)) iptc.push_back(i);
          } else {
            exif.push_back(i);
          }
        } else if (g == "XMP") {
          xmp.push_back(i);
        } else if (g == "IPTC") {
          iptc.push_back(i);
        } else {
          // Any group other than XMP or IPTC, such as GPS or EXIFIFD, is planned as EXIF.
          exif.push_back(i);
        }
      }
      if (!exif.empty()) plan_exif(plan, q, exif, find_jpeg_exif(data));
      route_xmp(plan, q, xmp);
      route_iptc(plan, q, iptc);
      break;
    }
    case Route::WebP: {
      std::vector<std::size_t> exif, xmp;
      for (std::size_t i = 0; i < q.size(); ++i) {
        const NewValue& nv = q[i];
        const std::string g = group_key(nv);
        if (!nv.value) {
          if (nv.tag == "*" && (g == "EXIF" || g == "XMP")) {
            (g == "EXIF" ? plan.remove_exif : plan.remove_xmp) = true;
            plan.placed[i] = true;
          }
          // WebP has no IPTC here, and single-tag deletions are not carried out.
          continue;  // other deletions are dropped
        }
        (g == "XMP" ? xmp : exif).push_back(i);
      }
      if (!exif.empty()) plan_exif(plan, q, exif, find_webp_exif(data));
      route_xmp(plan, q, xmp);
      break;
    }
    case Route::Psd: {
      std::vector<std::size_t> xmp, iptc;
      for (std::size_t i = 0; i < q.size(); ++i) {
        const std::string g = group_key(q[i]);
        if (g == "IPTC") iptc.push_back(i);
        else if (g == "XMP") xmp.push_back(i);
        else if (!is_xmp_tag(q[i].tag)) iptc.push_back(i);
        else {
          xmp.push_back(i);
          if (also_iptc(q[i].tag)) iptc.push_back(i);
        }
      }
      route_xmp(plan, q, xmp);
      route_iptc(plan, q, iptc);
      break;
    }
    case Route::Tiff: {
      // The file's byte order, defaulting to big-endian; groups are ignored and deletions stay
      // unplaced.
      plan.big_endian = !(data.size() >= 2 && has_bytes_at(data, 0, "II"));
      for (std::size_t i = 0; i < q.size(); ++i) {
        if (!q[i].value) continue;
        if (auto e = encode_exif_tag(q[i].tag, *q[i].value, plan.big_endian)) {
          plan.tiff_entries.push_back(std::move(*e));
          // tiff_sources runs parallel to tiff_entries, so execute_plan can clear the flag of an
          // entry the writer did not apply.
          plan.tiff_sources.push_back(i);
          plan.placed[i] = true;
        }
      }
      break;
    }
    case Route::Png: {
      for (std::size_t i = 0; i < q.size(); ++i) {
        if (q[i].value) plan.pairs.emplace_back(q[i].tag, *q[i].value);
        else plan.remove_names.push_back(q[i].tag);
        // The writer leaves out names that are no PNG keyword and texts holding NUL.
        plan.placed[i] = writer::png_writer::is_keyword(q[i].tag) &&
                         (!q[i].value || q[i].value->find('\0') == std::string::npos);
      }
      break;
    }
    case Route::Gif: {
      for (std::size_t i = 0; i < q.size(); ++i) {
        if (lower(q[i].tag) != "comment") continue;
        if (q[i].value) { plan.comment = *q[i].value; plan.placed[i] = true; }
        // Only the first Comment entry is considered: if it is a deletion, the loop stops without
        // placing anything, and a later Comment value is not written.
        break;
      }
      break;
    }
    case Route::Jp2: {
      std::vector<std::size_t> xmp;
      // Only a group spelled exactly "XMP" is routed; every other value stays unplaced.
      for (std::size_t i = 0; i < q.size(); ++i)
        if (q[i].group && *q[i].group == "XMP") xmp.push_back(i);
      route_xmp(plan, q, xmp);
      break;
    }
    case Route::Mp4: {
      std::vector<std::size_t> xmp;
      std::map<IlstKey, std::size_t> key_owner;  // the queue index a key's items come from
      for (std::size_t i = 0; i < q.size(); ++i) {
        if (!q[i].value) continue;
        if (group_key(q[i]) == "XMP") { xmp.push_back(i); continue; }
        if (auto key = writer::mp4_writer::tag_to_ilst_key(q[i].tag)) {
          // One value per key: a later one replaces an earlier; a list's items stay together.
          if (auto seen = key_owner.find(*key); seen != key_owner.end()) {
            // The earlier owner of this key loses its placed flag and its items, so "Artist" then
            // "Author" mapping to one key leaves only the later value.
            plan.placed[seen->second] = false;
            std::erase_if(plan.ilst, [&](const auto& it) { return it.first == *key; });
          }
          key_owner[*key] = i;
          // A list value gives one ilst item per list item; a plain value gives a single item.
          if (q[i].items.empty()) plan.ilst.emplace_back(*key, *q[i].value);
          for (const auto& item : q[i].items) plan.ilst.emplace_back(*key, item);
          plan.placed[i] = true;
        }
      }
      route_xmp(plan, q, xmp);
      break;
    }
    case Route::XmpSidecar: {
      std::vector<std::size_t> all;
      for (std::size_t i = 0; i < q.size(); ++i) {
        all.push_back(i);
        // Every entry, deletions included, goes into xmp_list for the merge; properties come only
        // from values.
        if (auto p = sidecar_property_of(q[i])) plan.xmp_properties.push_back(std::move(*p));
      }
      plan.xmp_list = pick(q, all);
      plan.make_xmp_packet = true;
      mark_properties(plan, q, all, true);
      break;
    }
    case Route::Flac: case Route::Ogg: {
      // fields_of decides names and values; each field records the queue index it came from, and
      // pair_index keeps those indices in step with pairs.
      for (auto& f : writer::vorbis_fields::fields_of(q)) {
        plan.placed[f.source] = true;
        plan.pairs.emplace_back(std::move(f.name), std::move(f.value));
        plan.pair_index.push_back(f.source);
      }
      break;
    }
    case Route::Matroska: case Route::Id3:
    case Route::Pdf: case Route::PostScript: {
      // ID3 text frames hold lists: a list value's items travel as adjacent pairs of one name.
      // The other writers take one text.
      const bool lists = *route == Route::Id3;
      // One value per name: a later value of a name replaces an earlier one.
      std::vector<std::string> names(q.size());
      std::unordered_map<std::string, std::size_t> last;
      // Names are compared lower-cased after pair_name: on PDF a bare Artist followed by a bare
      // Creator both become "author", so only the later is written and the earlier stays unplaced.
      for (std::size_t i = 0; i < q.size(); ++i) {
        if (!q[i].value) continue;
        names[i] = pair_name(*route, q[i]);
        last[lower(names[i])] = i;
      }
      for (std::size_t i = 0; i < q.size(); ++i) {
        if (!q[i].value || last[lower(names[i])] != i) continue;
        const std::string& name = names[i];
        if (pair_writer_takes(*route, name)) plan.placed[i] = true;
        if (lists && !q[i].items.empty()) {
          for (const auto& item : q[i].items) {
            plan.pairs.emplace_back(name, item);
            plan.pair_index.push_back(i);
          }
        } else {
          plan.pairs.emplace_back(name, *q[i].value);
          plan.pair_index.push_back(i);
        }
      }
      break;
    }
  }
  return plan;
}

namespace {
// When set, execute_plan returns its result instead of calling any writer; an empty function
// restores the real writers.
WriterOverride g_writer_override;

// The packet a writer receives: the file's own packet with the queued XMP values merged in
// (nullopt when that changes nothing), or a new packet when the file has none.
Result<std::optional<std::string>> packet_for(const WritePlan& plan,
                                              const std::optional<std::string>& current) {
  if (!plan.make_xmp_packet) return std::optional<std::string>();
  if (!current) {
    if (plan.xmp_properties.empty()) return std::optional<std::string>();
    return std::optional<std::string>(xw::build_xmp(plan.xmp_properties));
  }
  std::vector<xw::XmpEdit> edits;
  for (const auto& nv : plan.xmp_list)
    if (auto e = xmp_edit_of(nv)) edits.push_back(std::move(*e));
  return xw::merge_xmp(*current, edits);
}

struct NewBlocks {
  std::optional<std::string> xmp;
  std::optional<Bytes> iptc;
};

// XMP and IPTC are merged with what the file has, never replaced by the new values alone.
Result<NewBlocks> merged_blocks(const WritePlan& plan, std::span<const std::uint8_t> data,
                                Result<writer::jpeg_writer::CurrentBlocks> (*current)(writer::ByteView)) {
  NewBlocks out;
  if (!plan.make_xmp_packet && !plan.make_iptc_block) return out;
  auto cur = current(data);
  if (!cur) return std::move(cur).error();
  auto xmp = packet_for(plan, cur->xmp);
  if (!xmp) return std::move(xmp).error();
  out.xmp = std::move(*xmp);
  if (plan.make_iptc_block) {
    auto merged = iw::merge_iptc(cur->iptc, plan.iptc_list);
    if (!merged) return std::move(merged).error();
    out.iptc = std::move(*merged);
  }
  return out;
}
}  // namespace

void set_writer_override_for_tests(WriterOverride f) { g_writer_override = std::move(f); }

// Takes the plan by reference because the TIFF, PDF and PostScript branches clear placed flags.
// Each branch either returns or replaces r; the placeholder error is never returned from a
// completed switch.
Result<Bytes> execute_plan(WritePlan& plan, std::span<const std::uint8_t> data, FileType kind) {
  namespace w = writer;
  if (g_writer_override) return g_writer_override(plan, data);
  Result<Bytes> r = Error::invalid_data("");
  switch (plan.route) {
    case Route::Jpeg: {
      auto blocks = merged_blocks(plan, data, w::jpeg_writer::current_blocks);
      if (!blocks) return std::move(blocks).error();
      r = w::jpeg_writer::write_jpeg(data, plan.exif_block, blocks->xmp, blocks->iptc, plan.comment,
                                     plan.remove_exif, plan.remove_xmp, plan.remove_iptc,
                                     plan.remove_comment);
      break;
    }
    case Route::Tiff: {
      auto t = w::tiff_writer::write_tiff(data, plan.tiff_entries);
      if (!t) return std::move(t).error();
      // applied runs parallel to tiff_entries, and tiff_sources maps each entry back to its queue
      // index.
      for (std::size_t i = 0; i < t->applied.size(); ++i)
        if (!t->applied[i]) plan.placed[plan.tiff_sources[i]] = false;
      return std::move(t->bytes);
    }
    case Route::Png: r = w::png_writer::write_png(data, plan.pairs, std::nullopt, plan.remove_names); break;
    case Route::Gif: r = w::gif_writer::write_gif(data, plan.comment); break;
    case Route::WebP: {
      // XMP is merged with the file's packet, never replaced by the new values alone.
      auto merged = packet_for(plan, plan.make_xmp_packet ? w::webp_writer::current_xmp(data) : std::nullopt);
      if (!merged) return std::move(merged).error();
      r = w::webp_writer::write_webp(data, plan.exif_block, *merged, plan.remove_exif, plan.remove_xmp);
      break;
    }
    case Route::Psd: {
      auto blocks = merged_blocks(plan, data, w::psd_writer::current_blocks);
      if (!blocks) return std::move(blocks).error();
      r = w::psd_writer::write_psd(data, blocks->iptc, blocks->xmp);
      break;
    }
    case Route::Jp2: {
      std::optional<std::string> current;
      if (plan.make_xmp_packet) {
        auto c = w::jp2_writer::current_xmp(data);
        if (!c) return std::move(c).error();
        current = std::move(*c);
      }
      auto merged = packet_for(plan, current);
      if (!merged) return std::move(merged).error();
      r = w::jp2_writer::write_jp2(data, *merged, std::nullopt);
      break;
    }
    case Route::Mp4: {
      auto merged = packet_for(plan, plan.make_xmp_packet ? w::mp4_writer::current_xmp(data) : std::nullopt);
      if (!merged) return std::move(merged).error();
      r = w::mp4_writer::write_mp4(data, plan.ilst, *merged);
      break;
    }
    case Route::Matroska: r = w::matroska_writer::write_matroska(data, plan.pairs); break;
    case Route::Id3: r = w::id3_writer::write_id3(data, plan.pairs); break;
    case Route::Flac: r = w::flac_writer::write_flac(data, plan.pairs); break;
    case Route::Ogg: r = w::ogg_writer::write_ogg(data, plan.pairs); break;
    case Route::Pdf: case Route::PostScript: {
      std::vector<bool> changed;
      r = plan.route == Route::Pdf ? w::pdf_writer::write_pdf(data, plan.pairs, &changed)
                                   : w::ps_writer::write_postscript(data, plan.pairs, &changed);
      // A pair that changed nothing was not transferred.
      for (std::size_t k = 0; r && k < changed.size() && k < plan.pair_index.size(); ++k)
        if (!changed[k]) plan.placed[plan.pair_index[k]] = false;
      break;
    }
    case Route::XmpSidecar: {
      // A sidecar is merged with its packet, never replaced by the new values alone.
      std::vector<xw::XmpEdit> edits;
      for (const auto& nv : plan.xmp_list)
        if (auto e = sidecar_edit_of(nv)) edits.push_back(std::move(*e));
      // The whole file is treated as packet text. A nullopt result means nothing changed, so the
      // input bytes are returned unchanged.
      auto merged = xw::merge_xmp(as_chars(data), edits);
      if (!merged) return std::move(merged).error();
      if (!*merged) return Bytes(data.begin(), data.end());
      return Bytes((*merged)->begin(), (*merged)->end());
    }
  }
  // A writer reporting that it was not built is turned into the same refusal as an unsupported
  // file type.
  if (!r && r.error().kind == Error::Kind::UnsupportedFileType && r.error().text == w::kWriterNotBuilt)
    return refusal(kind);
  return r;
}

}  // namespace metaweft::write_plan
