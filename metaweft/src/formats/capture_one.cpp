// Capture One EIP packages: a ZIP archive holding one raw image (read by the TIFF reader),
// its settings document (records <E K="..." V="..."/>) and a manifest naming both.

#include "formats/capture_one.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/inflate.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/tiff.hpp"
#include "formats/zip_internal.hpp"

namespace metaweft::formats::capture_one {

// A decoded character is never scanned again, so "&amp;lt;" becomes "&lt;" and not "<". An '&'
// that starts no listed entity is copied as it is, so "a & b" comes out unchanged.
std::string xml_unescape(std::string_view s) {
  static constexpr std::array<std::pair<std::string_view, char>, 5> kEntities{{
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}}};
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '&') {
      bool matched = false;
      for (const auto& [ent, ch] : kEntities) {
        if (s.substr(i, ent.size()) == ent) {
          out.push_back(ch);
          i += ent.size();
          matched = true;
          break;
        }
      }
      // Skips the literal copy below, which is used only for bytes that are not part of an entity.
      if (matched) continue;
    }
    out.push_back(s[i++]);
  }
  return out;
}


namespace {

using zip::Entry;

// The print text is taken before `v` is moved into the tag. Each ZIP tag uses its name as its
// description too.
Tag zip_tag(const std::string& name, Value v) {
  std::string print = v.to_display_string();
  return misc::make_tag({"ZIP", "ZIP", "Other"}, name, name, std::move(v), std::move(print));
}

void zip_tags(const Entry& e, std::vector<Tag>& out) {
  out.push_back(zip_tag("ZipRequiredVersion", Value::u16(e.version)));
  // A zero flag word prints as "0"; any other value prints as four hex digits through zip::hex.
  out.push_back(zip_tag("ZipBitFlag", Value::string(e.flags == 0 ? "0" : zip::hex(e.flags, 4))));
  std::string method = zip::zip_compression_name(e.method);
  // If the name given back is just the method number in decimal, the method is treated as unnamed
  // and reported as "Unknown".
  if (method == std::to_string(e.method)) method = "Unknown";
  out.push_back(zip_tag("ZipCompression", Value::string(std::move(method))));
  char date[64];
  // Unpacks the MS-DOS packed stamp. Date bits 15–9 hold years since 1980, 8–5 the month and 4–0
  // the day. Time bits 15–11 hold the hour, 10–5 the minute and 4–0 half the seconds, so a low
  // field of 29 prints as 58 seconds.
  std::snprintf(date, sizeof date, "%04u:%02u:%02u %02u:%02u:%02u", (e.date >> 9) + 1980u, (e.date >> 5) & 15u,
                e.date & 31u, e.time >> 11, (e.time >> 5) & 63u, (e.time & 31u) * 2);
  out.push_back(zip_tag("ZipModifyDate", Value::string(date)));
  out.push_back(zip_tag("ZipCRC", Value::string(zip::hex(e.crc, 8))));
  out.push_back(zip_tag("ZipCompressedSize", Value::u32(e.compressed)));
  out.push_back(zip_tag("ZipUncompressedSize", Value::u32(e.uncompressed)));
  out.push_back(zip_tag("ZipFileName", Value::string(encoding::decode_utf8_or_latin1(e.name))));
}

// Only ASCII A–Z change; other bytes, including UTF-8 multibyte sequences, are kept as they are.
std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}
bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
// Expects a name that has already been lowercased; the match is on the extension only, wherever
// the member sits.
bool raw_name(std::string_view lower) {
  return ends_with(lower, ".iiq") || ends_with(lower, ".tif") || ends_with(lower, ".tiff") ||
         ends_with(lower, ".jpg") || ends_with(lower, ".jpeg");
}

// "manifest" + digits + ".xml", letter case aside.
bool manifest_name(std::string_view name) {
  const std::string l = lower_ascii(name);
  // The minimum of 12 is the length of "manifest" plus ".xml". Because all_of is true over an
  // empty range, "manifest.xml" with no digits also qualifies.
  if (l.size() < 12 || l.rfind("manifest", 0) != 0 || !ends_with(l, ".xml")) return false;
  return std::all_of(l.begin() + 8, l.end() - 4, [](char c) { return c >= '0' && c <= '9'; });
}

