/*
 * Rebuilds FlashPix streams from APP2 FPXR segments and decodes them. accumulate_fpxr runs per
 * segment: a contents list (type 1) replaces the entry list with stream names, dropping any data
 * gathered so far, and a data segment (type 2) appends its bytes to the entry it indexes, so data
 * with no listed entry is lost. After the walk, decode_fpxr_entries turns screen-nail and audio
 * streams into binary tags and property-set streams into text tags through parse_ole_props.
 */
#include "formats/jpeg_fpxr.hpp"

#include <cstdio>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/jpeg_appn.hpp"

namespace metaweft::formats::jpeg {
namespace {

const TagGroup kGroup{"FlashPix", "FlashPix", "Other"};

// The count is big-endian at 7 and entries start at 9. Each entry has a 32-bit size (0xFFFFFFFF
// marks a storage), one more byte and a NUL-terminated UTF-16LE name; storages carry 16 more
// bytes. The name keeps only what follows its last slash. At most 50 entries are read, and a
// truncated entry ends the list, keeping those before it.
void contents_list(ByteSpan p, std::vector<FpxrEntry>& entries) {
  entries.clear();
  const std::uint16_t count = *get_u16be(p, 7);
  std::uint64_t pos = 9;
  for (unsigned i = 0; i < count && i < 50; ++i) {
    if (!in_range(p.size(), pos, 5)) return;
    const bool storage = *get_u32be(p, pos) == 0xFFFFFFFFu;
    std::uint64_t end = pos + 5;
    while (true) {
      const auto unit = get_u16le(p, end);
      if (!unit) return;
      if (*unit == 0) break;
      end += 2;
    }
    std::string name = encoding::decode_utf16le(p.subspan(pos + 5, end - pos - 5));
    if (const auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
    pos = end + 2 + (storage ? 16 : 0);
    if (pos > p.size()) return;
    entries.push_back({std::move(name), {}});
  }
}

// Upper-case hex, zero-padded to `digits`.
std::string hex(std::uint64_t v, int digits) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(v));
  return buf;
}

// The text of the value at v (type word included), or nullopt when it has none or does not fit.
std::optional<std::string> property_text(ByteSpan s, std::uint64_t v, Endian e, const std::string& name) {
  // Only the low 12 bits of the type word select the case.
  const std::uint32_t type = *get_u32(s, v, e) & 0xFFF;
  switch (type) {
    case 2:
    case 18: {
      const auto x = get_u16(s, v + 4, e);
      if (!x) return std::nullopt;
      if (name == "CodePage") {
        // Stored as a 16-bit integer, 65001 (UTF-8) among them: read unsigned.
        if (*x == 1200) return "Unicode UTF-16, little endian";
        if (*x == 1252) return "Windows Latin 1";
        return std::to_string(*x);
      }
      if (name == "ExtensionPersistence" && *x <= 1) return *x == 0 ? "Always Valid" : "Invalidated By Modification";
      // Other 16-bit properties print signed: 0xFFFF gives "-1".
      return std::to_string(std::int16_t(*x));
    }
    case 3: {
      const auto x = get_u32(s, v + 4, e);
      if (!x) return std::nullopt;
      return std::to_string(*x);
    }
    case 30:
    case 31: {
      const auto n = get_u32(s, v + 4, e);
      if (!n) return std::nullopt;
      // For type 30 the count is in bytes, for type 31 in 16-bit units.
      const auto bytes = sub_span(s, v + 8, type == 30 ? std::uint64_t(*n) : 2 * std::uint64_t(*n));
      if (!bytes) return std::nullopt;
      std::string t = type == 30 ? encoding::decode_utf8_or_latin1(*bytes)
                      : e == Endian::Little ? encoding::decode_utf16le(*bytes)
                                            : encoding::decode_utf16be(*bytes);
      while (!t.empty() && t.back() == '\0') t.pop_back();
      return t;
    }
    case 64: {
      // The low word comes first in either byte order.
      const auto lo = get_u32(s, v + 4, e), hi = get_u32(s, v + 8, e);
      if (!lo || !hi) return std::nullopt;
      const std::uint64_t t = (std::uint64_t(*hi) << 32) | *lo;
      if (t == 0) return "0000:00:00 00:00:00";
      // A FILETIME counts 100 ns ticks from 1601; dividing by 10^7 gives seconds, and subtracting
      // 11644473600 moves them to the 1970 epoch, dropping the fraction.
      return local_date::utc_datetime(std::int64_t(t / 10000000) - 11644473600LL);
    }
    case 65:
    case 72: {
      // The first 32-bit and two 16-bit fields are read in the stream's byte order, the last eight
      // bytes as stored, split 4 + 12 into the usual dashed form.
      const auto g = sub_span(s, v + 4, 16);
      if (!g) return std::nullopt;
      std::string tail;
      for (std::size_t i = 8; i < 16; ++i) tail += hex((*g)[i], 2);
      return hex(*get_u32(*g, 0, e), 8) + "-" + hex(*get_u16(*g, 4, e), 4) + "-" + hex(*get_u16(*g, 6, e), 4) +
             "-" + tail.substr(0, 4) + "-" + tail.substr(4);
    }
    default: return std::nullopt;
  }
}

// 0x10000000 is tested first; other ids map by their low 16 bits, so 0x20000001 is also
// ExtensionName.
const char* extension_list_name(std::uint32_t id) {
  if (id == 0x10000000) return "UsedExtensionNumbers";
  switch (id & 0xFFFF) {
    case 1: return "ExtensionName";
    case 2: return "ExtensionClassID";
    case 3: return "ExtensionPersistence";
    case 4: return "ExtensionCreateDate";
    case 5: return "ExtensionModifyDate";
    case 6: return "CreatingApplication";
    case 7: return "ExtensionDescription";
    case 0x1000: return "Storage-StreamPathname";
    default: return nullptr;
  }
}
// Names no id, so only CodePage comes out of audio-info streams.
const char* audio_info_name(std::uint32_t) { return nullptr; }

void binary_tag(const char* name, const char* description, const Bytes& data, std::vector<Tag>& out) {
  // Streams longer than 28 bytes lose their first 28 bytes; shorter ones are kept whole. A refused
  // budget charge drops the tag.
  const std::size_t skip = data.size() > 28 ? 28 : 0;
  if (!read_budget::charge(data.size() - skip)) return;
  out.push_back(misc::make_tag(kGroup, name, description, Value::binary(Bytes(data.begin() + skip, data.end())),
                               binary_print(data.size() - skip)));
}

}  // namespace

