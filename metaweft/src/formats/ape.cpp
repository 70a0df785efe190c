/*
 * Reads Monkey's Audio and Musepack files. read_ape takes the MAC header fields, then the APEv2
 * items at the end of the data, then derives a Composite Duration from the first SampleRate,
 * TotalFrames, BlocksPerFrame and FinalFrameBlocks tags found. read_mpc keeps ID3 tags, reads an
 * SV7 header found after any ID3v2 block, then the APEv2 items under the MPC group. APEv2 keys
 * become tag names through ape_key_to_tag_name, and item tags are added through ChargedTags, which
 * can stop the item walk once it reports full.
 */
#include "formats/ape.hpp"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "formats/id3.hpp"

namespace metaweft::formats::ape {
namespace {

// APEv2 footer length in bytes.
constexpr std::size_t kFooterSize = 32;
// An ID3v1 trailer is a fixed 128 bytes starting with "TAG".
constexpr std::size_t kId3v1Size = 128;

Tag mk(const std::string& group, std::string name, Value raw, std::string print) {
  return misc::make_tag(TagGroup{group, "Main", "Audio"}, std::move(name), "", std::move(raw), std::move(print));
}
// The print value is the raw value's display string.
Tag mk(const std::string& group, std::string name, Value raw) {
  std::string print = raw.to_display_string();
  return mk(group, std::move(name), std::move(raw), std::move(print));
}
Tag mk_number(const std::string& group, std::string name, std::uint64_t n) {
  return mk(group, std::move(name), Value::string(std::to_string(n)));
}

std::string decode(ByteSpan b) { return encoding::decode_utf8_or_latin1(b); }

// "Album Artist" -> "AlbumArtist", "REPLAYGAIN_TRACK_GAIN" -> "Replaygain_track_gain".
std::string ape_key_to_tag_name(std::string_view key) {
  // The key is lower-cased whole; each kept character is upper-cased when it begins the name or
  // follows a dropped one.
  const std::string lower = encoding::to_lower(key);
  std::string out;
  bool after_dropped = true;
  for (std::size_t i = 0; i < lower.size();) {
    const std::size_t at = i;
    const char32_t cp = encoding::next_code_point(lower, i);
    // Anything other than a letter, digit, underscore or hyphen is dropped and capitalises the
    // next kept character, so "Album Artist" becomes "AlbumArtist".
    if (cp != U'_' && cp != U'-' && !encoding::is_letter_or_number(cp)) {
      after_dropped = true;
      continue;
    }
    const std::string_view ch = std::string_view(lower).substr(at, i - at);
    out += after_dropped ? encoding::to_upper(ch) : std::string(ch);
    after_dropped = false;
  }
  return out;
}

// The items of an APEv2 tag that ends the data (or sits just before an ID3v1 trailer).
void parse_ape_tags(ByteSpan d, std::vector<Tag>& tags, const std::string& group) {
  std::uint64_t end = d.size();
  if (d.size() >= kId3v1Size && has_bytes_at(d, d.size() - kId3v1Size, "TAG")) end -= kId3v1Size;
  // The 32-byte footer must end the data, or end just before an ID3v1 trailer.
  if (end < kFooterSize || !has_bytes_at(d, end - kFooterSize, "APETAGEX")) return;
  const std::uint64_t footer = end - kFooterSize;
  const std::uint32_t tag_size = *get_u32le(d, footer + 12);
  const std::uint32_t count = *get_u32le(d, footer + 16);
  const std::uint32_t flags = *get_u32le(d, footer + 20);
  // Bit 29 set marks this block as a header rather than a footer; tag_size counts the items plus
  // the footer, so it must be at least 32 and fit in front of the footer's end.
  if ((flags & (1u << 29)) || tag_size < kFooterSize || tag_size > end || count == 0) return;
  const ByteSpan items = d.subspan(end - tag_size, tag_size - kFooterSize);
  const std::uint64_t len = items.size();

  misc::ChargedTags out(tags);
  std::uint64_t taken = 0;
  // An item needs an 8-byte size-and-flags prefix and at least one more byte for its key.
  for (std::uint64_t s = 0; s + 8 < len && !out.full();) {
    const std::uint32_t value_size = *get_u32le(items, s);
    const std::uint32_t item_flags = *get_u32le(items, s + 4);
    // The key runs to the first NUL; without one the walk ends.
    const void* zero = std::memchr(items.data() + s + 8, 0, len - (s + 8));
    if (!zero) return;
    const std::uint64_t key_len = static_cast<const std::uint8_t*>(zero) - (items.data() + s + 8);
    const ByteSpan key = items.subspan(s + 8, key_len);
    const std::uint64_t value_at = s + 9 + key_len;
    const std::uint64_t next = value_at + value_size;
    // Every item counts toward `count`, including one skipped for a non-UTF-8 key.
    ++taken;
    if (!encoding::is_valid_utf8(key)) {
      if (taken >= count) return;
      s = next;
      continue;
    }
    // A value that overruns the items ends the walk without adding that item.
    if (next > len) return;
    const std::string key_text(as_chars(key));
    const std::string name = ape_key_to_tag_name(key_text);
    const ByteSpan value = items.subspan(value_at, value_size);
    // Flag bits 1-2 give the item kind; only kind 1 is read as binary, and other kinds are decoded
    // as text.
    const bool binary = ((item_flags >> 1) & 3) == 1;
    if (!binary) {
      out.add(mk(group, name, Value::string(decode(value))));
    } else if (key_text.size() >= 9 && key_text.starts_with("Cover Art")) {
      const void* cut = value.empty() ? nullptr : std::memchr(value.data(), 0, value.size());
      if (cut) {
        const std::size_t file_name_len = static_cast<const std::uint8_t*>(cut) - value.data();
        out.add(mk(group, name + "Desc", Value::string(decode(value.first(file_name_len)))));
        const ByteSpan image = value.subspan(file_name_len + 1);
        out.add(mk(group, name, Value::binary({image.begin(), image.end()})));
      } else {
        out.add(mk(group, name, Value::binary({value.begin(), value.end()})));
      }
    } else {
      out.add(mk(group, name, Value::binary({value.begin(), value.end()})));
    }
    if (taken >= count) return;
    s = next;
  }
}

const Tag* first_named(const std::vector<Tag>& tags, std::string_view name) {
  for (const Tag& t : tags)
    if (t.name == name) return &t;
  return nullptr;
}

std::optional<std::uint64_t> number_of(const std::vector<Tag>& tags, std::string_view name) {
  const Tag* t = first_named(tags, name);
  // The first tag with the name wins and its print text must be a plain decimal; in read_ape the
  // MAC header tags come first, so they win over any APE items of the same name.
  return t ? misc::parse_u64_decimal(t->print_value) : std::nullopt;
}

// "2.50 s", "4:05.30" or "1:02:05.50". The seconds are rounded to hundredths first, so
// 119.996 s prints 2:00.00, not 1:60.00.
std::string print_duration(double x) {
  char fixed[400];
  // Formats to hundredths first; the whole seconds come from this rounded text, so the carry is
  // already applied.
  std::snprintf(fixed, sizeof fixed, "%.2f", x);
  const std::string_view text = fixed;
  // The hundredths part keeps its leading dot, e.g. ".50".
  const std::string_view hundredths = text.substr(text.find('.'));
  const double whole = std::floor(std::strtod(fixed, nullptr));
  char buf[480];
  if (whole < 60) return std::string(text) + " s";
  if (whole < 3600)
    std::snprintf(buf, sizeof buf, "%.0f:%02.0f%s", std::floor(whole / 60), std::fmod(whole, 60), hundredths.data());
  else
    std::snprintf(buf, sizeof buf, "%.0f:%02.0f:%02.0f%s", std::floor(whole / 3600), std::floor(std::fmod(whole, 3600) / 60),
                  std::fmod(whole, 60), hundredths.data());
  return buf;
}

void add_duration(std::vector<Tag>& tags) {
  const auto rate = number_of(tags, "SampleRate");
  const auto frames = number_of(tags, "TotalFrames");
  const auto per_frame = number_of(tags, "BlocksPerFrame");
  const auto final_blocks = number_of(tags, "FinalFrameBlocks");
  // Any missing factor, a zero rate or zero frames gives no Duration.
  if (!rate || !frames || !per_frame || !final_blocks || *rate == 0 || *frames == 0) return;
  // In double throughout: the factors come from item texts and may be any 64-bit numbers.
  const double x = (double(*per_frame) * double(*frames - 1) + double(*final_blocks)) / double(*rate);
  char raw[400];
  std::snprintf(raw, sizeof raw, "%.6f", x);
  // The raw value keeps six decimals while the print text uses print_duration.
  tags.push_back(mk("Composite", "Duration", Value::string(raw), print_duration(x)));
}

void read_mac_header(ByteSpan d, std::vector<Tag>& tags) {
  const std::uint64_t n = d.size();
  if (n < 16) return;
  const std::string g = "APE";
  // From format version 3971 on, the header's offset and length are the u32s at 8 and 12.
  if (*get_u16le(d, 4) >= 3971) {
    const std::uint64_t at = *get_u32le(d, 8);
    const std::uint64_t h = *get_u32le(d, 12);
    // A header shorter than 12 bytes cannot hold its first three fields; each later field is read
    // only when the header length reaches it.
    if (at >= n || at + h > n || h < 12) return;
    tags.push_back(mk_number(g, "CompressionLevel", *get_u16le(d, at)));
    tags.push_back(mk_number(g, "BlocksPerFrame", *get_u32le(d, at + 4)));
    tags.push_back(mk_number(g, "FinalFrameBlocks", *get_u32le(d, at + 8)));
    if (h >= 16) tags.push_back(mk_number(g, "TotalFrames", *get_u32le(d, at + 12)));
    if (h >= 18) tags.push_back(mk_number(g, "BitsPerSample", *get_u16le(d, at + 16)));
    if (h >= 20) tags.push_back(mk_number(g, "Channels", *get_u16le(d, at + 18)));
    if (h >= 24) tags.push_back(mk_number(g, "SampleRate", *get_u32le(d, at + 20)));
    return;
  }
  // Older files use fixed offsets, with FinalFrameBlocks only when 32 bytes are present.
  if (n < 30) return;
  tags.push_back(mk_number(g, "CompressionLevel", *get_u16le(d, 6)));
  tags.push_back(mk_number(g, "Channels", *get_u16le(d, 10)));
  tags.push_back(mk_number(g, "SampleRate", *get_u32le(d, 12)));
  tags.push_back(mk_number(g, "TotalFrames", *get_u32le(d, 24)));
  if (n >= 32) tags.push_back(mk_number(g, "FinalFrameBlocks", *get_u32le(d, 28)));
}

std::string profile_text(std::uint32_t profile) {
  static constexpr const char* kProfiles[16] = {
      nullptr,     "Unstable/Experimental", nullptr,      nullptr,         nullptr,       "0",
      "1",         "2 (Telephone)",         "3 (Thumb)",  "4 (Radio)",     "5 (Standard)", "6 (Xtreme)",
      "7 (Insane)", "8 (BrainDead)",        "9",          "10"};
  // Masking to four bits keeps the index in range; null entries print the plain number.
  return kProfiles[profile & 15] ? kProfiles[profile & 15] : std::to_string(profile);
}

void read_sv7_header(ByteSpan h, std::vector<Tag>& tags) {
  std::uint32_t w[8];
  // The caller passes exactly 32 bytes, read as eight little-endian words.
  for (int i = 0; i < 8; ++i) w[i] = *get_u32le(h, 4 * i);
  // Two bits of the third word pick one of these four rates.
  static constexpr std::uint32_t kRates[] = {44100, 48000, 37800, 32000};
  const std::string g = "MPC";
  tags.push_back(mk_number(g, "TotalFrames", w[1]));
  tags.push_back(mk_number(g, "SampleRate", kRates[(w[2] >> 16) & 3]));
  const std::uint32_t profile = (w[2] >> 20) & 15;
  tags.push_back(mk(g, "Quality", Value::string(std::to_string(profile)), profile_text(profile)));
  tags.push_back(mk_number(g, "MaxBand", (w[2] >> 24) & 63));
  tags.push_back(mk_number(g, "ReplayGainTrackPeak", w[3] & 0xFFFF));
  tags.push_back(mk_number(g, "ReplayGainTrackGain", w[3] >> 16));
  tags.push_back(mk_number(g, "ReplayGainAlbumPeak", w[4] & 0xFFFF));
  tags.push_back(mk_number(g, "ReplayGainAlbumGain", w[4] >> 16));
  for (auto [name, bit] : {std::pair{"FastSeek", 19}, std::pair{"Gapless", 31}}) {
    const bool set = (w[5] >> bit) & 1;
    tags.push_back(mk(g, name, Value::string(set ? "1" : "0"), set ? "Yes" : "No"));
  }
  const std::uint32_t e = w[6] >> 24;
  char version[16];
  // Encoder codes of 100 and up print as dotted digits (116 gives "1.1.6"); lower codes print as
  // they are.
  std::snprintf(version, sizeof version, "%u.%u.%u", e / 100, e % 100 / 10, e % 10);
  tags.push_back(mk(g, "EncoderVersion", Value::string(std::to_string(e)), e < 100 ? std::to_string(e) : version));
}

}  // namespace

Result<std::vector<Tag>> read_ape(std::span<const std::uint8_t> d) {
  if (d.size() < 4) return Error::invalid_data("not an APE file");
  std::vector<Tag> tags;
  // A file may also start with a bare APETAGEX block and then carry only items.
  if (has_bytes_at(d, 0, "MAC ")) read_mac_header(d, tags);
  else if (!has_bytes_at(d, 0, "APETAGEX")) return Error::invalid_data("not an APE file");
  parse_ape_tags(d, tags, "APE");
  add_duration(tags);
  return tags;
}

Result<std::vector<Tag>> read_mpc(std::span<const std::uint8_t> d) {
  if (d.size() < 4) return Error::invalid_data("not an MPC file");
  std::uint64_t skip = 0;
  // The ID3v2 size is four 7-bit bytes plus the 10-byte header: bytes 00 00 02 01 skip 257 + 10 =
  // 267 bytes.
  if (d.size() >= 10 && has_bytes_at(d, 0, "ID3"))
    skip = ((std::uint64_t(d[6] & 0x7F) << 21) | (std::uint64_t(d[7] & 0x7F) << 14) |
            (std::uint64_t(d[8] & 0x7F) << 7) | (d[9] & 0x7F)) + 10;
  // MPEG frame headers found in Musepack audio would be noise: only the ID3 tags are kept.
  std::vector<Tag> tags = id3::read_id3_tags(d);
  // A skip past the end falls back to the start of the data.
  const std::uint64_t start = skip < d.size() ? skip : 0;
  // The SV7 header is read only when "MP+" has stream version 7 in the low nibble of its fourth
  // byte and all 32 header bytes are present.
  if (const auto h = sub_span(d, start, 32); h && has_bytes_at(*h, 0, "MP+") && ((*h)[3] & 0x0F) == 7)
    read_sv7_header(*h, tags);
  parse_ape_tags(d, tags, "MPC");
  return tags;
}

}  // namespace metaweft::formats::ape