// A member's content: stored bytes as they are, deflated ones inflated whole into `holder`
// (charged to the read's budget; a member that would pass it has no data).
std::optional<ByteSpan> member_data(ByteSpan file, const Entry& e, Bytes& holder) {
  // Finds the member's compressed bytes through its local header offset; when those bytes cannot
  // be located, the member has no data.
  const auto stored = zip::zip_entry_data(file, e.compressed, e.local_offset);
  if (!stored) return std::nullopt;
  // A stored member is returned as a span into `file` and `holder` stays empty; read_eip uses that
  // emptiness to tell the two cases apart.
  if (e.method == 0) return stored;
  if (e.method != 8) return std::nullopt;
  // Inflation is capped at the budget that remains. Hitting the cap is recorded as a shortfall,
  // and a complete result must still pass the charge for its full size.
  inflate::Result r = inflate::inflate_capped(*stored, inflate::Stream::RawDeflate, read_budget::remaining());
  if (r.status == inflate::Status::OverCap) read_budget::note_bytes_short();
  if (r.status != inflate::Status::Complete || !read_budget::charge(r.bytes.size())) return std::nullopt;
  holder = std::move(r.bytes);
  return ByteSpan(holder);
}

// The trimmed, unescaped content of the first <name>...</name>.
std::optional<std::string> extract_xml_text(std::string_view text, std::string_view name) {
  // Only the exact "<name>" form is found, so an opening tag that carries attributes does not
  // match. The closing tag is searched only after the opening one.
  const std::string open = "<" + std::string(name) + ">", close = "</" + std::string(name) + ">";
  const std::size_t a = text.find(open);
  if (a == std::string_view::npos) return std::nullopt;
  const std::size_t b = text.find(close, a + open.size());
  if (b == std::string_view::npos) return std::nullopt;
  return xml_unescape(encoding::trim_whitespace(text.substr(a + open.size(), b - a - open.size())));
}

// Among members named like a manifest, the greatest name in byte order wins, so "manifest9.xml"
// beats "manifest10.xml". An empty set means no usable manifest was found, and read_eip then falls
// back to choosing members by name.
std::unordered_set<std::string> wanted_names(ByteSpan file, const std::vector<Entry>& entries) {
  const Entry* manifest = nullptr;
  for (const Entry& e : entries)
    if (manifest_name(as_chars(e.name)) && (!manifest || as_chars(e.name) > as_chars(manifest->name))) manifest = &e;
  if (!manifest) return {};
  Bytes holder;
  const auto data = member_data(file, *manifest, holder);
  if (!data || !encoding::is_valid_utf8(*data)) return {};
  const auto raw = extract_xml_text(as_chars(*data), "RawPath");
  const auto settings = extract_xml_text(as_chars(*data), "SettingsPath");
  // RawPath must end in a raw-image extension and SettingsPath in ".cos"; if either is missing or
  // fails its check, nothing is wanted.
  if (!raw || !settings || raw->size() < 4 || !raw_name(lower_ascii(*raw)) || settings->size() < 4 ||
      !ends_with(lower_ascii(*settings), ".cos"))
    return {};
  return {*raw, *settings};
}

// Keys in first-appearance order, each with its last value.
std::vector<std::pair<std::string, std::string>> settings_records(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> records;
  std::unordered_map<std::string, std::size_t> index;
  zip::ForwardFind next_e(text, "<E "), slash_end(text, "/>"), tag_end(text, ">"), key_mark(text, " K=\""),
      value_mark(text, " V=\""), key_quote(text, "\""), value_quote(text, "\"");
  constexpr auto npos = std::string_view::npos;
  // Resumes after the "<E " just handled. A record ends at the first "/>" after its start, or else
  // at the first ">", or else at the end of the text; both attributes and their closing quotes
  // must fall before that end.
  for (std::size_t at = next_e(0); at != npos; at = next_e(at + 3)) {
    std::size_t end = slash_end(at);
    if (end != npos) end += 2;
    else if ((end = tag_end(at)) != npos) end += 1;
    else end = text.size();
    const std::size_t k = key_mark(at), v = value_mark(at);
    if (k == npos || k >= end || v == npos || v >= end) continue;
    const std::size_t kq = key_quote(k + 4), vq = value_quote(v + 4);
    if (kq == npos || kq >= end || vq == npos || vq >= end) continue;
    std::string key = xml_unescape(text.substr(k + 4, kq - k - 4));
    // Records with an empty key are dropped; an empty value is kept.
    if (key.empty()) continue;
    std::string value = xml_unescape(text.substr(v + 4, vq - v - 4));
    // Each record is charged an estimated cost before it is stored. Once the budget refuses a
    // charge, parsing stops and the records so far are kept.
    if (!read_budget::charge_text(sizeof(Tag) + 2 * (key.size() + value.size()))) break;
    // A repeated key overwrites the value in its first slot. For example, A=1, B=2, A=3 gives
    // [(A,3), (B,2)].
    if (auto it = index.find(key); it != index.end()) {
      records[it->second].second = std::move(value);
    } else {
      index.emplace(key, records.size());
      records.emplace_back(std::move(key), std::move(value));
    }
  }
  return records;
}

}  // namespace