std::vector<Tag> parse_ole_props(std::span<const std::uint8_t> s, const char* (*names)(std::uint32_t)) {
  std::vector<Tag> out;
  if (s.size() < 28) return out;
  // FE FF at the start means little-endian.
  const Endian e = s[0] == 0xFE && s[1] == 0xFF ? Endian::Little : Endian::Big;
  const std::uint32_t sections = *get_u32(s, 24, e);
  // Section entries are 20 bytes from offset 28, the section's offset in each entry's last 4 bytes
  // (44 for the first); the whole list must fit, and at most four sections are read.
  if (sections == 0 || 28 + 20 * std::uint64_t(sections) > s.size()) return out;
  for (std::uint32_t i = 0; i < sections && i < 4; ++i) {
    const std::uint64_t p = *get_u32(s, 44 + 20 * std::uint64_t(i), e);
    if (p + 8 > s.size()) continue;
    const std::uint32_t count = *get_u32(s, p + 4, e);
    if (count < 1 || count > 500) continue;
    // fit caps the (id, offset) pairs at those lying inside the stream.
    const std::uint64_t fit = (s.size() - p - 8) / 8;
    for (std::uint64_t j = 0; j < count && j < fit; ++j) {
      const std::uint32_t id = *get_u32(s, p + 8 + 8 * j, e);
      // Value offsets are relative to the section start.
      const std::uint64_t v = p + *get_u32(s, p + 12 + 8 * j, e);
      if (v + 4 > s.size()) continue;
      const char* name = id == 1 ? "CodePage" : names(id);
      if (!name) continue;
      const auto text = property_text(s, v, e, name);
      if (!text) continue;
      out.push_back(misc::make_tag(kGroup, name, name, Value::string(*text), *text));
    }
  }
  return out;
}

std::vector<Tag> parse_fpxr_extension_list(std::span<const std::uint8_t> stream) {
  return parse_ole_props(stream, extension_list_name);
}
std::vector<Tag> parse_fpxr_audio_info(std::span<const std::uint8_t> stream) {
  return parse_ole_props(stream, audio_info_name);
}

void accumulate_fpxr(std::span<const std::uint8_t> p, std::vector<FpxrEntry>& entries) {
  if (p.size() < 7) return;
  // Byte 6 selects the segment kind.
  if (p[6] == 1 && p.size() >= 9) {
    contents_list(p, entries);
  } else if (p[6] == 2 && p.size() >= 13) {
    const std::uint16_t index = *get_u16be(p, 7);
    // Pieces of every segment pile up in one entry: each is charged to the copy budget.
    if (index >= entries.size() || !read_budget::charge(p.size() - 13)) return;
    entries[index].data.insert(entries[index].data.end(), p.begin() + 13, p.end());
  }
}

std::vector<Tag> decode_fpxr_entries(const std::vector<FpxrEntry>& entries) {
  std::vector<Tag> out;
  for (const FpxrEntry& en : entries) {
    if (en.data.empty()) continue;
    const std::string& n = en.name;
    auto has = [&](std::string_view w) { return n.find(w) != std::string::npos; };
    // Names are tested in this order, so a name matching several patterns takes the first.
    if (has("Screen Nail")) binary_tag("ScreenNail", "Screen Nail", en.data, out);
    else if (has("Audio") && has("Stream")) binary_tag("AudioStream", "Audio Stream", en.data, out);
    else if (has("Extension List")) for (Tag& t : parse_fpxr_extension_list(en.data)) out.push_back(std::move(t));
    else if (has("Audio") && has("Info")) for (Tag& t : parse_fpxr_audio_info(en.data)) out.push_back(std::move(t));
  }
  return out;
}

}  // namespace metaweft::formats::jpeg
