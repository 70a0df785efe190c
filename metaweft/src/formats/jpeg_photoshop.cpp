/*
 * Turns the records of a Photoshop resource block into tags. extract_photoshop_irbs walks the
 * "8BIM" records in order and sets the IPTC record aside. Every other record's body goes first to
 * specialised, which decodes a few known layouts into named fields, and then to name_table_tag,
 * which gives each record listed in name_table one text or number tag. read_photoshop_block adds a
 * digest of the IPTC bytes and the IPTC reader's tags after the resource tags. The helpers share
 * no state, and each tag is built through ps_tag.
 */
#include "formats/jpeg_photoshop.hpp"

#include <cmath>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/md5.hpp"
#include "base/read_budget.hpp"
#include "metadata/iptc.hpp"

namespace metaweft::formats::jpeg {
namespace {

// The description is copied from `name` before `name` is moved, and print_value from `text` before
// `text` is moved; reversing either order would leave a field empty.
Tag ps_tag(std::string name, TagId id, std::string text) {
  Tag t;
  t.description = name;
  t.name = std::move(name);
  t.group = TagGroup{"Photoshop", "Photoshop", "Image"};
  t.print_value = text;
  t.id = std::move(id);
  t.raw_value = Value::string(std::move(text));
  return t;
}

// Tags added here get a text id (the field name); name_table_tag gives its tags a numeric id made
// from the resource id.
void add(std::vector<Tag>& out, const char* name, std::string text) {
  out.push_back(ps_tag(name, TagId::text(name), std::move(text)));
}

// A 32-bit unit count and that many UTF-16BE units at `off`; `end` is set past them.
std::optional<std::string> utf16_text(ByteSpan d, std::uint64_t off, std::uint64_t& end) {
  // The count is in 16-bit units, so the byte length is count * 2, computed in 64 bits so that a
  // large count cannot wrap. For example, count 3 at off 20 covers bytes 24 to 29 and sets end to
  // 30. Trailing NUL characters are cut from the decoded text.
  auto count = get_u32be(d, off);
  if (!count) return std::nullopt;
  auto units = sub_span(d, off + 4, std::uint64_t(*count) * 2);
  if (!units) return std::nullopt;
  end = off + 4 + std::uint64_t(*count) * 2;
  std::string s = encoding::decode_utf16be(*units);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

std::string float_text(float f) { return value::format_float_positional(f); }

// The value is 16.16 fixed point, rounded to two decimals. For example, 0x00480000 is 72 * 65536
// and gives 72, while 0x00480800 is 72.03125 and prints as 72.03.
std::string fixed_resolution(std::uint32_t v) {
  const double r = std::round(double(v) / 65536.0 * 100.0) / 100.0;
  return value::format_float_positional(r);
}

const char* name_table(std::uint16_t id) {
  switch (id) {
    case 0x03ED: return "ResolutionInfo";
    case 0x03F3: return "PrintFlags";
    case 0x0408: return "GridGuidesInfo";
    case 0x040A: return "CopyrightFlag";
    case 0x040B: return "URL";
    case 0x040C: return "ThumbnailImage";
    case 0x0419: return "GlobalAltitude";
    case 0x041A: return "ICC_Profile";
    case 0x041B: return "SpotHalftone";
    case 0x041D: return "AlphaIdentifiers";
    case 0x041F: return "PrintFlagsInfo";
    case 0x0421: return "VersionInfo";
    case 0x0425: return "IPTCDigest";
    case 0x0426: return "PrintScale";
    case 0x043C: return "MeasurementScale";
    case 0x043D: return "TimelineInfo";
    case 0x043E: return "SheetDisclosure";
    case 0x043F: return "DisplayInfo";
    case 0x0440: return "OnionSkins";
    case 0x2710: return "PrintInfo2";
    default: return nullptr;
  }
}

// Every case checks the body size before it dereferences the optional reads, which are unchecked.
// A field added at a higher offset needs its case's minimum size raised to match.
void specialised(std::uint16_t id, ByteSpan d, std::vector<Tag>& out) {
  const std::size_t s = d.size();
  switch (id) {
    case 0x03ED: {
      // Layout: X resolution at 0, X unit at 4, Y resolution at 8, Y unit at 12, so 14 bytes are
      // needed. A unit code other than 1 or 2 drops only that DisplayedUnits tag.
      if (s < 14) return;
      auto units = [](std::uint16_t u) -> const char* {
        return u == 1 ? "inches" : u == 2 ? "cm" : nullptr;
      };
      add(out, "XResolution", fixed_resolution(*get_u32be(d, 0)));
      if (auto u = units(*get_u16be(d, 4))) add(out, "DisplayedUnitsX", u);
      add(out, "YResolution", fixed_resolution(*get_u32be(d, 8)));
      if (auto u = units(*get_u16be(d, 12))) add(out, "DisplayedUnitsY", u);
      return;
    }
    case 0x0406: {
      if (s < 4) return;
      // The stored value is offset by 4 and then taken as signed 16-bit. Stored 8 gives 12, and
      // stored 0xFFFD gives 65537 before the cast, which becomes 1.
      const auto q = static_cast<std::int16_t>(*get_u16be(d, 0) + 4);
      add(out, "PhotoshopQuality", std::to_string(q));
      switch (*get_u16be(d, 2)) {
        case 0x0000: add(out, "PhotoshopFormat", "Standard"); break;
        case 0x0001: add(out, "PhotoshopFormat", "Optimized"); break;
        case 0x0101: add(out, "PhotoshopFormat", "Progressive"); break;
        default: break;
      }
      return;
    }
    case 0x040D:
    case 0x0419:
      if (s < 4) return;
      // Both ids share one layout: a big-endian 32-bit value read as signed.
      add(out, id == 0x040D ? "GlobalAngle" : "GlobalAltitude",
          std::to_string(static_cast<std::int32_t>(*get_u32be(d, 0))));
      return;
    case 0x041A: {
      // The group name is a counted UTF-16 string at offset 20, and the slice count follows right
      // after it, at the `end` that utf16_text reports.
      if (s < 28) return;
      std::uint64_t end = 0;
      auto name = utf16_text(d, 20, end);
      if (!name) return;
      if (!name->empty()) add(out, "SlicesGroupName", std::move(*name));
      if (auto n = get_u32be(d, end)) add(out, "NumSlices", std::to_string(*n));
      return;
    }
    case 0x041E: {
      if (s < 4) return;
      // URL_List is emitted with empty text as soon as the count can be read, even when no entry
      // decodes.
      add(out, "URL_List", "");
      // At most 20 entries are read. Each entry has 8 bytes before its counted string, and the
      // walk stops at the first entry that does not fit.
      const std::uint32_t count = std::min<std::uint32_t>(*get_u32be(d, 0), 20);
      std::uint64_t off = 4;
      for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t end = 0;
        auto url = utf16_text(d, off + 8, end);
        if (!url) break;
        if (!url->empty()) add(out, "URL", std::move(*url));
        off = end;
      }
      return;
    }
    case 0x0421: {
      // Byte 4 is the merged-data flag. The writer name is a counted string at 5, and the reader
      // name starts where the writer name ends.
      if (s < 5) return;
      add(out, "HasRealMergedData", d[4] ? "Yes" : "No");
      if (s < 10) return;
      std::uint64_t end = 0;
      auto writer = utf16_text(d, 5, end);
      if (!writer) return;
      if (!writer->empty()) add(out, "WriterName", std::move(*writer));
      std::uint64_t end2 = 0;
      auto reader = utf16_text(d, end, end2);
      if (reader && !reader->empty()) add(out, "ReaderName", std::move(*reader));
      return;
    }
    case 0x0426: {
      // One 16-bit style and three big-endian floats make the 14 bytes. A style above 2 drops only
      // PrintStyle; the position and scale are still emitted.
      if (s < 14) return;
      ByteReader r(d, Endian::Big);
      const std::uint16_t style = r.u16();
      if (style <= 2) {
        static const char* const names[] = {"Centered", "Size to Fit", "User Defined"};
        add(out, "PrintStyle", names[style]);
      }
      const float x = r.f32(), y = r.f32(), scale = r.f32();
      add(out, "PrintPosition", float_text(x) + " " + float_text(y));
      add(out, "PrintScale", float_text(scale));
      return;
    }
    default:
      return;
  }
}

// The text is chosen by id. 0x040A gives True or False from the first byte. 0x0419 gives an
// unsigned 32-bit number. 0x0425 gives the first 16 bytes as lowercase hex. Any other body becomes
// text when it is printable ASCII or NUL, otherwise a big-endian number when it is at most 4
// bytes; longer binary gives no tag. For example, the body 00 00 01 2C is not printable because of
// 0x01, so it gives "300".
void name_table_tag(std::uint16_t id, const char* name, ByteSpan d, std::vector<Tag>& out) {
  const std::size_t s = d.size();
  std::string text;
  if (id == 0x040A) {
    if (s == 0) return;
    text = d[0] ? "True" : "False";
  } else if (id == 0x0419) {
    if (s < 4) return;
    text = std::to_string(*get_u32be(d, 0));
  } else if (id == 0x0425) {
    if (s < 16) return;
    static const char hex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < 16; ++i) {
      text.push_back(hex[d[i] >> 4]);
      text.push_back(hex[d[i] & 15]);
    }
  } else {
    bool printable = true;
    for (std::uint8_t b : d)
      if (b != 0 && (b < 0x20 || b > 0x7E)) { printable = false; break; }
    if (printable) {
      text.assign(d.begin(), d.end());
      while (!text.empty() && text.back() == '\0') text.pop_back();
      // An empty body, or one made only of NULs, passes the printable test but leaves no text, so
      // no tag is made.
      if (text.empty()) return;
    } else if (s <= 4) {
      std::uint32_t v = 0;
      for (std::uint8_t b : d) v = (v << 8) | b;
      text = std::to_string(v);
    } else {
      return;
    }
  }
  out.push_back(ps_tag(name, TagId::numeric(id), std::move(text)));
}

}  // namespace

