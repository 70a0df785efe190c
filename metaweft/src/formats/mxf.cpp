/*
 * Scans a byte buffer for MXF KLV triplets, each a 16-byte key starting with 06 0E 2B 34, a BER
 * length and a value, and resynchronises on the next key start after stray bytes. The first
 * qualifying version pack gives MXFVersion. Primer packs fill Walk's map from 2-byte local tags to
 * rows of kItems, and local sets look their entries up in that map and decode them with
 * decode_item, so a primer pack must come before the local sets that use it. Walk keeps only the
 * last text for each name, and read_mxf emits those in the order they were last seen until the
 * read budget refuses one.
 */
#include "formats/mxf.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::mxf {
namespace {

using Label = std::array<std::uint8_t, 16>;

// Controls how decode_item turns an item's value bytes into text; the OrU32 kinds pick the width
// from the value's length.
enum class Decode : std::uint8_t {
  Timestamp, TwoByteVersion, ToolkitVersion, Utf16, U32, Rational, RationalCut, U16, Boolean, Count,
  DataDefinition, LimitedCount, ByteOrU32, U16OrU32
};

struct Item {
  Label label;
  const char* name;
  Decode decode;
};

// Every label shares the first seven bytes; the arguments fill bytes 7 to 15, counting from 0.
constexpr Label ul(std::uint8_t b7, std::uint8_t b8, std::uint8_t b9, std::uint8_t b10, std::uint8_t b11,
                   std::uint8_t b12, std::uint8_t b13, std::uint8_t b14, std::uint8_t b15) {
  return {0x06, 0x0E, 0x2B, 0x34, 0x01, 0x01, 0x01, b7, b8, b9, b10, b11, b12, b13, b14, b15};
}

// Primer labels are matched against these rows, and a row's index is what the primer map stores.
// The two Duration rows share a name, so whichever is decoded last is reported.
const std::array<Item, 31> kItems{{
    {ul(0x02, 0x07, 0x02, 0x01, 0x10, 0x02, 0x04, 0x00, 0x00), "ContainerLastModifyDate", Decode::Timestamp},
    {ul(0x02, 0x07, 0x02, 0x01, 0x10, 0x02, 0x03, 0x00, 0x00), "ModifyDate", Decode::Timestamp},
    {ul(0x02, 0x07, 0x02, 0x01, 0x10, 0x01, 0x03, 0x00, 0x00), "CreateDate", Decode::Timestamp},
    {ul(0x02, 0x07, 0x02, 0x01, 0x10, 0x02, 0x05, 0x00, 0x00), "PackageLastModifyDate", Decode::Timestamp},
    {ul(0x02, 0x03, 0x01, 0x02, 0x01, 0x05, 0x00, 0x00, 0x00), "SDKVersion", Decode::TwoByteVersion},
    {ul(0x02, 0x05, 0x20, 0x07, 0x01, 0x0A, 0x00, 0x00, 0x00), "ToolkitVersion", Decode::ToolkitVersion},
    {ul(0x02, 0x05, 0x20, 0x07, 0x01, 0x02, 0x01, 0x00, 0x00), "ApplicationSupplierName", Decode::Utf16},
    {ul(0x02, 0x05, 0x20, 0x07, 0x01, 0x03, 0x01, 0x00, 0x00), "ApplicationName", Decode::Utf16},
    {ul(0x02, 0x05, 0x20, 0x07, 0x01, 0x05, 0x01, 0x00, 0x00), "ApplicationVersionString", Decode::Utf16},
    {ul(0x02, 0x05, 0x20, 0x07, 0x01, 0x06, 0x01, 0x00, 0x00), "ApplicationPlatform", Decode::Utf16},
    {ul(0x02, 0x01, 0x07, 0x01, 0x02, 0x01, 0x00, 0x00, 0x00), "TrackName", Decode::Utf16},
    {ul(0x02, 0x01, 0x04, 0x01, 0x03, 0x00, 0x00, 0x00, 0x00), "TrackNumber", Decode::U32},
    {ul(0x02, 0x01, 0x07, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00), "TrackID", Decode::U32},
    {ul(0x02, 0x05, 0x30, 0x04, 0x05, 0x00, 0x00, 0x00, 0x00), "EditRate", Decode::RationalCut},
    {ul(0x02, 0x04, 0x04, 0x01, 0x01, 0x02, 0x06, 0x00, 0x00), "RoundedTimecodeTimebase", Decode::U16},
    {ul(0x01, 0x04, 0x04, 0x01, 0x01, 0x05, 0x00, 0x00, 0x00), "DropFrame", Decode::Boolean},
    {ul(0x02, 0x07, 0x02, 0x01, 0x03, 0x01, 0x05, 0x00, 0x00), "StartTimecode", Decode::Count},
    {ul(0x02, 0x06, 0x01, 0x01, 0x04, 0x01, 0x02, 0x00, 0x00), "ComponentDataDefinition", Decode::DataDefinition},
    {ul(0x02, 0x07, 0x02, 0x01, 0x03, 0x01, 0x04, 0x00, 0x00), "Origin", Decode::Count},
    {ul(0x02, 0x07, 0x02, 0x01, 0x03, 0x01, 0x03, 0x00, 0x00), "Duration", Decode::LimitedCount},
    {ul(0x02, 0x07, 0x02, 0x01, 0x03, 0x02, 0x00, 0x00, 0x00), "Duration", Decode::LimitedCount},
    {ul(0x01, 0x04, 0x06, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00), "EssenceLength", Decode::LimitedCount},
    {ul(0x01, 0x04, 0x06, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00), "SampleRate", Decode::Rational},
    {ul(0x05, 0x04, 0x02, 0x01, 0x01, 0x04, 0x00, 0x00, 0x00), "ChannelCount", Decode::ByteOrU32},
    {ul(0x05, 0x04, 0x02, 0x03, 0x01, 0x01, 0x01, 0x00, 0x00), "AudioSampleRate", Decode::Rational},
    {ul(0x05, 0x04, 0x02, 0x03, 0x02, 0x01, 0x00, 0x00, 0x00), "BlockAlign", Decode::U16},
    {ul(0x05, 0x04, 0x02, 0x03, 0x03, 0x05, 0x00, 0x00, 0x00), "AverageBytesPerSecond", Decode::U32},
    {ul(0x04, 0x04, 0x02, 0x03, 0x01, 0x04, 0x00, 0x00, 0x00), "LockedIndicator", Decode::Boolean},
    {ul(0x04, 0x04, 0x02, 0x03, 0x03, 0x04, 0x00, 0x00, 0x00), "BitsPerAudioSample", Decode::U32},
    {ul(0x05, 0x06, 0x01, 0x01, 0x03, 0x05, 0x00, 0x00, 0x00), "LinkedTrackID", Decode::U32},
    {ul(0x04, 0x01, 0x03, 0x04, 0x04, 0x00, 0x00, 0x00, 0x00), "EssenceStreamID", Decode::U16OrU32},
}};

// Every key this walk accepts starts with these four bytes, and their first occurrence marks where
// the walk begins.
constexpr std::uint8_t kKey[4] = {0x06, 0x0E, 0x2B, 0x34};
// The primer value for a local tag whose label matches no row; local sets skip such entries.
constexpr std::int16_t kNoItem = -1;

std::string mxf_decode_utf16(ByteSpan b) {
  std::string s = encoding::decode_utf16be(b);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

std::string mxf_decode_component_def(ByteSpan b) {
  // Needs a full 16-byte label; only the first 16 bytes are compared or printed.
  if (b.size() < 16) return {};
  static constexpr std::pair<Label, const char*> kDefs[] = {
      {{0x06, 0x0E, 0x2B, 0x34, 0x04, 0x01, 0x01, 0x01, 0x01, 0x03, 0x02, 0x01, 0, 0, 0, 0}, "Picture Essence Track"},
      {{0x06, 0x0E, 0x2B, 0x34, 0x04, 0x01, 0x01, 0x01, 0x01, 0x03, 0x02, 0x02, 0, 0, 0, 0}, "Sound Essence Track"},
      {{0x06, 0x0E, 0x2B, 0x34, 0x04, 0x01, 0x01, 0x02, 0x0D, 0x01, 0x03, 0x01, 0x02, 0x06, 0x02, 0}, "Sound Essence Track"},
      {{0x06, 0x0E, 0x2B, 0x34, 0x04, 0x01, 0x01, 0x01, 0x01, 0x03, 0x02, 0x03, 0, 0, 0, 0}, "Data Essence Track"},
      {{0x06, 0x0E, 0x2B, 0x34, 0x04, 0x01, 0x01, 0x01, 0x01, 0x03, 0x02, 0x04, 0, 0, 0, 0}, "Descriptive Metadata Track"},
  };
  for (const auto& [label, text] : kDefs)
    if (std::equal(label.begin(), label.end(), b.begin())) return text;
  // An unlisted label prints as 32 lowercase hex digits.
  std::string hex;
  char buf[3];
  for (std::size_t i = 0; i < 16; ++i) {
    std::snprintf(buf, sizeof buf, "%02x", b[i]);
    hex += buf;
  }
  return hex;
}

// Eight big-endian bytes are read as a signed count with " s" appended, so 250 gives "250 s". A
// value that is too short leaves emit false; for the limited kind, a count above one thousand
// million also gives no tag.
std::string decimal_count(ByteSpan b, bool limited, bool& emit) {
  const auto v = get_u64(b, 0, Endian::Big);
  const std::int64_t n = v ? std::int64_t(*v) : 0;
  emit = v && !(limited && n > 1000000000);
  return std::to_string(n) + " s";
}

// Two big-endian signed 32-bit words, numerator then denominator; fewer than 8 bytes gives no tag.
std::string rational(ByteSpan b, bool cut, bool& emit) {
  emit = b.size() >= 8;
  if (!emit) return {};
  const auto num = std::int32_t(*get_u32be(b, 0));
  const auto den = std::int32_t(*get_u32be(b, 4));
  // A denominator of 0 or 1 prints the numerator alone, so 25/0 gives "25" instead of dividing.
  if (den == 0 || den == 1) return std::to_string(num);
  const double q = double(num) / double(den);
  char buf[64];
  // Whole quotients print with no decimals, so 50/2 gives "25". Others get six decimals, and with
  // cut set the trailing zeros go: 30000/1001 prints "29.970030", which is cut to "29.97003".
  if (q == std::trunc(q)) {
    std::snprintf(buf, sizeof buf, "%.0f", q);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.6f", q);
  std::string s = buf;
  if (cut) s.erase(s.find_last_not_of('0') + 1);
  return s;
}

// Release codes 0 to 5 have names. A null result makes the caller print "unknown" followed by the
// number.
const char* release_text(std::uint16_t r) {
  static constexpr const char* kText[] = {"unknown", "released", "debug", "patched", "beta", "private build"};
  return r < 6 ? kText[r] : nullptr;
}

// The item's text; `emit` false when the item gives no tag.
std::string decode_item(Decode how, ByteSpan b, bool& emit) {
  const std::size_t n = b.size();
  // Text kinds leave emit true, so a too-short timestamp, version or label still gives a tag with
  // empty text; only the numeric kinds clear it.
  emit = true;
  char buf[96];
  switch (how) {
    case Decode::Timestamp:
      if (n < 8) return {};
      // The year is a big-endian 16-bit word, then one byte each for month, day, hour, minute and
      // second. The last byte times 4 gives the milliseconds, so 125 prints ".500".
      std::snprintf(buf, sizeof buf, "%04u:%02u:%02u %02u:%02u:%02u.%03u", unsigned(*get_u16be(b, 0)), b[2], b[3],
                    b[4], b[5], b[6], unsigned(b[7]) * 4);
      return buf;
    case Decode::TwoByteVersion:
      return n < 2 ? std::string() : std::to_string(b[0]) + "." + std::to_string(b[1]);
    case Decode::ToolkitVersion: {
      if (n < 10) return {};
      std::uint16_t v[5];
      for (int i = 0; i < 5; ++i) v[i] = *get_u16be(b, 2 * i);
      std::snprintf(buf, sizeof buf, "%u.%u.%u.%u ", v[0], v[1], v[2], v[3]);
      const char* r = release_text(v[4]);
      return std::string(buf) + (r ? r : "unknown " + std::to_string(v[4]));
    }
    case Decode::Utf16: return mxf_decode_utf16(b);
    case Decode::DataDefinition: return mxf_decode_component_def(b);
    case Decode::U32:
      emit = n >= 4;
      return emit ? std::to_string(*get_u32be(b, 0)) : std::string();
    case Decode::U16:
      emit = n >= 2;
      return emit ? std::to_string(*get_u16be(b, 0)) : std::string();
    case Decode::ByteOrU32:
      emit = n >= 1;
      // Four or more bytes are read as a 32-bit word; one to three bytes fall back to the first
      // byte alone.
      return n >= 4 ? std::to_string(*get_u32be(b, 0)) : n >= 1 ? std::to_string(b[0]) : std::string();
    case Decode::U16OrU32:
      emit = n >= 2;
      return n >= 4 ? std::to_string(*get_u32be(b, 0)) : n >= 2 ? std::to_string(*get_u16be(b, 0)) : std::string();
    case Decode::Boolean:
      emit = n >= 1;
      return n >= 1 ? (b[0] != 0 ? "True" : "False") : "";
    case Decode::Count: return decimal_count(b, false, emit);
    case Decode::LimitedCount: return decimal_count(b, true, emit);
    case Decode::Rational: return rational(b, false, emit);
    case Decode::RationalCut: return rational(b, true, emit);
  }
  // Reached only for a value outside the enumeration, and gives no tag.
  emit = false;
  return {};
}

// The walk's state: the primer map resolved to rows of the item table, and the last tag of
// each name with the order it was emitted in.
struct Walk {
  // Keyed by the 2-byte local tag; a later primer pack overwrites an earlier entry for the same
  // tag.
  std::unordered_map<std::uint16_t, std::int16_t> primer;
  // Maps each name to its emission sequence number and text; the sequence number decides the final
  // output order.
  std::unordered_map<std::string, std::pair<std::uint64_t, std::string>> last;
  std::uint64_t emitted = 0;

  // Re-emitting a name replaces its text and gives it a new sequence number, so it moves to the
  // position of its latest occurrence.
  void emit(const char* name, std::string text) { last[name] = {emitted++, std::move(text)}; }

  void primer_pack(ByteSpan v) {
    // The 8-byte header holds the entry count and the entry size. Entries smaller than 18 bytes, a
    // 2-byte local tag plus a 16-byte label, are rejected.
    if (v.size() <= 7) return;
    const std::uint32_t count = *get_u32be(v, 0);
    const std::uint32_t size = *get_u32be(v, 4);
    if (size <= 17) return;
    std::uint64_t off = 0;
    // Entry k sits at 8 + k × size, and the loop stops at count or when the next 18-byte entry no
    // longer fits. For example, size 18 with a 44-byte value reads only the entries at 8 and 26.
    for (std::uint32_t k = 0; k < count && v.size() >= off + 26; ++k, off += size) {
      const std::uint16_t local = *get_u16be(v, 8 + off);
      const ByteSpan label = v.subspan(std::size_t(10 + off), 16);
      std::int16_t row = kNoItem;
      // The search does not stop at a match, so the last matching row wins.
      for (std::size_t i = 0; i < kItems.size(); ++i)
        if (std::equal(label.begin(), label.end(), kItems[i].label.begin())) row = std::int16_t(i);
      primer[local] = row;
    }
  }

  // Only local tags already defined by earlier primer packs are known here. The value is a run of
  // entries, each a 2-byte tag, a 2-byte length and the value bytes.
  void local_set(ByteSpan v) {
    std::uint64_t at = 0;
    while (in_range(v.size(), at, 4)) {
      const std::uint16_t local = *get_u16be(v, at);
      const std::uint16_t len = *get_u16be(v, at + 2);
      auto item = sub_span(v, at + 4, len);
      // An entry whose value runs past the set ends the set; earlier entries have already been
      // emitted.
      if (!item) return;
      at += 4 + std::uint64_t(len);
      const auto found = primer.find(local);
      // Unknown local tags and labels with no row are skipped; their bytes were already passed
      // over.
      if (found == primer.end() || found->second == kNoItem) continue;
      const std::int16_t row = found->second;
      bool ok = true;
      std::string text = decode_item(kItems[std::size_t(row)].decode, *item, ok);
      // ok stays false when decode_item found the value too short for a numeric kind.
      if (ok) emit(kItems[std::size_t(row)].name, std::move(text));
    }
  }
};

// BER length at `at`: the value's start and length, or nothing when it runs past the data.
std::optional<std::pair<std::uint64_t, std::uint64_t>> ber_value(ByteSpan d, std::uint64_t at) {
  // The caller guarantees at least one byte at at. A first byte below 0x80 is the length itself.
  const std::uint8_t first = d[at];
  std::uint64_t start = at + 1, len = first;
  // In the long form, the low seven bits count the big-endian length bytes that follow. For
  // example, 83 00 01 00 gives length 256 with the value starting four bytes after at, and 80
  // gives length 0.
  if (first >= 0x80) {
    const std::uint64_t n = first & 0x7F;
    if (!in_range(d.size(), start, n)) return std::nullopt;
    len = 0;
    for (std::uint64_t i = 0; i < n; ++i) len = (len << 8) | d[start + i];  // more than 8: the last 8 count
    start += n;
  }
  // The value must also fit inside d; otherwise the walk stops.
  if (!in_range(d.size(), start, len)) return std::nullopt;
  return std::pair{start, len};
}

}  // namespace

Result<std::vector<Tag>> read_mxf(std::span<const std::uint8_t> data) {
  // Bytes before the first key start are ignored, so data with a leading preamble still parses.
  const auto first = std::search(data.begin(), data.end(), std::begin(kKey), std::end(kKey));
  if (first == data.end()) return Error::invalid_data("not an MXF file");
  const ByteSpan d = data.subspan(std::size_t(first - data.begin()));
  std::vector<Tag> tags;
  Walk w;
  std::uint64_t pos = 0;
  bool have_version = false;
  // A key plus at least one length byte must remain, which also guarantees ber_value its first
  // byte.
  while (pos + 17 <= d.size()) {
    if (!has_bytes_at(d, pos, {reinterpret_cast<const char*>(kKey), 4})) {
      // Resynchronise on the next key start.
      const auto next = std::search(d.begin() + std::ptrdiff_t(pos + 1), d.end(), std::begin(kKey), std::end(kKey));
      // With no further key start, pos becomes d.size() and the loop ends.
      pos = std::uint64_t(next - d.begin());
      continue;
    }
    const auto value = ber_value(d, pos + 16);
    // A length running past the data ends the whole walk, not just this triplet.
    if (!value) break;
    const ByteSpan key = d.subspan(std::size_t(pos), 16);
    const ByteSpan v = d.subspan(std::size_t(value->first), std::size_t(value->second));
    // pos moves past the value before any filtering, so skipped triplets need no further handling.
    pos = value->first + value->second;
    // Only keys with byte 4 equal to 0x02 are looked at.
    if (key[4] != 0x02) continue;
    if (key[5] == 0x05 && key[12] == 0x01) {
      // Only the first qualifying pack sets MXFVersion, built from two big-endian words, so 1 and
      // 3 give "1.3".
      if (key[13] == 0x02 && v.size() > 3 && !have_version) {
        have_version = true;
        w.emit("MXFVersion", std::to_string(*get_u16be(v, 0)) + "." + std::to_string(*get_u16be(v, 2)));
      } else if (key[13] == 0x05) {
        w.primer_pack(v);
      }
    } else if (key[5] == 0x53 && v.size() >= 4) {
      w.local_set(v);
    }
  }

  using Entry = decltype(w.last)::value_type;
  // The map's iteration order is unspecified, so entries are sorted by the sequence number of
  // their last emission to give a stable output order.
  std::vector<const Entry*> order;
  for (const Entry& e : w.last) order.push_back(&e);
  std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return a->second.first < b->second.first; });
  for (const Entry* e : order) {
    const std::string& name = e->first;
    const std::string& text = e->second.second;
    // Each tag costs its size plus twice its name and text lengths. The first refusal drops this
    // tag and every later one.
    if (!read_budget::charge_text(sizeof(Tag) + 2 * name.size() + 2 * text.size())) break;
    // Only MXFVersion gets a spaced description; every other name doubles as its description.
    tags.push_back(misc::mktag("MXF", name, name == "MXFVersion" ? "MXF Version" : name, Value::string(text)));
  }
  return tags;
}

}  // namespace metaweft::formats::mxf
