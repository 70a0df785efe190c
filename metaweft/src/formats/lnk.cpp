// Windows shell links: the header, the LinkInfo structure, the counted strings and the extra
// data blocks. The item ID list is read in lnk_items.cpp.

#include "formats/lnk.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "formats/lnk_internal.hpp"

namespace metaweft::formats::lnk {

// The tag name doubles as its description.
Tag mk(const std::string& name, Value value) { return misc::mktag("LNK", name, name, std::move(value)); }
Tag mk_str(const std::string& name, std::string text) { return mk(name, Value::string(std::move(text))); }
Tag mk_time(const std::string& name, std::string text) {
  Tag t = mk_str(name, std::move(text));
  t.group.family2 = "Time";
  return t;
}

// With no NUL the text runs to the end of b.
std::optional<std::string> read_cstring(Block b, std::uint64_t pos) {
  if (pos >= b.size()) return std::nullopt;
  const Block rest = b.subspan(static_cast<std::size_t>(pos));
  const auto nul = std::find(rest.begin(), rest.end(), std::uint8_t{0});
  return encoding::decode_utf8_or_latin1(rest.first(static_cast<std::size_t>(nul - rest.begin())));
}

// Only whole units are read: with the 5 bytes 41 00 42 00 43 left, the loop stops at n = 2 and
// returns "AB".
std::optional<std::string> read_utf16le_string(Block b, std::uint64_t pos, std::uint64_t* units) {
  if (!in_range(b.size(), pos, 2)) return std::nullopt;
  const Block rest = b.subspan(static_cast<std::size_t>(pos));
  std::size_t n = 0;
  while (2 * n + 1 < rest.size() && (rest[2 * n] | rest[2 * n + 1]) != 0) ++n;
  if (units) *units = n;
  return encoding::decode_utf16le(rest.first(2 * n));
}

std::optional<std::string> read_utf16le_fixed(Block b, std::uint64_t pos, std::uint64_t count) {
  const auto s = sub_span(b, pos, count);
  if (!s) return std::nullopt;
  std::string text = encoding::decode_utf16le(*s);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

namespace {

constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kFiletimeUnixGap = 11'644'473'600;  // seconds from 1601 to 1970

// Whole Unix seconds of a FILETIME; nothing for 0 and for one with the top bit set.
std::optional<std::int64_t> filetime_seconds(std::uint64_t ft) {
  // Rejecting the top bit keeps the value within int64 range for the signed cast below.
  if (ft == 0 || (ft >> 63) != 0) return std::nullopt;
  // Sub-second ticks are truncated; a FILETIME of 116444736000000000 gives 11644473600 seconds and
  // so Unix time 0.
  return static_cast<std::int64_t>(ft / kTicksPerSecond) - kFiletimeUnixGap;
}

}  // namespace

std::optional<std::string> filetime_to_datetime(std::uint32_t low, std::uint32_t high, std::int32_t offset_seconds) {
  const auto s = filetime_seconds((std::uint64_t(high) << 32) | low);
  if (!s) return std::nullopt;
  return local_date::format_with_offset(*s, offset_seconds);
}

std::optional<std::string> filetime64_to_datetime(std::uint64_t filetime) {
  const auto s = filetime_seconds(filetime);
  if (!s) return std::nullopt;
  return local_date::utc_datetime(*s);
}

// Output longer than the 47 characters the buffer holds is cut off by snprintf.
std::string hex_text(const char* format, std::uint32_t v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

namespace {

constexpr std::uint32_t kMaxStringChars = 260;

std::string name_or(std::span<const CodeName> table, std::uint32_t code, std::string_view fallback) {
  return std::string(misc::find_name(table, code).value_or(fallback));
}

std::string flags_text(std::uint32_t flags) {
  std::string s = misc::bit_names(kLinkFlags, flags);
  return s.empty() ? hex_text("0x%08x", flags) : s;
}

// The Normal bit wins over all others: 0x81 prints as Normal.
std::string attributes_text(std::uint32_t attrs) {
  if (attrs == 0) return "(none)";
  if (attrs & 0x80) return "Normal";
  std::string s = misc::bit_names(kFileAttributes, attrs);
  return s.empty() ? hex_text("0x%08x", attrs) : s;
}

// h[0] is the key code and h[1] the modifier bits; h[2] and h[3] only count toward the all-zero
// test.
std::string hot_key_text(Block h) {
  if (h[0] == 0 && h[1] == 0 && h[2] == 0 && h[3] == 0) return "(none)";
  const std::uint8_t key = h[0], mods = h[1];
  std::string s;
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) s = std::string(1, char(key));
  else if (key >= 0x70 && key <= 0x87) s = "F" + std::to_string(key - 0x6F);
  else if (key == 0x90) s = "Num Lock";
  else if (key == 0x91) s = "Scroll Lock";
  else s = hex_text("Unknown (0x%x)", key);
  // Prefixes are added Alt, Control, Shift, so Shift ends outermost: key 'A' with mods 3 gives
  // "Shift-Control-A". Key 0x74 gives F5.
  if (mods & 4) s = "Alt-" + s;
  if (mods & 2) s = "Control-" + s;
  if (mods & 1) s = "Shift-" + s;
  return s;
}

// read_lnk has checked at least 76 bytes, so every offset read here, up to 67, is present.
void header_tags(Block d, ChargedTags& tags) {
  const std::uint32_t flags = *get_u32le(d, 20);
  tags.add(mk_str("Flags", flags_text(flags)));
  tags.add(mk_str("FileAttributes", attributes_text(*get_u32le(d, 24))));
  static constexpr std::pair<std::uint64_t, const char*> kDates[] = {
      {28, "CreateDate"}, {36, "AccessDate"}, {44, "ModifyDate"}};
  // Zero and top-bit FILETIMEs leave the date out; offset 0 gives the zone as +00:00.
  for (const auto& [at, name] : kDates)
    if (auto t = filetime_to_datetime(*get_u32le(d, at), *get_u32le(d, at + 4), 0)) tags.add(mk_time(name, *t));
  tags.add(mk("TargetFileSize", Value::u32(*get_u32le(d, 52))));
  const std::uint32_t icon = *get_u32le(d, 56);
  tags.add(mk_str("IconIndex", icon == 0 ? "(none)" : std::to_string(icon)));
  tags.add(mk_str("RunWindow", name_or(kShowCommands, *get_u32le(d, 60), "Unknown")));
  tags.add(mk_str("HotKey", hot_key_text(d.subspan(64, 4))));
}

// The counted strings from p; returns where the extra data begins.
std::uint64_t string_data(Block d, std::uint64_t p, std::uint32_t flags, ChargedTags& tags) {
  static constexpr const char* kNames[] = {"Description", "RelativePath", "WorkingDirectory",
                                           "CommandLineArguments", "IconFileName"};
  // Flag bits 2 to 6 say which of the five strings are present, in kNames order; bit 7 selects
  // UTF-16.
  const bool unicode = flags & (1u << 7);
  const std::uint64_t unit = unicode ? 2 : 1;
  for (unsigned i = 0; i < 5; ++i) {
    if (!(flags & (1u << (2 + i)))) continue;
    const auto count = get_u16le(d, p);
    // A count or text that does not fit ends the strings, leaving p at that count or at the text.
    if (!count) break;
    p += 2;
    // A zero count yields no tag, but p has already moved past it.
    if (*count == 0) continue;
    // Arguments may be long; the other strings are paths and names, read to the usual limit.
    const std::uint64_t chars = i == 3 ? *count : std::min<std::uint32_t>(*count, kMaxStringChars);
    const auto text = sub_span(d, p, chars * unit);
    if (!text) break;
    std::string s = unicode ? encoding::decode_utf16le(*text) : encoding::decode_utf8_or_latin1(*text);
    // p moves by the full declared count even when fewer characters were decoded, clamped to the
    // end: a UTF-16 count of 300 decodes 520 bytes and moves p by 600.
    p += std::min<std::uint64_t>(d.size() - p, *count * unit);
    if (!s.empty()) tags.add(mk_str(kNames[i], std::move(s)));
  }
  return p;
}

std::string yes_no(Block b, std::uint64_t at) { return *get_u32le(b, at) ? "Yes" : "No"; }

std::string pair_text(Block b, std::uint64_t at) {
  return std::to_string(*get_u16le(b, at)) + " x " + std::to_string(*get_u16le(b, at + 2));
}

// extra_data calls this only for blocks of at least 144 bytes, which covers every offset read
// here; the last read ends at 140.
void console_block(Block b, ChargedTags& tags) {
  tags.add(mk_str("FillAttributes", hex_text("0x%02x", *get_u16le(b, 8))));
  tags.add(mk_str("PopupFillAttributes", hex_text("0x%02x", *get_u16le(b, 10))));
  tags.add(mk_str("ScreenBufferSize", pair_text(b, 12)));
  tags.add(mk_str("WindowSize", pair_text(b, 16)));
  tags.add(mk_str("WindowOrigin", pair_text(b, 20)));
  tags.add(mk_str("FontSize", pair_text(b, 32)));
  static constexpr const char* kFamilies[] = {"Don't Care", "Roman", "Swiss", "Modern", "Script", "Decorative"};
  const std::uint8_t family = b[36];
  // The family sits in the high nibble: 0x30 gives Modern, 0x50 to 0x5F give Decorative, anything
  // above gives Unknown.
  tags.add(mk_str("FontFamily", family > 0x5F ? "Unknown" : kFamilies[family >> 4]));
  tags.add(mk("FontWeight", Value::u32(*get_u32le(b, 40))));
  if (auto face = read_utf16le_string(b.subspan(44, 64), 0); face && !face->empty())
    tags.add(mk_str("FontName", std::move(*face)));
  tags.add(mk("CursorSize", Value::u32(*get_u32le(b, 108))));
  tags.add(mk_str("FullScreen", yes_no(b, 112)));
  tags.add(mk_str("QuickEdit", yes_no(b, 116)));
  tags.add(mk_str("InsertMode", yes_no(b, 120)));
  tags.add(mk_str("WindowOriginAuto", yes_no(b, 124)));
  tags.add(mk("HistoryBufferSize", Value::u32(*get_u32le(b, 128))));
  tags.add(mk("NumHistoryBuffers", Value::u32(*get_u32le(b, 132))));
  tags.add(mk_str("RemoveHistoryDuplicates", yes_no(b, 136)));
}

// Each block starts with its u32 size, which counts itself, and a u32 signature at 4. A size under
// 4, or one that runs past d, ends the walk, and blocks of 4 to 7 bytes are skipped.
void extra_data(Block d, std::uint64_t p, ChargedTags& tags) {
  while (in_range(d.size(), p, 4) && !tags.full()) {
    const std::uint32_t size = *get_u32le(d, p);
    if (size < 4 || !in_range(d.size(), p, size)) return;
    const Block b = d.subspan(static_cast<std::size_t>(p), size);
    p += size;
    if (size < 8) continue;
    switch (*get_u32le(b, 4)) {
      // Signatures 0xA0000002, 3 and 4 carry the console fields, a machine ID text at 16 and a
      // code page at 8; others are skipped.
      case 0xA0000002:
        if (size >= 144) console_block(b, tags);
        break;
      case 0xA0000003:
        if (size >= 32)
          if (auto id = read_cstring(b, 16); id && !id->empty()) tags.add(mk_str("MachineID", std::move(*id)));
        break;
      case 0xA0000004:
        if (size >= 12) tags.add(mk("CodePage", Value::u32(*get_u32le(b, 8))));
        break;
      default:
        break;
    }
  }
}

}  // namespace

// block is the LinkInfo structure with its own u32 size at 0; the header size at 4, the flags at 8
// and the offsets at 12, 16, 24 and 28 are relative to the block start. Flag bit 0 marks the
// volume fields and the local base path.
void process_link_info(Block block, ChargedTags& tags) {
  const std::uint64_t n = block.size();
  if (n < 28) return;
  if (*get_u32le(block, 8) & 1) {
    const std::uint64_t v = *get_u32le(block, 12);
    // v + 20 <= n keeps the volume fields at v+4 to v+19 inside the block.
    if (v != 0 && v + 20 <= n) {
      tags.add(mk_str("DriveType", name_or(kDriveTypes, *get_u32le(block, v + 4), "Unknown")));
      const std::uint32_t serial = *get_u32le(block, v + 8);
      char buf[16];
      // The serial prints as two hex halves: 0x1234ABCD gives 1234-ABCD.
      std::snprintf(buf, sizeof buf, "%04X-%04X", unsigned(serial >> 16), unsigned(serial & 0xFFFF));
      tags.add(mk_str("DriveSerialNumber", buf));
      const std::uint32_t label_at = *get_u32le(block, v + 12);
      // A label offset of exactly 20 means the label is UTF-16 at the offset stored at v+16; any
      // other value is the offset of a byte string.
      auto label = label_at == 20 ? read_utf16le_string(block, v + get_u32le(block, v + 16).value_or(0))
                                  : read_cstring(block, v + label_at);
      if (label) tags.add(mk_str("VolumeLabel", std::move(*label)));
    }
    // A header of 36 bytes or more points to a UTF-16 base path through the offset at 28, which is
    // read from 16 instead when the block is under 36 bytes. A shorter header uses the byte string
    // at the offset stored at 16.
    const std::optional<std::string> base =
        *get_u32le(block, 4) >= 36 ? read_utf16le_string(block, *get_u32le(block, n < 36 ? 16 : 28))
                                   : read_cstring(block, *get_u32le(block, 16));
    if (base && !base->empty()) tags.add(mk_str("LocalBasePath", *base));
  }
  const std::uint32_t suffix_at = *get_u32le(block, 24);
  if (suffix_at != 0 && suffix_at < n)
    if (auto suffix = read_cstring(block, suffix_at)) tags.add(mk_str("CommonPathSuffix", std::move(*suffix)));
}

// Input that fails the size or class check gives an empty list, not an error. The parts follow in
// order: header, item ID list (flag bit 0), LinkInfo (flag bit 1), strings, then extra data, each
// moving p. A bad size returns the tags gathered so far.
Result<std::vector<Tag>> read_lnk(std::span<const std::uint8_t> data) {
  std::vector<Tag> out;
  const Block d = data;
  if (d.size() < 76 || *get_u32le(d, 0) < 76 || std::memcmp(d.data() + 4, kLinkClsid, 16) != 0) return out;
  ChargedTags tags(out);
  header_tags(d, tags);
  const std::uint32_t flags = *get_u32le(d, 20);
  // The header's own size at 0 says where the next part starts.
  std::uint64_t p = *get_u32le(d, 0);
  if (flags & 1) {
    const auto size = get_u16le(d, p);
    if (!size || !in_range(d.size(), p + 2, *size)) return out;
    process_item_id(d.subspan(static_cast<std::size_t>(p + 2), *size), tags);
    // The u16 list size excludes its own 2 bytes, while the LinkInfo size below includes its u32.
    p += 2 + *size;
  }
  if (flags & 2) {
    const auto size = get_u32le(d, p);
    if (!size || !in_range(d.size(), p, *size)) return out;
    process_link_info(d.subspan(static_cast<std::size_t>(p), *size), tags);
    p += *size;
  }
  p = string_data(d, p, flags, tags);
  extra_data(d, p, tags);
  return out;
}

}  // namespace metaweft::formats::lnk
