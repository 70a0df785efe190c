// The maker-note directory walker: bounds, value decoding, record dispatch, naming,
// exclusions and print texts of one TIFF-style directory.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/read_budget.hpp"
#include "metadata/exif.hpp"
#include "metadata/makernotes.hpp"
#include "metadata/makernotes_canon_af.hpp"
#include "metadata/makernotes_canon_color.hpp"
#include "metadata/makernotes_canon_custom.hpp"
#include "metadata/makernotes_canon_records.hpp"
#include "metadata/makernotes_canon_small.hpp"
#include "metadata/makernotes_nikon.hpp"
#include "metadata/makernotes_olympus.hpp"
#include "metadata/makernotes_pentax.hpp"
#include "metadata/makernotes_records.hpp"
#include "metadata/makernotes_ricoh.hpp"
#include "metadata/nikon_capture.hpp"
#include "tags/canon_sub.hpp"
#include "tags/makernotes.hpp"
#include "tags/sub_tables_generated.hpp"

namespace metaweft::metadata::makernotes {
namespace {

using Span = std::span<const std::uint8_t>;
using M = Manufacturer;
using tags::makernotes::read_u16;
using tags::makernotes::read_u32;

// A directory claiming more than 500 entries is skipped whole, with no warning.
constexpr std::uint64_t kMaxEntries = 500;
// Entries whose element count exceeds this are skipped individually.
constexpr std::uint32_t kMaxCount = 100000;
// The Canon array decoders read no position past 51.
constexpr std::uint32_t kCanonArrayPositions = 64;

// Element sizes indexed by TIFF type 1..13, e.g. type 5 (rational) is 8 bytes. Type 0 and types
// above 13 give 0.
std::uint64_t unit_size(std::uint16_t type) {
  static constexpr std::uint8_t kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
  return type < std::size(kSizes) ? kSizes[type] : 0;
}

// Four uppercase hex digits, e.g. 0x0E10 becomes "0E10".
std::string hex4(std::uint16_t id) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", id);
  return buf;
}

// Only unsigned 8-, 16- and 32-bit scalars give a number; signed values, lists and rationals give
// nothing.
std::optional<std::uint64_t> as_unsigned(const Value& v) {
  if (auto* x = v.get_if<Value::U8>()) return *x;
  if (auto* x = v.get_if<Value::U16>()) return *x;
  if (auto* x = v.get_if<Value::U32>()) return *x;
  return std::nullopt;
}

// Takes at most kCanonArrayPositions signed 16-bit values, whatever the entry's count, in the
// note's byte order.
std::vector<std::int16_t> i16_list(Span bytes, std::uint32_t count, bool be) {
  const std::uint32_t n = std::min(count, kCanonArrayPositions);
  std::vector<std::int16_t> out(n);
  for (std::uint32_t i = 0; i < n; ++i)
    out[i] = static_cast<std::int16_t>(read_u16(bytes, std::uint64_t(i) * 2, be));
  return out;
}

// One directory entry after its value is located: bytes is either the inline field or the
// out-of-line data.
struct Entry {
  std::uint16_t tag;
  std::uint16_t type;
  std::uint32_t count;
  Span bytes;
};

// The generated dispatch's tags are discarded; its last context field is a little-endian flag,
// hence !be.
std::vector<Tag> canon_camera_info(const Entry& e, bool be, std::string_view model) {
  const tags::sub_tables_generated::SubTableContext ctx{model, e.bytes, e.count, !be};
  // Only whether a layout is known for the model matters here.
  const bool layout_found = !tags::sub_tables_generated::dispatch_canon_camera_info(ctx).empty();
  std::vector<Tag> out = decode_canon_camera_info_common(e.bytes, e.count, be);
  auto fields = decode_canon_camera_info_fields(e.bytes, e.count, be, model, layout_found);
  for (auto& t : fields) out.push_back(std::move(t));
  return out;
}

// A non-empty result means the entry was decoded as a record, and the walker emits these tags
// instead of the entry. Tag 0x0E00 is checked before the vendor, so a PrintIM block is recognised
// in every vendor's note.
std::vector<Tag> dispatch_record(M vendor, const Entry& e, bool be, std::string_view model,
                                 Span data) {
  namespace stg = tags::sub_tables_generated;
  namespace cs = tags::canon_sub;
  const Span b = e.bytes;
  if (e.tag == 0x0E00) {
    if (b.size() > 11 && has_bytes_at(b, 0, "PrintIM")) return decode_printim(b);
    return {};
  }
  const stg::SubTableContext ctx{model, b, e.count, !be};
  switch (vendor) {
    case M::Canon:
      switch (e.tag) {
        case 0x0001: return cs::decode_camera_settings(i16_list(b, e.count, be));
        case 0x0002: return cs::decode_focal_length(i16_list(b, e.count, be), model);
        case 0x0004: return cs::decode_shot_info(i16_list(b, e.count, be), model);
        case 0x000D: return canon_camera_info(e, be, model);
        case 0x000F: return decode_canon_custom_functions(b, be, model);
        case 0x0012: return decode_canon_afinfo(b, e.count, be);
        case 0x0026: return decode_canon_afinfo2(b, e.count, be);
        case 0x0035: return decode_canon_time_info(b, be);
        case 0x0093: case 0x0098: case 0x009A: case 0x00A0: case 0x00AA: case 0x00E0:
        case 0x4013: case 0x4015:
          return decode_canon_record(e.tag, b, e.count, be, model);
        case 0x0099: return decode_canon_custom_functions2(b, be, model);
        case 0x00A9: return decode_canon_color_balance(b, e.count, be);
        case 0x4001: return decode_canon_color_data(b, e.count, be);
        case 0x4016: return decode_canon_vignetting_corr2(b, be);
        case 0x4018: return decode_canon_lighting_opt(b, be);
        case 0x4020: return decode_canon_ambience(b, be);
        case 0x4024: return decode_canon_filter_info(b, be);
        case 0x4025: return decode_canon_hdr_info(b, be);
        default: return {};
      }
    case M::Nikon:
      switch (e.tag) {
        case 0x0011: case 0x0088: case 0x0097: case 0x00A8:
          return decode_nikon_record(e.tag, b, be, data);
        case 0x0091: return stg::dispatch_nikon_shot_info(ctx);
        case 0x0098: return stg::dispatch_nikon_lens_data(ctx);
        case 0x00B7: return stg::dispatch_nikon_af_info2(ctx);
        default: return {};
      }
    case M::Sony:
      switch (e.tag) {
        case 0x0114: return stg::dispatch_sony_camera_settings(ctx);
        case 0x2010: return stg::dispatch_sony_tag2010(ctx);
        case 0x9400: return stg::dispatch_sony_tag9400(ctx);
        default: return {};
      }
    case M::Pentax:
      switch (e.tag) {
        case 0x003F: return decode_pentax_lens_rec(b);
        case 0x005C: return decode_pentax_sr_info(b);
        case 0x0205: return decode_pentax_camera_settings(b, be, model);
        case 0x0206: return decode_pentax_ae_info(b);
        case 0x0207: return decode_pentax_lens_info(b);
        // FlashInfo is decoded only when exactly 27 bytes long; any other length returns empty and
        // the entry continues as an ordinary tag.
        case 0x0208: return b.size() == 27 ? decode_pentax_flash_info(b) : std::vector<Tag>{};
        case 0x0215: return decode_pentax_camera_info(b, be);
        case 0x0216: return decode_pentax_battery_info(b);
        case 0x021F: return decode_pentax_af_info(b, be);
        case 0x0222: return decode_pentax_color_info(b);
        default: return {};
      }
    case M::Olympus:
    case M::OlympusNew:
      if (e.tag == 0x0208) return decode_olympus_text_info(b);
      return {};
    case M::Panasonic:
      if (e.tag == 0x004E) return decode_panasonic_record(b, be);
      return {};
    case M::Ricoh:
      if (e.tag == 0x1001) return decode_ricoh_image_info(b, be);
      // The Ricoh sub-directory also gets the walker's whole block, so it can resolve offsets that
      // point outside the value.
      if (e.tag == 0x2001) return decode_ricoh_subdir(b, data);
      return {};
    case M::Minolta:
      switch (e.tag) {
        case 0x0001: case 0x0003: case 0x0018: case 0x0089:
          return decode_minolta_record(e.tag, b, be, model);
        default: return {};
      }
    case M::Apple:
      if (e.tag == 0x0003) return decode_apple_run_time(b);
      return {};
    default: return {};
  }
}

// Olympus sub-directories 0x2010..0x2050, as pointers or as embedded directories.
std::vector<Tag> olympus_subdir(const Entry& e, Span field, bool be, Span data) {
  // Only tags 0x2010..0x2050 can be sub-directories.
  if (e.tag < 0x2010 || e.tag > 0x2050) return {};
  // A single LONG or IFD value is an offset into data. Zero means no sub-directory, and off + 2 <
  // size requires the entry-count word to fit.
  if ((e.type == 4 || e.type == 13) && e.count == 1) {
    const std::uint64_t off = read_u32(e.bytes, 0, be);
    if (off != 0 && off + 2 < data.size()) return read_olympus_subdir(data, off, be, e.tag);
    return {};
  }
  // For an undefined block longer than 12 bytes, the 4-byte field holds the block's offset, and
  // the sub-directory is read from there in data.
  if (e.type == 7 && e.bytes.size() > 12)
    return read_olympus_subdir(data, read_u32(field, 0, be), be, e.tag);
  return {};
}

// Runs only for entries that no special conversion, record or sub-directory consumed. It drops
// entries whose decoders produced nothing and names that should not show as plain tags. Canon
// 0x0028 is dropped only when all its bytes are zero, and GE keeps only three names.
bool excluded(M vendor, const Entry& e, std::string_view name) {
  const std::uint16_t t = e.tag;
  switch (vendor) {
    case M::Canon:
      switch (t) {
        case 0x0000: case 0x0001: case 0x0002: case 0x0003: case 0x0004: case 0x000D:
        case 0x000F: case 0x0012: case 0x0026: case 0x0035: case 0x0093: case 0x0098:
        case 0x0099: case 0x009A: case 0x00A0: case 0x00A9: case 0x00AA: case 0x00E0:
        case 0x4001: case 0x4002: case 0x4003: case 0x4005: case 0x4013: case 0x4015:
        case 0x4016: case 0x4018: case 0x4020: case 0x4024: case 0x4025: case 0x0019:
          return true;
        case 0x0028:
          return std::all_of(e.bytes.begin(), e.bytes.end(), [](std::uint8_t b) { return b == 0; });
        // Any other Canon tag is dropped only by these two names.
        default: return name == "FlashOutput" || name == "ColorDataVersion";
      }
    case M::Nikon:
      switch (t) {
        case 0x0011: case 0x0088: case 0x0091: case 0x0097: case 0x0098: case 0x00A8:
        case 0x00B7: case 0x0E22:
          return true;
        default: return name == "IntervalOffset";
      }
    case M::Sony: return t == 0x2000;
    case M::Pentax:
      switch (t) {
        case 0x005C: case 0x0205: case 0x0206: case 0x0207: case 0x0208: case 0x0215:
        case 0x0216: case 0x021F: case 0x0222:
          return true;
        default: return false;
      }
    case M::Minolta: return t == 0x0001 || t == 0x0003;
    case M::Apple: return t == 0x0003;
    // Ricoh 0x1004 survives only as type 3 (SHORT).
    case M::Ricoh: return t == 0x1004 && e.type != 3;
    case M::Panasonic:
      return name == "LensType" || name == "FlashFired" || name == "FaceDetInfo" ||
             name == "AccessoryType" || name == "BracketSettings" ||
             name == "LensSerialNumber" || name == "LensFirmwareVersion" ||
             name == "LongExposureNoiseReduction";
    case M::Ge: return name != "GEModel" && name != "GEMake" && name != "Macro";
    default: return false;
  }
}

// Lowercase hex pairs separated by spaces, e.g. {0x0A, 0xFF} gives "0a ff".
std::string hex_bytes(const Bytes& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 15];
  }
  return out;
}

