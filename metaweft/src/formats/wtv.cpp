/*
 * Reads WTV files. The file GUID is checked, the sector size is taken from the header, and
 * read_sectors gathers the directory from the sector list in the first 96 bytes. Each directory
 * entry named "table.0.entries.legacy_attrib" points at a sector that holds attribute records
 * directly (depth 0) or a further sector list (depth 1). read_records walks those records,
 * tag_name maps attribute names, and attribute_tag turns typed values into WTV tags. Sector copies
 * and tag text are both charged to the read budget.
 */
#include "formats/wtv.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "formats/media_text.hpp"

namespace metaweft::formats::wtv {
namespace {

constexpr std::string_view kFileGuid{"\xB7\xD8\x00\x20\x37\x49\xDA\x11\xA6\x4E\x00\x07\xE9\x5E\xAD\x8D", 16};
constexpr std::string_view kEntryGuid{"\x92\xB7\x74\x91\x59\x70\x70\x44\x88\xDF\x06\x3B\x82\xCC\x21\x3D", 16};
constexpr std::string_view kRecordGuid{"\x5A\xFE\xD7\x6D\xC8\x1D\x8F\x4A\x99\x22\xFA\xB1\x1C\x38\x14\x53", 16};
constexpr std::uint32_t kListEnd = 0;
// A sector number that fails the whole list, as the format's readers have always treated it.
constexpr std::uint32_t kBadSector = 0xFFFF;

// The sectors a list names, from `start`, concatenated; nothing when the list is cut short,
// names no sector, names 0xFFFF or a sector beyond the file, or the copy would exceed the budget.
std::optional<Bytes> read_sectors(ByteSpan file, ByteSpan list, std::uint64_t start, std::uint64_t sector_size) {
  // start must leave room for one 4-byte sector number.
  if (!in_range(list.size(), start, 4)) return std::nullopt;
  Bytes out;
  for (std::uint64_t at = start; in_range(list.size(), at, 4); at += 4) {
    const std::uint32_t n = *get_u32le(list, at);
    if (n == kListEnd) break;
    if (n == kBadSector) return std::nullopt;
    // The sector offset is computed in 64 bits, so a large sector number cannot wrap.
    const auto sector = sub_span(file, std::uint64_t(n) * sector_size, sector_size);
    if (!sector || !read_budget::charge(sector_size)) return std::nullopt;
    out.insert(out.end(), sector->begin(), sector->end());
  }
  if (out.empty()) return std::nullopt;
  return out;
}

// Trailing NULs are dropped from the decoded text.
std::string decode_utf16le(ByteSpan b) {
  std::string s = encoding::decode_utf16le(b);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

std::string bool_print(std::uint32_t v) { return v != 0 ? "Yes" : "No"; }

// Zero prints "0 s" and NaN "0:00:00". Under 30 seconds it prints two decimals, such as "12.35 s".
// Otherwise the magnitude is rounded to whole seconds, so 3725.4 gives "1:02:05". Negative inputs
// get a leading "-".
std::string convert_duration(double seconds) {
  if (seconds == 0) return "0 s";
  if (std::isnan(seconds)) return "0:00:00";
  const std::string sign = seconds < 0 ? "-" : "";
  const double m = std::fabs(seconds);
  if (m < 30) return sign + text_number::fixed(m, 2) + " s";
  const std::uint64_t s = media_text::saturate_u64(m + 0.5);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%llu:%02u:%02u", static_cast<unsigned long long>(s / 3600), unsigned(s / 60 % 60),
                unsigned(s % 60));
  return sign + buf;
}

// 100-ns units since 0001-01-01 UTC, rounded to the nearest second.
std::string convert_time_100ns(std::uint64_t v) {
  // Remainders of half a second or more round up, so 15,000,000 units give 2 seconds.
  const std::int64_t seconds = std::int64_t(v / 10000000 + (v % 10000000 >= 5000000 ? 1 : 0));
  return local_date::utc_datetime(seconds - 62135596800LL) + "Z";
}

// The tag name of an attribute; nothing for the ones that give no tag.
std::optional<std::string> tag_name(std::string_view attr) {
  // Names starting "WTV_Metadata_" lose that prefix and bypass the drop list and renames. Every
  // name then loses "WM/WMRV" or "WM/", so "WM/Genre" gives "Genre" and "WM/WMRVServiceID" gives
  // "ServiceID".
  if (attr.starts_with("WTV_Metadata_")) {
    attr.remove_prefix(13);
  } else {
    if (attr == "WM/WMRVBitrate" || attr == "WM/WMRVExpirationDate" || attr == "WM/WMRVExpirationSpan" ||
        attr == "WM/MediaThumbTimeStamp")
      return std::nullopt;
    if (attr == "WM/SubTitle") return "Subtitle";
    if (attr == "WM/SubTitleDescription") return "SubtitleDescription";
  }
  if (attr.starts_with("WM/WMRV"))
    attr.remove_prefix(7);
  else if (attr.starts_with("WM/"))
    attr.remove_prefix(3);
  return std::string(attr);
}

Tag mk_wtv(const std::string& name, Value raw, std::string print) {
  return misc::make_tag(TagGroup{"WTV", "WTV", "Video"}, name, name, std::move(raw), std::move(print));
}

// Type 0 is a signed 32-bit integer, type 3 the same integer printed Yes/No, type 1 UTF-16LE text,
// type 4 an unsigned 64-bit value and type 6 raw bytes as lowercase hex. Other types give no tag,
// and so do types 0, 3 and 4 with too few bytes.
std::optional<Tag> attribute_tag(const std::string& name, std::uint32_t type, ByteSpan v) {
  switch (type) {
    case 0:
      if (v.size() < 4) return std::nullopt;
      return mk_wtv(name, Value::i32(std::int32_t(*get_u32le(v, 0))), std::to_string(std::int32_t(*get_u32le(v, 0))));
    case 3:
      if (v.size() < 4) return std::nullopt;
      return mk_wtv(name, Value::i32(std::int32_t(*get_u32le(v, 0))), bool_print(*get_u32le(v, 0)));
    case 1: {
      std::string text = decode_utf16le(v);
      // Every '-' and 'T' in these two texts is replaced, so ISO-style dates become colon form
      // with a space before the time.
      if (name == "OriginalReleaseTime" || name == "MediaOriginalBroadcastDateTime") {
        std::replace(text.begin(), text.end(), '-', ':');
        std::replace(text.begin(), text.end(), 'T', ' ');
      }
      return mk_wtv(name, Value::string(text), text);
    }
    case 4: {
      const auto u = get_u64(v, 0, Endian::Little);
      if (!u) return std::nullopt;
      const std::string decimal = std::to_string(*u);
      // Times keep the decimal as the raw value. Duration keeps seconds as a double, at 1e7 units
      // per second.
      if (name == "EndTime" || name == "EncodeTime") return mk_wtv(name, Value::string(decimal), convert_time_100ns(*u));
      if (name == "Duration") return mk_wtv(name, Value::f64(double(*u) / 1e7), convert_duration(double(*u) / 1e7));
      if (name == "MediaOriginalRunTime") return mk_wtv(name, Value::string(decimal), convert_duration(double(*u) / 1e7));
      return mk_wtv(name, Value::string(decimal), decimal);
    }
    case 6: {
      std::string hex;
      char buf[3];
      for (std::uint8_t b : v) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        hex += buf;
      }
      return mk_wtv(name, Value::string(hex), hex);
    }
    default: return std::nullopt;
  }
}

// Each record is the record GUID, a type at +16, a value length at +20, a NUL-terminated UTF-16LE
// name from +24, then the value. The walk stops at a missing GUID, an unterminated name or a value
// running past the end.
void read_records(ByteSpan s, std::vector<Tag>& tags) {
  std::uint64_t at = 0;
  while (at + 24 < s.size()) {
    if (!has_bytes_at(s, at, kRecordGuid)) return;
    const std::uint32_t type = *get_u32le(s, at + 16);
    const std::uint32_t len = *get_u32le(s, at + 20);
    std::uint64_t name_end = at + 24;
    while (in_range(s.size(), name_end, 2) && (s[name_end] | s[name_end + 1]) != 0) name_end += 2;
    if (!in_range(s.size(), name_end, 2)) return;
    const auto value = sub_span(s, name_end + 2, len);
    if (!value) return;
    const auto name = tag_name(decode_utf16le(s.subspan(std::size_t(at + 24), std::size_t(name_end - at - 24))));
    at = name_end + 2 + len;
    // at has already moved past this record, so a dropped name does not stop the walk.
    if (!name) continue;
    auto tag = attribute_tag(*name, type, *value);
    // A tag the budget refuses is dropped, but later records are still tried.
    if (tag && read_budget::charge_text(sizeof(Tag) + 2 * (tag->name.size() + tag->print_value.size())))
      tags.push_back(std::move(*tag));
  }
}

}  // namespace

