/*
 * Reads RealMedia files in three passes into one misc::ChargedTags. First come the chunks from the
 * header's start offset up to the first DATA chunk, where PROP, CONT and MDPR give file, content
 * and stream tags and a logical-fileinfo MDPR gives named properties. Next comes the RJMD section
 * located through the RMJE footer. Last comes the ID3v1 trailer, which runs last so it can skip
 * names the earlier passes produced. Loops stop once out.full() is true.
 */
#include "formats/real_media.hpp"

#include <cstdio>
#include <string_view>
#include <unordered_set>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/flv.hpp"
#include "formats/id3.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::real_media {
namespace {

// The metadata section nests records in records; deeper lists are not walked.
constexpr int kMaxDepth = 64;

using misc::ChargedTags;

void add(ChargedTags& out, const std::string& name, const std::string& description, Value v) {
  out.add(misc::mktag("Real", name, description, std::move(v)));
}
void add_text(ChargedTags& out, const std::string& name, const std::string& description, std::string text) {
  add(out, name, description, Value::string(std::move(text)));
}

std::string decode(ByteSpan b) { return encoding::decode_utf8_or_latin1(b); }

// Only leading and trailing NULs are removed; NULs inside the text stay.
std::string_view trim_nul(std::string_view s) {
  while (!s.empty() && s.front() == '\0') s.remove_prefix(1);
  while (!s.empty() && s.back() == '\0') s.remove_suffix(1);
  return s;
}

// Keeps leading white space and cuts only the tail: "  ab  " becomes "  ab", and all white space
// becomes empty. The pointer arithmetic relies on trim_whitespace returning a view into s.
std::string_view trim_end_whitespace(std::string_view s) {
  const std::string_view t = encoding::trim_whitespace(s);
  if (t.empty()) return {};
  return s.substr(0, static_cast<std::size_t>(t.data() - s.data()) + t.size());
}

std::string bitrate(std::uint32_t bps) { return flv::flv_convert_bitrate(double(bps)); }
std::string duration_ms(std::uint32_t ms) { return flv::flv_convert_duration(double(ms) / 1000.0); }

// ---- chunks in front of the first DATA chunk ----

void read_prop(ByteSpan body, ChargedTags& out) {
  // The caller's size check gives at least 40 body bytes, covering every offset read here up to
  // 39.
  add_text(out, "MaxBitrate", "Max Bitrate", bitrate(*get_u32be(body, 0)));
  add_text(out, "AvgBitrate", "Avg Bitrate", bitrate(*get_u32be(body, 4)));
  add(out, "MaxPacketSize", "Max Packet Size", Value::u32(*get_u32be(body, 8)));
  add(out, "AvgPacketSize", "Avg Packet Size", Value::u32(*get_u32be(body, 12)));
  add(out, "NumPackets", "Num Packets", Value::u32(*get_u32be(body, 16)));
  add_text(out, "Duration", "Duration", duration_ms(*get_u32be(body, 20)));
  add_text(out, "Preroll", "Preroll", duration_ms(*get_u32be(body, 24)));
  add(out, "NumStreams", "Num Streams", Value::u16(*get_u16be(body, 36)));
  static constexpr misc::CodeName kFlags[] = {
      {0x01, "Allow Recording"}, {0x02, "Perfect Play"}, {0x04, "Live"}, {0x08, "Allow Download"}};
  const std::string flags = misc::bit_names(kFlags, body[39]);
  if (!flags.empty()) add_text(out, "Flags", "Flags", flags);
}

void read_cont(ByteSpan body, ChargedTags& out) {
  ByteReader r(body);
  std::string texts[4];
  // Four u16-length-prefixed texts in a row; if any read fails, none of the four is added, not
  // even those already decoded.
  for (std::string& t : texts) {
    const ByteSpan b = r.bytes(r.u16be());
    if (!r.ok()) return;
    t = decode(b);
  }
  static constexpr const char* kNames[] = {"Title", "Author", "Copyright", "Comment"};
  for (int i = 0; i < 4; ++i)
    if (!texts[i].empty()) add_text(out, kNames[i], kNames[i], std::move(texts[i]));
}

std::optional<std::string> rating_name(std::uint32_t v) {
  static constexpr const char* kRatings[] = {"No Rating",   "All Ages",    "Older Children",
                                             "Younger Teens", "Older Teens", "Adult Supervision Recommended",
                                             "Adults Only"};
  if (v < std::size(kRatings)) return kRatings[v];
  return std::to_string(v);
}

// "25/12/2003 10:20:30" -> "2003:12:25 10:20:30"; other shapes stay as they are.
std::string fileinfo_date(ByteSpan value) {
  const std::string text(trim_nul(decode(value)));
  std::vector<std::string_view> pieces;
  std::string_view rest = text;
  // Splits on '/', ' ' and ':' into at most six pieces; anything after the sixth piece's end is
  // dropped, and pieces that don't parse print as 0. "1/2/2003 5:06:07" becomes "2003:02:01
  // 05:06:07".
  while (pieces.size() < 6) {
    const std::size_t cut = rest.find_first_of("/ :");
    pieces.push_back(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  if (pieces.size() < 6) return text;
  unsigned long long n[6];
  for (int i = 0; i < 6; ++i) n[i] = misc::parse_u32_decimal(pieces[i]).value_or(0);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04llu:%02llu:%02llu %02llu:%02llu:%02llu", n[2], n[1], n[0], n[3], n[4], n[5]);
  return buf;
}

// Property name "Video Quality" -> "VideoQuality", "audioMode" -> "AudioMode".
std::string property_tag_name(std::string_view name) {
  std::string joined;
  for (std::string_view piece : encoding::split_whitespace(name)) joined += piece;
  return metadata::xmp::ucfirst(joined);
}

std::optional<std::string> real_parse_prop_value(std::uint32_t type, ByteSpan value) {
  // An empty value gives an empty string whatever its type; type 0 is a big-endian u32 printed in
  // decimal, type 2 is NUL-trimmed text, and other types give no tag.
  if (value.empty()) return std::string();
  if (type == 0) {
    if (value.size() < 4) return std::nullopt;
    return std::to_string(*get_u32be(value, 0));
  }
  if (type == 2) return std::string(trim_nul(decode(value)));
  return std::nullopt;
}

void real_parse_fileinfo(ByteSpan r, ChargedTags& out) {
  if (r.size() < 12) return;
  const std::uint64_t streams = *get_u16be(r, 10);
  // Layout: version u16 at 8, stream count s at 10, 6 bytes per stream from 12, then rule count r,
  // 2 bytes per rule and 2 more bytes. With s = 1 and r = 2 the rule count is at 18 and properties
  // start at 26.
  if (r.size() < 14 + 6 * streams) return;
  const std::uint64_t rules = *get_u16be(r, 12 + 6 * streams);
  const std::uint64_t start = 16 + 6 * streams + 2 * rules;
  if (r.size() < start) return;
  add(out, "FileInfoVersion", "File Info Version", Value::u16(*get_u16be(r, 8)));

  for (std::uint64_t pos = start; pos + 7 <= r.size() && !out.full();) {
    // Each property is a u32 size, a u16 at +4 where only 0 is decoded, a name length byte at +6,
    // the name, a u32 type, a u16 value length and the value. A size of 6 or less stops the walk
    // because pos could not advance.
    const std::uint32_t size = *get_u32be(r, pos);
    if (size <= 6 || !in_range(r.size(), pos, size)) return;
    if (*get_u16be(r, pos + 4) == 0) {
      const std::uint64_t k = r[pos + 6];
      const auto type = get_u32be(r, pos + 7 + k);
      const auto v = get_u16be(r, pos + 11 + k);
      if (!type || !v || !in_range(r.size(), pos + 13 + k, *v)) return;
      const std::string name = decode(r.subspan(pos + 7, k));
      const ByteSpan value = r.subspan(pos + 13 + k, *v);
      std::string tag;
      std::optional<std::string> text;
      // Ratings and dates are decoded only with the expected type; other names go through the
      // generic rules, and an empty tag name adds nothing.
      if (name == "Content Rating") {
        tag = "ContentRating";
        if (*type == 0 && value.size() >= 4) text = rating_name(*get_u32be(value, 0));
      } else if (name == "Creation Date" || name == "Modification Date") {
        tag = name[0] == 'C' ? "CreateDate" : "ModifyDate";
        if (*type == 2) text = fileinfo_date(value);
      } else {
        tag = name == "Generated By" ? "Software" : property_tag_name(name);
        if (!tag.empty()) text = real_parse_prop_value(*type, value);
      }
      if (text) add_text(out, tag, tag, std::move(*text));
    }
    pos += size;
  }
}

// ---- the metadata section near the end of the file ----

// "Album/Name" -> "AlbumName": letters, digits and "_" of each piece, each piece capitalised.
std::string metadata_tag_name(std::string_view full) {
  // Example: "Track/Artist Name!" gives the pieces "Track" and "ArtistName", joined as
  // "TrackArtistName"; empty pieces add nothing.
  std::string name;
  while (!full.empty()) {
    const std::size_t cut = full.find('/');
    const std::string_view piece = full.substr(0, cut);
    full = cut == std::string_view::npos ? std::string_view{} : full.substr(cut + 1);
    std::string kept;
    for (std::size_t i = 0; i < piece.size();) {
      const std::size_t at = i;
      const char32_t cp = encoding::next_code_point(piece, i);
      if (cp == U'_' || encoding::is_letter_or_number(cp)) kept.append(piece.substr(at, i - at));
    }
    name += metadata::xmp::ucfirst(kept);
  }
  return name;
}

// YYYYMMDDhhmmss... -> "YYYY:MM:DD hh:mm:ss"; a cut inside a character keeps the text.
std::string metadata_date(std::string text) {
  // Text under 14 bytes, or with a cut point on a UTF-8 continuation byte, is returned unchanged;
  // bytes after the 14th are dropped, so "20031225102030xyz" becomes "2003:12:25 10:20:30".
  if (text.size() < 14) return text;
  for (std::size_t cut : {4, 6, 8, 10, 12, 14})
    if (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) return text;
  const std::string_view t = text;
  std::string out;
  out.append(t.substr(0, 4)).append(":").append(t.substr(4, 2)).append(":").append(t.substr(6, 2));
  out.append(" ").append(t.substr(8, 2)).append(":").append(t.substr(10, 2)).append(":").append(t.substr(12, 2));
  return out;
}

std::string metadata_value(std::uint32_t type, ByteSpan value) {
  switch (type) {
    // Types 1, 2, 6, 7 and 8 are text, with 7 a date; type 3 is a u32 when exactly 4 bytes long,
    // else its first byte; type 4 needs 4 bytes; any other type gives an empty string, which the
    // caller still adds.
    case 1: case 2: case 6: case 7: case 8: {
      std::string text(trim_end_whitespace(trim_nul(decode(value))));
      return type == 7 ? metadata_date(std::move(text)) : text;
    }
    case 3:
      if (value.size() == 4) return std::to_string(*get_u32be(value, 0));
      return value.empty() ? std::string() : std::to_string(value[0]);
    case 4:
      return value.size() >= 4 ? std::to_string(*get_u32be(value, 0)) : std::string();
    default:
      return {};
  }
}

void real_parse_rjmd_entries(ByteSpan sec, std::uint64_t pos, std::uint64_t end, const std::string& prefix,
                             int depth, ChargedTags& out) {
  // Record fields from pos: u32 size, u32 type at 4, u32 value offset at 12, u32 child count at
  // 20, u32 name length at 24, and the name at 28. A record overrunning end stops this level and
  // its later siblings.
  const std::uint64_t limit = std::min<std::uint64_t>(end, sec.size());
  while (pos + 28 <= limit && !out.full()) {
    const std::uint32_t size = *get_u32be(sec, pos);
    const std::uint32_t name_len = *get_u32be(sec, pos + 24);
    if (size < 28 || pos + size > end || pos + 28 + name_len > end) return;
    std::string name = decode(sec.subspan(pos + 28, name_len));
    name.resize(std::min(name.size(), name.find('\0')));
    // Full names repeat their parents' names: charge them so a wide, deep section stays bounded.
    if (!read_budget::charge_text(prefix.size() + name.size() + 1)) return;
    const std::string full = prefix.empty() ? name : prefix + "/" + name;
    const std::uint64_t value_at = pos + *get_u32be(sec, pos + 12);
    const auto value_len = get_u32be(sec, value_at);
    // A value whose length word lies outside sec or end skips the whole record, its children
    // included.
    if (!value_len || value_at + 4 > end) {
      pos += size;
      continue;
    }
    const std::uint32_t type = *get_u32be(sec, pos + 4);
    const std::uint64_t value_end = value_at + 4 + *value_len;
    // Types 9 and 10, and values running past end, give no tag, but their children are still
    // walked.
    if (type != 9 && type != 10 && value_end <= end) {
      const std::string tag = metadata_tag_name(full);
      if (!full.empty() && !tag.empty())
        add_text(out, tag, tag, metadata_value(type, sec.subspan(value_at + 4, *value_len)));
    }
    const std::uint64_t children = *get_u32be(sec, pos + 20);
    // Children start 8 bytes per child after the value: a value ending at 60 with 3 children puts
    // the first child at 84. Recursion stays within the parent record's end and stops at
    // kMaxDepth.
    const std::uint64_t first_child = value_end + 8 * children;
    if (children > 0 && first_child != pos + size && depth < kMaxDepth)
      real_parse_rjmd_entries(sec, first_child, pos + size, full, depth + 1, out);
    pos += size;
  }
}

// ---- the ID3v1 trailer ----

std::string read_null_terminated_str(ByteSpan b, std::size_t max) {
  b = b.first(std::min(max, b.size()));
  for (std::size_t i = 0; i < b.size(); ++i)
    if (b[i] == 0) {
      b = b.first(i);
      break;
    }
  return std::string(encoding::trim_whitespace(decode(b)));
}

void read_id3v1(ByteSpan v1, std::vector<Tag>& tags, ChargedTags& out) {
  std::unordered_set<std::string> taken;
  for (const Tag& t : tags) taken.insert(t.name);
  // A zero at 125 followed by a nonzero byte at 126 is the ID3v1.1 track-number form, leaving 28
  // comment bytes; the track number itself isn't read.
  const std::size_t comment_len = v1[125] == 0 && v1[126] != 0 ? 28 : 30;
  const struct { const char* name; std::size_t off, len; } kFields[] = {
      {"Title", 3, 30}, {"Artist", 33, 30}, {"Album", 63, 30}, {"Year", 93, 4}, {"Comment", 97, comment_len}};
  // Names already produced by the Real chunks or the metadata section suppress the same ID3 field,
  // so a CONT Title wins over the trailer's Title.
  std::vector<Tag> found;
  for (const auto& f : kFields) {
    std::string text = read_null_terminated_str(v1.subspan(f.off), f.len);
    if (!text.empty() && !taken.contains(f.name))
      found.push_back(misc::mktag("ID3", f.name, f.name, Value::string(std::move(text))));
  }
  const std::uint8_t code = v1[127];
  const char* genre = code == 255 ? "None" : id3::genre_name(code);
  if (genre && !taken.contains("Genre")) found.push_back(misc::mktag("ID3", "Genre", "Genre", Value::string(genre)));
  for (Tag& t : found) out.add(std::move(t));
}

}  // namespace

Result<std::vector<Tag>> read_real_media(std::span<const std::uint8_t> d) {
  if (d.size() < 8 || !has_bytes_at(d, 0, ".RMF")) return Error::invalid_data("not a RealMedia file");
  const std::uint64_t n = d.size();

  std::optional<ByteSpan> section;
  // The RMJE footer's u32 at n - 132 sizes the RJMD section that ends at n - 140: with n = 10000
  // and size 500, the section is bytes 9360 to 9859.
  if (n >= 140 && has_bytes_at(d, n - 140, "RMJE")) {
    const std::uint64_t size = *get_u32be(d, n - 132);
    if (size <= n - 140 && has_bytes_at(d, n - 140 - size, "RJMD")) section = d.subspan(n - 140 - size, size);
  }

  std::vector<Tag> tags;
  ChargedTags out(tags);
  const std::uint32_t first = *get_u32be(d, 4);
  bool seen_mdpr = false;
  for (std::uint64_t p = first > 8 ? first : 8; p + 10 <= n && !out.full();) {
    const std::string_view id = as_chars(d.subspan(p, 4));
    const std::uint32_t size = *get_u32be(d, p + 4);
    // Each chunk has a 4-byte id, then a u32 size that counts the 10-byte header, then the body. A
    // size under 10 stops the walk because p could not advance, and so do a zero id, DATA or an
    // overrun.
    if (id == std::string_view("\0\0\0\0", 4) || size < 10 || id == "DATA" || p + size > n) break;
    const ByteSpan body = d.subspan(p + 10, size - 10);
    if (id == "PROP" && size >= 50) {
      read_prop(body, out);
    } else if (id == "CONT" && size >= 18) {
      read_cont(body, out);
    } else if (id == "MDPR") {
      // seen_mdpr is set before the length checks, so only the first MDPR chunk can give stream
      // tags, even when it is too short to give them.
      const bool first_mdpr = !seen_mdpr;
      seen_mdpr = true;
      const std::uint64_t name_len = size >= 41 ? body[30] : 0;
      // The stream name length is body[30], with the name from 31; the mime length byte follows
      // the name and the mime follows that, and both must fit in body.
      if (size >= 41 && 31 + name_len < body.size() && 32 + name_len + body[31 + name_len] <= body.size()) {
        const std::uint64_t mime_len = body[31 + name_len];
        const std::string mime = decode(body.subspan(32 + name_len, mime_len));
        if (first_mdpr) {
          add(out, "StreamNumber", "Stream Number", Value::u16(*get_u16be(body, 0)));
          add_text(out, "StreamMaxBitrate", "Stream Max Bitrate", bitrate(*get_u32be(body, 2)));
          add_text(out, "StreamAvgBitrate", "Stream Avg Bitrate", bitrate(*get_u32be(body, 6)));
          add(out, "StreamMaxPacketSize", "Stream Max Packet Size", Value::u32(*get_u32be(body, 10)));
          add(out, "StreamAvgPacketSize", "Stream Avg Packet Size", Value::u32(*get_u32be(body, 14)));
          add(out, "StreamStartTime", "Stream Start Time", Value::u32(*get_u32be(body, 18)));
          add_text(out, "StreamPreroll", "Stream Preroll", duration_ms(*get_u32be(body, 22)));
          add_text(out, "StreamDuration", "Stream Duration", duration_ms(*get_u32be(body, 26)));
          add_text(out, "StreamName", "Stream Name", decode(body.subspan(31, name_len)));
          add_text(out, "StreamMimeType", "Stream Mime Type", mime);
        }
        const std::uint64_t q = 32 + name_len + mime_len;
        // Any MDPR of this mime type, not only the first, passes its bytes after the mime to the
        // file-info parser; the earlier check keeps q within body.
        if (mime == "logical-fileinfo" && body.size() - q >= 12) real_parse_fileinfo(body.subspan(q), out);
      }
    }
    p += size;
  }

  if (section && section->size() >= 8) real_parse_rjmd_entries(*section, 8, section->size(), "", 1, out);
  if (n >= 128 && has_bytes_at(d, n - 128, "TAG")) read_id3v1(d.subspan(n - 128), tags, out);
  return tags;
}

}  // namespace metaweft::formats::real_media