// Scans the whole output list, including tags added before this directory, so a single Warning
// covers all suspicious offsets.
bool has_warning(const std::vector<Tag>& tags) {
  return std::any_of(tags.begin(), tags.end(), [](const Tag& t) { return t.name == "Warning"; });
}

void append(std::vector<Tag>& tags, std::vector<Tag>&& more) {
  for (auto& t : more) tags.push_back(std::move(t));
}

}  // namespace

// Returns false when the read budget refuses the value. Single-element numbers and bytes are never
// charged, and text always is. Types 3, 4, 8, 9 and 13 are charged per value, while bytes and
// rationals are charged by byte size.
bool charge_mn_value(std::uint16_t type, std::uint32_t count, std::uint64_t size) {
  switch (type) {
    case 3: case 4: case 8: case 9: case 13:
      return count == 1 || read_budget::charge_values(count);
    case 1: case 7:
      return count == 1 || read_budget::charge(size);
    case 5: case 10:
      return count == 1 || read_budget::charge(size);
    case 2:
      return read_budget::charge_text(size);
    default:  // signed bytes and floats: copies of the bytes
      return read_budget::charge(size);
  }
}

// Byte and undefined values with count 1 become one u8. Text loses trailing NULs. 16- and 32-bit
// values with count above 1 become lists, and only a single rational is decoded. Multi-rational,
// signed-byte and floating types are kept as raw undefined bytes.
Value decode_mn_value(Span bytes, std::uint16_t type, std::uint32_t count, bool be) {
  const auto undefined = [&] { return Value::undefined(Bytes(bytes.begin(), bytes.end())); };
  switch (type) {
    case 1:
    case 7:
      if (count == 1 && !bytes.empty()) return Value::u8(bytes[0]);
      return undefined();
    case 2: {
      std::string s = encoding::decode_utf8_or_latin1(bytes);
      while (!s.empty() && s.back() == '\0') s.pop_back();
      return Value::string(std::move(s));
    }
    case 3:
    case 8: {
      if (count == 1) {
        const std::uint16_t x = read_u16(bytes, 0, be);
        return type == 3 ? Value::u16(x) : Value::i16(static_cast<std::int16_t>(x));
      }
      Value::List l;
      // The reservation is capped at what the bytes could hold, plus one, so a large count alone
      // does not reserve a large list.
      l.reserve(std::min<std::uint64_t>(count, bytes.size() / 2 + 1));
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint16_t x = read_u16(bytes, std::uint64_t(i) * 2, be);
        l.push_back(type == 3 ? Value::u16(x) : Value::i16(static_cast<std::int16_t>(x)));
      }
      return Value::list(std::move(l));
    }
    case 4:
    case 9:
    case 13: {
      if (count == 1) {
        const std::uint32_t x = read_u32(bytes, 0, be);
        return type == 9 ? Value::i32(static_cast<std::int32_t>(x)) : Value::u32(x);
      }
      Value::List l;
      l.reserve(std::min<std::uint64_t>(count, bytes.size() / 4 + 1));
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t x = read_u32(bytes, std::uint64_t(i) * 4, be);
        l.push_back(type == 9 ? Value::i32(static_cast<std::int32_t>(x)) : Value::u32(x));
      }
      return Value::list(std::move(l));
    }
    case 5:
    case 10:
      // A rational needs all 8 bytes; a zero denominator is passed through unchanged.
      if (count == 1 && bytes.size() >= 8) {
        const std::uint32_t num = read_u32(bytes, 0, be);
        const std::uint32_t den = read_u32(bytes, 4, be);
        if (type == 5) return Value::urational(num, den);
        return Value::irational(static_cast<std::int32_t>(num), static_cast<std::int32_t>(den));
      }
      return undefined();
    default: return undefined();
  }
}