// Each record is "8BIM", a 16-bit id, a name whose length byte plus text is padded to an even
// size, a 32-bit size, and a body padded to an even size. The walk stops at the first record that
// is truncated or lacks "8BIM", and keeps the tags found so far.
PhotoshopIrbs extract_photoshop_irbs(std::span<const std::uint8_t> data) {
  PhotoshopIrbs result;
  if (data.size() < 12) return result;
  std::uint64_t pos = 0;
  while (in_range(data.size(), pos, 12)) {
    if (!has_bytes_at(data, pos, "8BIM")) break;
    const std::uint16_t id = *get_u16be(data, pos + 4);
    const std::uint8_t n = data[pos + 6];
    // Name length n takes n + 1 bytes, plus one pad byte when n + 1 is odd. For n = 0 the size
    // sits at pos + 8, and for n = 3 at pos + 10.
    const std::uint64_t size_at = pos + 6 + ((n + 1u) % 2 ? n + 2u : n + 1u);
    auto size = get_u32be(data, size_at);
    if (!size) break;
    auto body = sub_span(data, size_at + 4, *size);
    if (!body) break;
    if (id == 0x0404) {
      // A later IPTC record replaces an earlier one, so only the last one is kept.
      result.iptc = *body;
    } else {
      specialised(id, *body, result.tags);
      // Only bodies of at most 256 bytes get a name-table tag, while specialised sees bodies of
      // any size.
      if (const char* name = name_table(id); name && body->size() <= 256)
        name_table_tag(id, name, *body, result.tags);
    }
    // An odd body size is padded by one byte. For example, a size of 5 puts the next record 10
    // bytes past size_at.
    pos = size_at + 4 + *size + (*size % 2);
  }
  return result;
}

// CurrentIPTCDigest is hashed from the raw IPTC bytes even when the IPTC reader then fails, so the
// digest tag can appear with no IPTC tags after it. check_iptc_digest later compares this digest
// with a stored IPTCDigest tag.
std::vector<Tag> read_photoshop_block(std::span<const std::uint8_t> data) {
  PhotoshopIrbs irbs = extract_photoshop_irbs(data);
  std::vector<Tag> out = std::move(irbs.tags);
  if (irbs.iptc) {
    Tag t;
    t.name = "CurrentIPTCDigest";
    t.description = "Current IPTC Digest";
    t.group = TagGroup{"Photoshop", "Photoshop", "Other"};
    t.print_value = md5::md5_hex(*irbs.iptc);
    t.id = TagId::text(t.name);
    t.raw_value = Value::string(t.print_value);
    out.push_back(std::move(t));
    if (auto iptc = metadata::iptc::IptcReader::read(*irbs.iptc); iptc.ok())
      for (Tag& tag : *iptc) out.push_back(std::move(tag));
  }
  return out;
}

}  // namespace metaweft::formats::jpeg
