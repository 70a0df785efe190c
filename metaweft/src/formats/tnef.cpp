/*
 * Turns a TNEF stream into tags in the File group. read_tnef checks the signature and walks the
 * attribute records in order. For a fixed set of attribute ids it emits text, date, priority,
 * code-page or version tags directly. It hands the message-property attribute to mapi_properties,
 * which walks that attribute's property list and converts each value with convert. mapi_properties
 * names only properties found in kMapiNames, plus one matched named-property key. Every tag goes
 * through a misc::ChargedTags wrapper, and both loops stop as soon as it reports full.
 */
#include "formats/tnef.hpp"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"
#include "formats/ole_values.hpp"

namespace metaweft::formats::tnef {

// Scans for the first zero byte so that terminators and padding are dropped; with no zero byte the
// whole span is used. The result is decoded as UTF-8, falling back to Latin-1, and then trimmed.
std::string read_str(ByteSpan bytes) {
  std::size_t n = 0;
  while (n < bytes.size() && bytes[n] != 0) ++n;
  return std::string(encoding::trim_whitespace(encoding::decode_utf8_or_latin1(bytes.first(n))));
}

std::string read_utf16le(ByteSpan bytes) {
  std::size_t n = 0;
  while (n + 1 < bytes.size() && (bytes[n] | bytes[n + 1]) != 0) n += 2;
  return encoding::decode_utf16le(bytes.first(n));
}

namespace {

// Every tag this file emits shares this group.
const TagGroup kGroup{"File", "File", "Other"};

Tag mk_print(const char* name, Value v, std::string print) {
  return misc::make_tag(kGroup, name, name, std::move(v), std::move(print));
}

// mk uses the value's own display string as the print text; mk_print lets the caller supply a
// different one.
Tag mk(const char* name, Value v) {
  std::string print = v.to_display_string();
  return mk_print(name, std::move(v), std::move(print));
}

std::optional<std::string> parse_tnef_date(ByteSpan d) {
  // Reads six little-endian 16-bit fields as year, month, day, hour, minute and second. Fewer than
  // 12 bytes yields no date at all rather than a partial one, and that size check is what backs
  // the dereferences below.
  if (d.size() < 12) return std::nullopt;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04u:%02u:%02u %02u:%02u:%02u", *get_u16le(d, 0), *get_u16le(d, 2),
                *get_u16le(d, 4), *get_u16le(d, 6), *get_u16le(d, 8), *get_u16le(d, 10));
  return buf;
}

std::string format_bool(const std::string& text) {
  const std::string_view t = encoding::trim_whitespace(text);
  // Boolean property text counts as true when it is "1" or "-1". Any other text passes through
  // unchanged and untrimmed.
  if (t == "1" || t == "-1") return "True";
  if (t == "0") return "False";
  return text;
}

const char* code_page_name(std::uint32_t cp) {
  switch (cp) {
    case 437: return "DOS US";
    case 850: return "DOS Latin 1";
    case 1250: return "Windows Latin 2 (Central European)";
    case 1251: return "Windows Cyrillic";
    case 1252: return "Windows Latin 1 (Western European)";
    case 1253: return "Windows Greek";
    case 1254: return "Windows Latin 5 (Turkish)";
    case 1255: return "Windows Hebrew";
    case 1256: return "Windows Arabic";
    case 1257: return "Windows Baltic";
    case 1258: return "Windows Vietnamese";
    case 65001: return "Unicode (UTF-8)";
    // An unlisted code page gives nullptr, and the caller then prints the number itself.
    default: return nullptr;
  }
}

// boolean marks entries whose print text goes through format_bool; the stored value stays raw.
struct MapiName {
  std::uint16_t id;
  const char* name;
  bool boolean;
};

constexpr MapiName kMapiNames[] = {
    {0x0002, "AlternateRecipientAllowed", true},
    {0x0039, "ClientSubmitTime", false},
    {0x0040, "ReceivedByName", false},
    {0x0044, "ReceivedRepresentingName", false},
    {0x0070, "Subject", false},
    {0x0075, "ReceivedByAddressType", false},
    {0x0076, "ReceivedByEmailAddress", false},
    {0x0077, "ReceivedRepresentingAddressType", false},
    {0x0078, "ReceivedRepresentingEmailAddress", false},
    {0x007F, "CorrelationKey", false},
    {0x0C1A, "SenderName", false},
    {0x0E1D, "NormalizedSubject", false},
    {0x1007, "SyncBodyCount", false},
    {0x1008, "SyncBodyData", false},
    {0x1009, "MessageBodyRTF", false},
    {0x1035, "InternetMessageID", false},
    {0x10F4, "Hidden", true},
    {0x10F6, "ReadOnly", true},
    {0x3007, "CreateDate", false},
    {0x3008, "ModifyDate", false},
    {0x3FDE, "InternetCodePage", false},
    {0x3FF1, "LocalUserID", false},
    {0x3FF8, "CreatorName", false},
    {0x3FFA, "LastModifierName", false},
    {0x3FFD, "MessageCodePage", false},
    {0x4076, "SpamConfidenceLevel", false},
};

// Linear search over the table. Each id appears once, so the first match is the only one.
const MapiName* mapi_name(std::uint16_t id) {
  for (const auto& m : kMapiNames)
    if (m.id == id) return &m;
  return nullptr;
}

// Kept out of kMapiNames because it is chosen by a named-property key rather than by a numeric id.
// Lookups never read its id field.
constexpr MapiName kAppVersion{0, "AppVersion", false};

// Rounds up to a multiple of four: 0→0, 5→8, 8→8. Padded lengths like this keep pos in step across
// variable-length data.
std::uint64_t pad4(std::uint64_t n) { return (n + 3) & ~std::uint64_t{3}; }

// Eight lowercase hex digits with leading zeros; used to build named-property keys.
std::string hex8(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

// One value of a known type at pos: its text and the bytes it takes; nothing when it does not fit.
struct Converted {
  std::string text;
  std::uint64_t taken;
};
// type arrives with the multi-value bit already cleared. Fixed-size types check their full width
// before reading. Type 1 takes no bytes and yields empty text, so the caller has to stop on a
// zero-byte value.
std::optional<Converted> convert(std::uint16_t type, ByteSpan d, std::uint64_t pos) {
  auto fixed = [&](std::uint64_t n) { return in_range(d.size(), pos, n); };
  switch (type) {
    case 1: return Converted{"", 0};
    case 2:
      if (!fixed(4)) return std::nullopt;
      // Holds 16 bits but occupies four bytes; only the low two are read, and they are
      // sign-extended.
      return Converted{std::to_string(static_cast<std::int16_t>(*get_u16le(d, pos))), 4};
    case 3:
    case 10:
      if (!fixed(4)) return std::nullopt;
      return Converted{std::to_string(static_cast<std::int32_t>(*get_u32le(d, pos))), 4};
    case 4:
      if (!fixed(4)) return std::nullopt;
      return Converted{ole::float_text(ole::f32_le(d, pos)), 4};
    case 5:
      if (!fixed(8)) return std::nullopt;
      return Converted{ole::float_text(ole::f64_le(d, pos)), 8};
    case 6:
      if (!fixed(8)) return std::nullopt;
      // The signed 64-bit integer is divided by 10000, so a stored 12345 prints as 1.2345.
      return Converted{ole::float_text(static_cast<double>(static_cast<std::int64_t>(*get_u64(d, pos, Endian::Little))) / 10000.0), 8};
    case 7:
      if (!fixed(8)) return std::nullopt;
      return Converted{ole::days_since_1899_text(ole::f64_le(d, pos)).value_or(""), 8};
    case 11:
      if (!fixed(4)) return std::nullopt;
      // Only the first two of the four bytes decide the result.
      return Converted{(d[pos] | d[pos + 1]) != 0 ? "True" : "False", 4};
    case 20:
      if (!fixed(8)) return std::nullopt;
      return Converted{std::to_string(static_cast<std::int64_t>(*get_u64(d, pos, Endian::Little))), 8};
    case 30:
    case 31:
    case 258: {
      // A 32-bit byte length comes before the data. The value takes the length word plus the data
      // padded to four, so a length of 5 takes 4 + 8 = 12 bytes.
      const auto len = get_u32le(d, pos);
      if (!len || !in_range(d.size(), pos + 4, *len)) return std::nullopt;
      const ByteSpan s = d.subspan(pos + 4, *len);
      std::string text = type == 30   ? read_str(s)
                         : type == 31 ? read_utf16le(s)
                                      : "(Binary data " + std::to_string(*len) + " bytes, use -b option to extract)";
      return Converted{std::move(text), 4 + pad4(*len)};
    }
    case 64:
      if (!fixed(8)) return std::nullopt;
      return Converted{ole::filetime_text(*get_u64(d, pos, Endian::Little)).value_or(""), 8};
    case 72:
      if (!fixed(16)) return std::nullopt;
      return Converted{ole::class_id_text(d.subspan(pos, 16)), 16};
    default: return std::nullopt;
  }
}

// Lists the same types convert handles; a type listed here but refused there would stop that
// property's values without advancing pos.
bool known_type(std::uint16_t t) {
  switch (t) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 10: case 11: case 20: case 30: case 31:
    case 64: case 72: case 258:
      return true;
    default:
      return false;
  }
}

// Layout is a 32-bit property count, then for each property a 16-bit type and a 16-bit id. A
// truncated or unrecognised structure ends the whole walk, because every later offset depends on
// this one.
void mapi_properties(ByteSpan d, misc::ChargedTags& tags) {
  const auto count = get_u32le(d, 0);
  if (!count) return;
  std::uint64_t pos = 4;
  for (std::uint32_t i = 0; i < *count && in_range(d.size(), pos, 4) && !tags.full(); ++i) {
    const std::uint16_t type = *get_u16le(d, pos);
    const std::uint16_t id = *get_u16le(d, pos + 2);
    // Unlisted ids below 0x8000 are still walked so that pos stays in step, but they emit nothing.
    const MapiName* name = id < 0x8000 ? mapi_name(id) : nullptr;
    const std::uint64_t header = pos;
    pos += 4;
    if (id >= 0x8000) {
      // A named property needs 28 bytes from its header. The key starts with the first four bytes
      // after the header, and the kind word sits at +16 and the value word at +20 from pos.
      if (!in_range(d.size(), header, 28)) return;
      std::string text = hex8(*get_u32le(d, pos)) + "_";
      const std::uint32_t kind = *get_u32le(d, pos + 16);
      const std::uint32_t value = *get_u32le(d, pos + 20);
      pos = header + 28;
      // Kind 0 appends the number in hex. Kind 1 treats value as the byte length of a UTF-16LE
      // name, drops its last two bytes, and skips the name padded to four.
      if (kind == 0) {
        text += hex8(value);
      } else if (kind == 1) {
        if (!in_range(d.size(), pos, value)) return;
        if (value >= 2) text += read_utf16le(d.subspan(pos, value - 2));
        pos += pad4(value);
      } else {
        return;
      }
      // This key is the only named property that gets a name; other named properties are parsed
      // but not emitted.
      if (text == "00062008_00008554") name = &kAppVersion;
    }
    // Bit 0x1000 marks a multi-valued property. A 32-bit value count follows, and each value is
    // converted in turn.
    const bool multi = (type & 0x1000) != 0;
    const std::uint16_t base = type & 0xEFFF;
    std::uint32_t values = 1;
    if (multi) {
      const auto n = get_u32le(d, pos);
      if (!n) return;
      values = *n;
      pos += 4;
    } else if (base == 30 || base == 31 || base == 258) {
      pos += 4;
    }
    if (!known_type(base)) {
      // Unknown types are stepped over: skip one word if single-valued, then read a length and
      // jump past the padded data.
      if (!multi) pos += 4;
      const auto len = get_u32le(d, pos);
      // A skip that cannot pass the length word would only reread the same bytes.
      if (!len || *len > 1048576) return;
      pos += 4;
      if (in_range(d.size(), pos, *len)) pos += pad4(*len);
      continue;
    }
    for (std::uint32_t v = 0; v < values; ++v) {
      auto c = convert(base, d, pos);
      // A value that does not fit ends this property's values.
      if (!c) break;
      if (name) {
        std::string print = name->boolean ? format_bool(c->text) : c->text;
        // The raw text is stored as the value; only the print text goes through format_bool.
        tags.add(mk_print(name->name, Value::string(c->text), std::move(print)));
        if (tags.full()) return;
      }
      pos += c->taken;
      // A value of no bytes would repeat forever (a null property "holding" 2^32 values).
      if (c->taken == 0) break;
    }
  }
}

}  // namespace