// Offsets of out-of-line values are relative to base within data, while ifd_offset itself is
// absolute in data.
void read_makernote_ifd_with_base(Span data, std::uint64_t ifd_offset, bool be, M vendor,
                                  std::vector<Tag>& tags, std::string_view model,
                                  std::uint64_t base) {
  // The 16-bit entry count must fit in data, or nothing is read.
  if (!in_range(data.size(), ifd_offset, 2)) return;
  const std::uint64_t count = read_u16(data, ifd_offset, be);
  if (count == 0 || count > kMaxEntries) return;

  // 0 drops unknown tags, 1 shows them under a generic Tag0x name, and 2 or more also prints their
  // binary values as hex.
  const std::uint8_t show_unknown = exif::SHOW_UNKNOWN;
  const std::string group_name(manufacturer_group_name(vendor));
  // Pentax preview facts are gathered during the walk from 0x0003 (the length) and 0x0004 (the
  // start), and PreviewImage is emitted after the loop.
  std::optional<std::uint64_t> pentax_preview_length;
  bool pentax_preview_start = false;

  for (std::uint64_t i = 0; i < count; ++i) {
    // The walk stops at the first entry that would run past the end of data; earlier entries are
    // kept.
    const std::uint64_t at = ifd_offset + 2 + 12 * i;
    if (!in_range(data.size(), at, 12)) break;
    Entry e{read_u16(data, at, be), read_u16(data, at + 2, be), read_u32(data, at + 4, be), {}};
    const Span field = data.subspan(static_cast<std::size_t>(at + 8), 4);
    // Entries with a type outside 1..13 or an oversized count are skipped without a warning.
    if (e.type < 1 || e.type > 13 || e.count > kMaxCount) continue;

    const std::uint64_t size = unit_size(e.type) * e.count;
    bool readable = true;
    // Values of up to 4 bytes sit inline in the field. For example, two SHORTs (4 bytes) are
    // inline, while three SHORTs (6 bytes) are read at base + offset.
    if (size < 5) {
      e.bytes = field.first(static_cast<std::size_t>(size));
    } else {
      const std::uint64_t off = read_u32(field, 0, be);
      // The first test keeps base + off from wrapping around before the range check.
      const bool fits = base <= UINT64_MAX - off && in_range(data.size(), base + off, size);
      readable = fits;
      if (fits) e.bytes = data.subspan(static_cast<std::size_t>(base + off), static_cast<std::size_t>(size));
    }
    // A value the copy bounds refuse is left out; the read's Warning says so, not this one.
    if (readable && !charge_mn_value(e.type, e.count, size)) continue;
    // Only the first unreadable entry adds a warning, and none is added if any Warning is already
    // in the list.
    if (!readable) {
      if (!has_warning(tags))
        tags.push_back(mn_warning("[minor] Suspicious MakerNotes offset for tag 0x" + hex4(e.tag)));
      continue;
    }

    Value value = decode_mn_value(e.bytes, e.type, e.count, be);

    // The attempts run in order: Pentax special conversion, record dispatch, Olympus
    // sub-directory, then name lookup. The first that yields tags wins, and the entry itself is
    // not emitted.
    if (vendor == M::Pentax) {
      if (auto special = pentax_special_tag_conv(e.tag, e.type, e.count, e.bytes, be)) {
        append(tags, std::move(*special));
        continue;
      }
    }
    if (auto record = dispatch_record(vendor, e, be, model, data); !record.empty()) {
      append(tags, std::move(record));
      continue;
    }
    if (vendor == M::Olympus || vendor == M::OlympusNew) {
      if (auto sub = olympus_subdir(e, field, be, data); !sub.empty()) {
        append(tags, std::move(sub));
        continue;
      }
    }

    auto [name, description] = tags::makernotes::lookup(vendor, e.tag);
    // Any looked-up name containing "Unknown" counts as unknown.
    if (name.find("Unknown") != std::string::npos) {
      if (show_unknown == 0) continue;
      name = "Tag0x" + hex4(e.tag);
      description = name;
    }

    // Nikon 0x0E10 is always consumed, even when too short to decode. 0x0E0E under 7 bytes falls
    // through to the generic path.
    if (vendor == M::Nikon) {
      if (e.tag == 0x0E10) {
        if (e.bytes.size() >= 4) append(tags, decode_nikon_scan_ifd(data, e.bytes, be));
        continue;
      }
      if (e.tag == 0x0E0E && e.bytes.size() >= 7) {
        append(tags, decode_nikon_capture_offsets(e.bytes, be));
        continue;
      }
      if (e.tag == 0x0E01) {
        append(tags, nikon_capture::decode_nikon_capture(e.bytes));
        continue;
      }
    }

    if (excluded(vendor, e, name)) continue;

    std::string print;
    // Pentax 0x0050 is dropped when zero or not an unsigned scalar; otherwise it prints as 53190
    // minus the value, e.g. 53000 gives 190.
    if (vendor == M::Pentax && e.tag == 0x0050) {
      const auto v = as_unsigned(value);
      if (!v || *v == 0) continue;
      print = std::to_string(53190 - static_cast<std::int64_t>(*v));
    } else if (vendor == M::Canon && e.tag == 0x0083) {
      print = value.to_display_string();
    } else if (name.starts_with("Tag0x")) {
      const Bytes* raw = nullptr;
      if (auto* b = value.get_if<Value::Binary>()) raw = &b->bytes;
      if (auto* u = value.get_if<Value::Undefined>()) raw = &u->bytes;
      // Hex is used only for binary or undefined values, and only when show_unknown is 2 or more.
      print = show_unknown >= 2 && raw ? hex_bytes(*raw) : value.to_display_string();
    } else {
      print = tags::makernotes::mn_print_value(vendor, e.tag, name, value);
    }

    // Only unsigned scalar values count; a preview length of 0 later prevents the PreviewImage
    // tag.
    if (vendor == M::Pentax) {
      if (e.tag == 0x0003) {
        if (auto v = as_unsigned(value)) pentax_preview_length = *v;
      } else if (e.tag == 0x0004 && as_unsigned(value)) {
        pentax_preview_start = true;
      }
    }

    Tag t;
    t.name = std::move(name);
    t.description = std::move(description);
    // Every plain entry uses family2 "Camera" under the vendor's group name.
    t.group = TagGroup{"MakerNotes", group_name, "Camera"};
    t.print_value = std::move(print);
    t.id = TagId::numeric(e.tag);
    t.raw_value = std::move(value);
    tags.push_back(std::move(t));
  }

  // Emitted only when both Pentax preview tags were seen and the length is non-zero. The raw value
  // is empty, and the size appears only in the text.
  if (vendor == M::Pentax && pentax_preview_length && pentax_preview_start &&
      *pentax_preview_length != 0) {
    Tag t;
    t.name = "PreviewImage";
    t.description = "Preview Image";
    t.group = TagGroup{"MakerNotes", "Pentax", "Image"};
    t.id = TagId::text("PreviewImage");
    t.raw_value = Value::binary({});
    t.print_value = "(Binary data " + std::to_string(*pentax_preview_length) +
                    " bytes, use -b option to extract)";
    tags.push_back(std::move(t));
  }
  // The Olympus post-walk runs once, after every entry, over the whole output list.
  if (vendor == M::Olympus || vendor == M::OlympusNew) olympus_post_walk(data, be, tags);
}

}  // namespace metaweft::metadata::makernotes