// Input too small for a ZIP end record (22 bytes), or with no end record or no directory entries,
// gives an empty list rather than an error. The ZIP tags describe only the first central directory
// entry.
Result<std::vector<Tag>> read_eip(std::span<const std::uint8_t> data) {
  std::vector<Tag> out;
  if (data.size() < 22) return out;
  const auto end_record = zip::find_end_record(data);
  if (!end_record) return out;
  const std::vector<Entry> entries = zip::central_directory(data, *end_record);
  if (entries.empty()) return out;
  zip_tags(entries.front(), out);

  const std::unordered_set<std::string> wanted = wanted_names(data, entries);
  Bytes raw_holder, settings_holder;
  std::optional<ByteSpan> raw, settings;
  for (const Entry& e : entries) {
    const std::string_view name = as_chars(e.name);
    const std::string lower = lower_ascii(name);
    // With a manifest, members are chosen by exact name. Without one, a raw-extension file at the
    // archive root or a ".cos" file under "captureone/" is chosen. When several members fit one
    // slot, the last one wins.
    const bool taken = !wanted.empty() ? wanted.contains(std::string(name))
                                       : (lower.find('/') == std::string::npos && raw_name(lower)) ||
                                             (lower.rfind("captureone/", 0) == 0 && ends_with(lower, ".cos"));
    if (!taken) continue;
    const bool is_settings = ends_with(lower, ".cos");
    Bytes holder;
    const auto bytes = member_data(data, e, holder);
    if (!bytes) continue;
    // An inflated member's bytes are moved into that slot's holder and the span points there. A
    // stored member empties the holder and points into `data`.
    const bool owned = !holder.empty();
    (is_settings ? settings_holder : raw_holder) = std::move(holder);
    (is_settings ? settings : raw) = owned ? ByteSpan(is_settings ? settings_holder : raw_holder) : *bytes;
  }

  if (raw) {
    // ExifByteOrder comes from the raw image's first two bytes. The TIFF reader's own
    // ExifByteOrder and File-group tags are dropped so that only this one appears; a TIFF read
    // error simply adds no tags.
    if (has_bytes_at(*raw, 0, "II") || has_bytes_at(*raw, 0, "MM")) {
      const bool little = (*raw)[0] == 'I';
      out.push_back(misc::make_tag({"File", "File", "Other"}, "ExifByteOrder", "ExifByteOrder",
                                   Value::string(little ? "Little-endian (Intel, II)" : "Big-endian (Motorola, MM)"),
                                   little ? "Little-endian (Intel, II)" : "Big-endian (Motorola, MM)"));
    }
    if (auto tags = tiff::read_tiff(*raw); tags.ok())
      for (Tag& t : *tags)
        if (t.name != "ExifByteOrder" && t.group.family0 != "File") out.push_back(std::move(t));
  }
  // Settings that are not valid UTF-8 add nothing. ColorCorrections is kept as binary with a size
  // message, and every other key becomes a string tag.
  if (!settings || !encoding::is_valid_utf8(*settings)) return out;
  for (auto& [key, value] : settings_records(as_chars(*settings))) {
    if (key == "ColorCorrections") {
      const std::size_t n = value.size();
      out.push_back(misc::make_tag({"XML", "XML", "Image"}, key, key, Value::binary(Bytes(value.begin(), value.end())),
                                   "(Binary data " + std::to_string(n) + " bytes, use -b option to extract)"));
    } else {
      out.push_back(misc::make_tag({"XML", "XML", "Image"}, key, key, Value::string(value), value));
    }
  }
  return out;
}

}  // namespace metaweft::formats::capture_one
