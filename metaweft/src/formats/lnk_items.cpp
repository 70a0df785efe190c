// Shell item ID lists: the items of a shortcut's target path (root folders, volumes, file
// entries and their extension blocks, URIs, devices, delegates, vendor data).

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "formats/lnk_internal.hpp"
#include "formats/ole_values.hpp"

namespace metaweft::formats::lnk {

namespace {

// Cap on the GUID records read from one MTP item.
constexpr unsigned kMaxMtpRecords = 8;

// The range includes 0x7F.
bool printable(std::uint8_t c) { return c >= 0x20 && c <= 0x7F; }

// A GUID at `at` with its name, when the 16 bytes fit.
void guid_tag(Block b, std::uint64_t at, const char* name, ChargedTags& tags) {
  if (auto g = sub_span(b, at, 16)) tags.add(mk_str(name, format_guid_with_name(*g)));
}

void filetime_tag(Block b, std::uint64_t at, const char* name, ChargedTags& tags) {
  if (auto ft = get_u64(b, at, Endian::Little))
    if (auto t = filetime64_to_datetime(*ft)) tags.add(mk_time(name, std::move(*t)));
}

void dos_date_tag(Block b, std::uint64_t at, const char* name, ChargedTags& tags) {
  const auto date = get_u16le(b, at), time = get_u16le(b, at + 2);
  if (!date || !time) return;
  // Date bits: year since 1980 in 9 to 15, month in 5 to 8, day in 0 to 4. Time bits: hours in 11
  // to 15, minutes in 5 to 10 and halved seconds in 0 to 4, so a field of 29 prints 58 seconds.
  // Day or month 0 leaves the tag out.
  const unsigned day = *date & 31, month = (*date >> 5) & 15;
  if ((*date == 0 && *time == 0) || day == 0 || month == 0) return;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04u:%02u:%02u %02u:%02u:%02u", (*date >> 9) + 1980u, month, day,
                unsigned(*time >> 11), unsigned((*time >> 5) & 63), unsigned((*time & 31) * 2));
  tags.add(mk_time(name, buf));
}

// The pieces of b between NUL bytes, each kept to the bytes in [0x20, top], those of at least
// `min_len` bytes.
std::vector<std::string> ascii_pieces(Block b, std::uint8_t top, std::size_t min_len) {
  std::vector<std::string> out;
  std::string cur;
  for (std::size_t i = 0; i <= b.size(); ++i) {
    if (i == b.size() || b[i] == 0) {
      if (cur.size() >= min_len) out.push_back(std::move(cur));
      cur.clear();
    } else if (b[i] >= 0x20 && b[i] <= top) {
      cur += char(b[i]);
    }
  }
  return out;
}

// Consecutive NUL-terminated UTF-16 strings of a region; an empty string moves 2 bytes on and
// the walk then needs `after_empty` bytes left to go on.
std::vector<std::string> utf16_strings(Block r, std::uint64_t after_empty) {
  std::vector<std::string> out;
  std::uint64_t p = 0;
  for (;;) {
    std::uint64_t units = 0;
    auto s = read_utf16le_string(r, p, &units);
    if (!s) break;
    if (!s->empty()) {
      out.push_back(std::move(*s));
      // A non-empty string moves p past its text and its 0 unit; at least one more unit must
      // remain.
      p += 2 * units + 2;
      if (!in_range(r.size(), p, 2)) break;
    } else {
      p += 2;
      if (!in_range(r.size(), p, after_empty)) break;
    }
  }
  return out;
}

void joined_tag(const char* name, const std::vector<std::string>& parts, ChargedTags& tags) {
  if (!parts.empty()) tags.add(mk_str(name, misc::join_comma(parts)));
}

// data[5..7] all 0xFF marks a Control Panel CPL item and a u32 of 0x49534647 at 4 a game folder;
// otherwise the 4 bytes at 6 choose MTP, property store or generic strings.
void item00(Block data, Block item, ChargedTags& tags) {
  const std::uint64_t dl = data.size();
  if (data[5] == 0xFF && data[6] == 0xFF && data[7] == 0xFF) {
    tags.add(mk_str("Item00SpecialType", hex_text("0x%08x (ControlPanelCPL)", *get_u32le(data, 4))));
    if (dl > 14) extract_item00_strings(item, dl, tags);
    return;
  }
  if (*get_u32le(data, 4) == 0x49534647) {
    tags.add(mk_str("Item00SpecialType", "0x49534647 (GameFolder)"));
    return;
  }
  if (dl < 10) return;
  static constexpr std::uint8_t kMtp[] = {0x05, 0x20, 0x31, 0x10}, kStore[] = {0xEE, 0xBB, 0xFE, 0x23};
  if (std::equal(kMtp, kMtp + 4, data.begin() + 6)) {
    process_mtp_type2(item, dl, tags);
  } else if (std::equal(kStore, kStore + 4, data.begin() + 6)) {
    if (dl >= 30) guid_tag(data, 14, "PropertyStoreGUID", tags);
  } else {
    tags.add(mk_str("Item00Type", hex_text("0x%08x", *get_u32le(data, 6))));
    if (dl <= 25) return;
    const std::uint64_t u = *get_u16le(data, 20), w = *get_u16le(data, 22);
    // u and w are UTF-16 unit counts of two strings starting at 24, and the data part must be
    // exactly 24 + 2(u + w) bytes: u = 5, w = 3 needs 40.
    if (u == 0 || dl != (u + w) * 2 + 24) return;
    if (auto s = read_utf16le_fixed(data, 24, 2 * u); s && !s->empty()) tags.add(mk_str("PropertyString1", *s));
    if (w != 0)
      if (auto s = read_utf16le_fixed(data, 24 + 2 * u, 2 * w); s && !s->empty())
        tags.add(mk_str("PropertyString2", *s));
  }
}

// item_tags calls this only with at least 14 bytes, so the date at 8 and the attributes at 12 are
// present; the short name starts at 14.
void file_entry(Block data, ChargedTags& tags) {
  dos_date_tag(data, 8, "TargetFileModifyDate", tags);
  const std::uint16_t attrs = *get_u16le(data, 12);
  std::string a = (attrs & 0x80) ? "Normal" : misc::bit_names(kItemFileAttributes, attrs);
  tags.add(mk_str("TargetFileAttributes", a.empty() ? "(none)" : a));
  if (data.size() < 17) return;
  // Printable bytes at 14 and 16 with 0 at 15, as in "A\0B", are taken as UTF-16.
  const bool wide = printable(data[14]) && printable(data[16]) && data[15] == 0;
  auto name = wide ? read_utf16le_string(data, 14) : read_cstring(data, 14);
  if (name && !name->empty()) tags.add(mk_str("TargetFileDOSName", std::move(*name)));
}

// Bit 0x80 of byte 3 selects UTF-16 text. A zero u16 at 4 means the URI stands alone at 8;
// otherwise a timestamp at 14 and three u32-counted strings from 42 come before the URI.
void uri_item(Block data, ChargedTags& tags) {
  const std::uint64_t dl = data.size();
  const bool unicode = data[3] & 0x80;
  auto text_at = [&](std::uint64_t at) { return unicode ? read_utf16le_string(data, at) : read_cstring(data, at); };
  if (*get_u16le(data, 4) == 0) {
    if (dl != 8)
      if (auto uri = text_at(8); uri && !uri->empty()) tags.add(mk_str("URI", std::move(*uri)));
    return;
  }
  if (dl >= 22) filetime_tag(data, 14, "TimeStamp", tags);
  static constexpr const char* kNames[] = {"FTPHost", "FTPUserName", "FTPPassword"};
  std::uint64_t p = 42;
  for (const char* name : kNames) {
    if (!in_range(dl, p, 4)) break;
    const std::uint32_t n = *get_u32le(data, p);
    const std::uint64_t at = p + 4;
    // p moves by the declared n even when the bytes do not fit, so the next in_range test ends the
    // loop.
    p = at + n;
    const auto raw = sub_span(data, at, n);
    if (n == 0 || !raw) continue;
    std::string s;
    if (unicode) {
      s = *read_utf16le_fixed(data, at, n);
    } else {
      s = encoding::decode_utf8_or_latin1(*raw);
      while (!s.empty() && s.back() == '\0') s.pop_back();
    }
    if (!s.empty()) tags.add(mk_str(name, std::move(s)));
  }
  if (p < dl)
    if (auto uri = text_at(p); uri && !uri->empty()) tags.add(mk_str("URI", std::move(*uri)));
}

// From byte 2, a printable byte followed by 0 starts a UTF-16 candidate, kept when its decoded
// text is over 2 bytes long; otherwise the scan moves one byte. When none is kept, ASCII pieces of
// 3 or more bytes are used.
void vendor_data(Block data, ChargedTags& tags) {
  const std::uint64_t dl = data.size();
  std::vector<std::string> found;
  if (dl >= 8) {
    for (std::uint64_t p = 2; p + 5 < dl;) {
      std::uint64_t units = 0;
      std::optional<std::string> s;
      if (printable(data[p]) && data[p + 1] == 0) s = read_utf16le_string(data, p, &units);
      if (s && s->size() > 2) {
        found.push_back(std::move(*s));
        p += 2 * units + 2;
      } else {
        ++p;
      }
    }
  }
  if (found.empty()) found = ascii_pieces(data.subspan(2), 0x7E, 3);
  joined_tag("VendorData", found, tags);
}

// The data part (D bytes) of one item of the given type.
void item_tags(std::uint8_t type, Block item, Block data, ChargedTags& tags) {
  const std::uint64_t dl = data.size();
  // Each type range requires its own minimum data length; a type with too short data, or one not
  // listed, gives no tag.
  if (type == 0x00 && dl >= 8) {
    item00(data, item, tags);
  } else if (type == 0x01 && dl >= 12) {
    const std::uint32_t c = *get_u32le(data, 8);
    auto name = misc::find_name(kControlPanelCategories, c);
    tags.add(mk_str("ControlPanelCategory", name ? std::string(*name) : std::to_string(c)));
  } else if ((type == 0x1E || type == 0x1F) && dl >= 5) {
    std::string s = hex_text("0x%02x", data[3]);
    if (auto name = misc::find_name(kSortIndexes, data[3])) s += " (" + std::string(*name) + ")";
    tags.add(mk_str("SortIndex", std::move(s)));
    if (dl >= 20) guid_tag(data, 4, "RootFolderGUID", tags);
  } else if (type >= 0x20 && type <= 0x2E && dl >= 20) {
    // The volume GUID is the last 16 bytes of the data part.
    guid_tag(data, dl - 16, "VolumeGUID", tags);
  } else if (type == 0x2F && dl >= 6) {
    // The drive string ("C:\") starts right after the type byte and the flags byte.
    if (auto v = read_cstring(item, 3); v && !v->empty()) tags.add(mk_str("VolumeName", std::move(*v)));
  } else if (type >= 0x30 && type <= 0x3F && dl >= 14) {
    file_entry(data, tags);
  } else if (type >= 0x40 && type <= 0x4F && dl >= 8) {
    joined_tag("NetworkLocation", ascii_pieces(data.subspan(6), 0x7F, 1), tags);
  } else if (type == 0x61 && dl >= 8) {
    uri_item(data, tags);
  } else if ((type == 0x70 || type == 0x71) && dl >= 30 && item.size() >= 32) {
    // Within the data part: bytes past it belong to the extension blocks, not to the GUID.
    guid_tag(data, 16, "ControlPanelShellItem", tags);
  } else if (type == 0x74 && dl >= 6) {
    // n is the length of the inner data from 6; the class GUID follows at n+6 and the folder GUID
    // at n+22: n = 10 needs 32 bytes for the first and 48 for both.
    const std::uint64_t n = *get_u16le(data, 4);
    if (n + 22 <= dl) guid_tag(data, n + 6, "DelegateClassGUID", tags);
    if (n + 38 <= dl) guid_tag(data, n + 22, "DelegateFolderGUID", tags);
  } else if (type == 0xFF && dl >= 4) {
    vendor_data(data, tags);
  }
}

// b is the whole block: size at 0, version at 2, signature at 4, creation date at 8, access date
// at 12 and OS code at 16.
void beef0004(Block b, ChargedTags& tags) {
  const std::uint64_t size = b.size();
  dos_date_tag(b, 8, "TargetFileCreateDate", tags);
  if (size >= 16) dos_date_tag(b, 12, "TargetFileAccessDate", tags);
  if (size >= 18) {
    const std::uint16_t os = *get_u16le(b, 16);
    auto name = misc::find_name(kExtensionOsNames, os);
    tags.add(mk_str("OperatingSystem", name ? std::string(*name) : hex_text("0x%04x", os)));
  }
  // Later versions put more fields before the long name.
  const std::uint16_t v = *get_u16le(b, 2);
  // The long name offset a is 0 up to version 2, 2 for versions 3 to 6, 20 for 7, 24 for 8 and 28
  // from 9.
  const std::uint64_t a = (v <= 2 ? 0 : v <= 6 ? 2 : 20) + (v == 8 ? 4 : v >= 9 ? 8 : 0);
  if (a + 22 >= size) return;
  const std::uint64_t n = size - a - 20;
  if (n < 2) return;
  // The name region starts at a + 18 and stops 2 bytes before the block end: version 9 with size
  // 80 gives 32 bytes from 46.
  joined_tag("TargetFileName", utf16_strings(b.subspan(a + 18, n), 4), tags);
}

// The signature comes from the walk: a block of 4 to 7 bytes ends before it.
void extension_block(Block b, std::uint32_t signature, ChargedTags& tags) {
  const std::uint64_t size = b.size();
  switch (signature) {
    case 0xBEEF0003:
      if (size >= 24) guid_tag(b, 8, "UnknownGUID", tags);
      break;
    case 0xBEEF0004:
      if (size >= 12) beef0004(b, tags);
      break;
    case 0xBEEF0014: {
      if (size < 56) break;
      // Each record is a u32 id, a u32 byte length and that many bytes of UTF-16 text; the id
      // indexes kUriPropertyNames, and ids past its end become UnknownURI.
      const std::uint32_t count = *get_u32le(b, 52);
      std::uint64_t p = 56;
      for (std::uint32_t i = 0; i < count && in_range(size, p, 8); ++i) {
        const std::uint32_t id = *get_u32le(b, p), n = *get_u32le(b, p + 4);
        p += 8;
        if (n == 0) continue;
        auto text = read_utf16le_fixed(b, p, n);
        if (!text) break;
        p += n;
        const std::string_view name = id < kUriPropertyNames.size() ? kUriPropertyNames[id] : "UnknownURI";
        if (!text->empty()) tags.add(mk_str(std::string(name), std::move(*text)));
      }
      break;
    }
    case 0xBEEF0025:
      if (size >= 20) filetime_tag(b, 12, "FileTime1", tags);
      if (size >= 28) filetime_tag(b, 20, "FileTime2", tags);
      break;
    case 0xBEEF0026: {
      const std::uint8_t kind = size > 8 ? b[8] : 0;
      // Only the kind bytes 0x10, 0x11, 0x12, 0x31 and 0x34 at 8 lead to the three FILETIMEs.
      if (size < 20 || !(kind == 0x10 || kind == 0x11 || kind == 0x12 || kind == 0x31 || kind == 0x34)) break;
      filetime_tag(b, 12, "CreateDate", tags);
      if (size >= 28) filetime_tag(b, 20, "ModifyDate", tags);
      if (size >= 36) filetime_tag(b, 28, "LastAccessDate", tags);
      break;
    }
    default:
      break;
  }
}

// Where an item's extension blocks begin (its data part ends there), or nothing.
std::optional<std::uint64_t> extension_offset(Block item) {
  const std::uint64_t l = item.size();
  if (l < 13) return std::nullopt;
  const std::uint64_t x = *get_u16le(item, l - 2);
  if (x < 5 || x > l - 8 || item[x + 5] != 0x00 || item[x + 6] != 0xEF || item[x + 7] != 0xBE) return std::nullopt;
  return x;
}

void extension_blocks(Block item, std::uint64_t q, ChargedTags& tags) {
  const std::uint64_t l = item.size();
  while (in_range(l, q, 8) && !tags.full()) {
    const std::uint16_t size = *get_u16le(item, q);
    const std::uint32_t signature = *get_u32le(item, q + 4);
    // Each block is a u16 size that counts itself and a u32 signature at 4 whose top half must be
    // 0xBEEF.
    if (size < 4 || !in_range(l, q, size) || (signature >> 16) != 0xBEEF) return;
    extension_block(item.subspan(static_cast<std::size_t>(q), size), signature, tags);
    // Odd sizes skip a pad byte: size 25 moves q by 26.
    q += size + (size & 1u);
  }
}

}  // namespace