Result<std::vector<Tag>> read_wtv(std::span<const std::uint8_t> data) {
  if (data.size() < 96) return Error::invalid_data("WTV file too small");
  if (!has_bytes_at(data, 0, kFileGuid)) return Error::invalid_data("not a WTV file");
  // A header value of 256 selects 256-byte sectors; anything else means 4096.
  const std::uint64_t sector_size = *get_u32le(data, 40) == 256 ? 256 : 4096;
  const auto dir = read_sectors(data, data.first(96), 56, sector_size);
  if (!dir) return Error::invalid_data("failed to read WTV directory");
  std::vector<Tag> tags;
  const ByteSpan d(*dir);
  // Each entry holds the entry GUID, a total length at +16 of at least 40, a name length in UTF-16
  // units at +32 and the name at +40, followed by a first sector number and a depth. A bad entry
  // ends the walk, because the next entry is found only through its length.
  for (std::uint64_t at = 0; at + 40 < d.size();) {
    if (!has_bytes_at(d, at, kEntryGuid)) break;
    const std::uint64_t len = *get_u32le(d, at + 16);
    if (len < 40 || !in_range(d.size(), at, len)) break;
    const std::uint64_t n = *get_u32le(d, at + 32);
    const std::uint64_t name_end = at + 40 + 2 * n;
    if (len < 2 * n + 48 || !in_range(d.size(), name_end, 8)) break;
    const std::string name = decode_utf16le(d.subspan(std::size_t(at + 40), std::size_t(2 * n)));
    const std::uint32_t first = *get_u32le(d, name_end);
    const std::uint32_t depth = *get_u32le(d, name_end + 4);
    at += len;
    if (name != "table.0.entries.legacy_attrib" || depth > 1) continue;
    // The first sector number is wrapped as a one-entry list for read_sectors; a 0 there yields no
    // data, and the entry is skipped.
    const Bytes list = {std::uint8_t(first), std::uint8_t(first >> 8), std::uint8_t(first >> 16), std::uint8_t(first >> 24)};
    auto sector = read_sectors(data, list, 0, sector_size);
    if (!sector) continue;
    if (depth == 1) {
      sector = read_sectors(data, *sector, 0, sector_size);
      if (!sector) continue;
    }
    // Only data longer than one record header is parsed.
    if (sector->size() > 24) read_records(*sector, tags);
  }
  return tags;
}

}  // namespace metaweft::formats::wtv