Result<std::vector<Tag>> read_tnef(ByteSpan data) {
  // Requires more than 20 bytes and the four-byte signature at offset 0.
  if (data.size() <= 20 || !has_bytes_at(data, 0, std::string_view("\x78\x9F\x3E\x22", 4)))
    return Error::invalid_data("not a TNEF file");
  std::vector<Tag> list;
  // A value can be four bytes while its tag is far larger: every tag is charged.
  misc::ChargedTags tags(list);
  // Records start after the signature and a two-byte field that is not read.
  std::uint64_t pos = 6;
  // Each record is a byte that is not read, a 32-bit id at +1, a 32-bit length at +5 and the data
  // at +9. Two trailing bytes follow, so a record takes 11 + len bytes.
  while (in_range(data.size(), pos, 9) && !tags.full()) {
    const std::uint32_t id = *get_u32le(data, pos + 1);
    const std::uint32_t len = *get_u32le(data, pos + 5);
    if (!in_range(data.size(), pos + 9, len)) break;
    const ByteSpan d = data.subspan(pos + 9, len);
    // The high half of id is the attribute type and the low half is the tag; a branch matches only
    // when both agree.
    const std::uint16_t type = id >> 16, tag = id & 0xFFFF;
    auto text_tag = [&](const char* name) {
      std::string s = read_str(d);
      // Empty text emits no tag.
      if (!s.empty()) tags.add(mk(name, Value::string(std::move(s))));
    };
    auto date_tag = [&](const char* name) {
      if (auto s = parse_tnef_date(d)) tags.add(mk(name, Value::string(std::move(*s))));
    };
    if (type == 0x0001 && tag == 0x8004) {
      text_tag("Subject");
    } else if (type == 0x0001 && tag == 0x8009) {
      text_tag("MessageID");
    } else if (type == 0x0003 && tag == 0x8005) {
      date_tag("SentDate");
    } else if (type == 0x0003 && tag == 0x8006) {
      date_tag("ReceivedDate");
    } else if (type == 0x0003 && tag == 0x8020) {
      date_tag("MessageModifyDate");
    } else if (type == 0x0004 && tag == 0x800D) {
      if (const auto p = get_u16le(d, 0)) {
        // Values outside 0–2 still emit a tag, printed as "Unknown".
        const char* print = *p == 0 ? "Low" : *p == 1 ? "Normal" : *p == 2 ? "High" : "Unknown";
        tags.add(mk_print("Priority", Value::u16(*p), print));
      }
    } else if (type == 0x0006 && tag == 0x9003) {
      mapi_properties(d, tags);
    } else if (type == 0x0006 && tag == 0x9007) {
      if (const auto cp = get_u32le(d, 0)) {
        const char* known = code_page_name(*cp);
        tags.add(mk_print("CodePage", Value::u32(*cp), known ? known : std::to_string(*cp)));
      }
    } else if (type == 0x0007 && tag == 0x8008) {
      text_tag("MessageClass");
    } else if (type == 0x0008 && tag == 0x9006 && d.size() >= 4) {
      tags.add(mk("TNEFVersion", Value::string(std::to_string(d[3]) + "." + std::to_string(d[2]) + "." +
                                                     std::to_string(d[1]) + "." + std::to_string(d[0]))));
    }
    // Widening before the add keeps pos + 11 + len from wrapping in 32 bits.
    pos += 11 + static_cast<std::uint64_t>(len);
  }
  return list;
}

}  // namespace metaweft::formats::tnef