// Each item starts with a u16 size that counts itself. A size under 4, such as the 0 terminator,
// ends the list, and an item running past the end is clipped to the bytes left.
void process_item_id(Block list, ChargedTags& tags) {
  std::uint64_t pos = 0;
  while (in_range(list.size(), pos, 2) && !tags.full()) {
    const std::uint16_t size = *get_u16le(list, pos);
    if (size < 4) return;
    const Block item = list.subspan(static_cast<std::size_t>(pos),
                                    static_cast<std::size_t>(std::min<std::uint64_t>(size, list.size() - pos)));
    if (item.size() < 3) return;
    const auto x = extension_offset(item);
    // The type is byte 2, and the data part runs up to the extension blocks, or over the whole
    // item when there are none.
    item_tags(item[2], item, item.first(static_cast<std::size_t>(x.value_or(item.size()))), tags);
    if (x) extension_blocks(item, *x, tags);
    pos += item.size();
  }
}

// Three u32 unit counts at 38, 42 and 46 give strings laid end to end from 54. A record count at
// 50, capped at kMaxMtpRecords, follows, with 72 bytes of text in every 78.
void process_mtp_type2(Block item, std::uint64_t data_len, ChargedTags& tags) {
  if (data_len < 54 || data_len > item.size()) return;
  const Block data = item.first(static_cast<std::size_t>(data_len));
  static constexpr const char* kNames[] = {"MTPStorageName", "MTPStorageID", "MTPFileSystem"};
  std::uint64_t p = 54;
  for (unsigned i = 0; i < 3; ++i) {
    const std::uint64_t bytes = 2 * std::uint64_t(*get_u32le(data, 38 + 4 * i));
    if (auto s = read_utf16le_fixed(data, p, bytes); s && !s->empty()) tags.add(mk_str(kNames[i], std::move(*s)));
    // Counts 4, 0 and 2 put the strings at 54, 62 and 62, and the records at 66.
    p += bytes;
  }
  const std::uint32_t count = std::min<std::uint32_t>(*get_u32le(data, 50), kMaxMtpRecords);
  for (std::uint32_t i = 0; i < count; ++i, p += 78) {
    auto text = read_utf16le_fixed(data, p, 72);
    if (!text) return;
    std::string t(encoding::trim_whitespace(*text));
    if (t.empty()) continue;
    if (auto name = guid_name(encoding::ascii_upper(t))) t += " (" + std::string(*name) + ")";
    tags.add(mk_str("MTP_GUID" + std::to_string(i + 1), std::move(t)));
  }
}

void extract_item00_strings(Block item, std::uint64_t data_len, ChargedTags& tags) {
  if (data_len <= 14 || data_len > item.size()) return;
  const Block region = item.subspan(14, static_cast<std::size_t>(data_len - 14));
  // The same UTF-16 test as file_entry, on bytes 14 to 16 of the item.
  const bool wide = data_len >= 17 && printable(item[14]) && printable(item[16]) && item[15] == 0;
  joined_tag("CPLFilePath", wide ? utf16_strings(region, 2) : ascii_pieces(region, 0x7F, 1), tags);
}

std::string format_guid_with_name(Block guid16) {
  std::string text = ole::class_id_text(guid16);
  if (auto name = guid_name(text)) text += " (" + std::string(*name) + ")";
  return text;
}

}  // namespace metaweft::formats::lnk
