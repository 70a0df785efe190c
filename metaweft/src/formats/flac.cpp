/*
 * Reads the metadata blocks of a FLAC stream and turns STREAMINFO, Vorbis comment and picture
 * blocks into tags in the FLAC group. read_flac walks the block chain after the "fLaC" marker and
 * dispatches on each block's type. It stops at the last-block flag or at the first block that
 * would overrun the data. Vorbis comment keys map through lookup_key or generated_name, and a
 * base64 METADATA_BLOCK_PICTURE comment is decoded and parsed like a picture block. Tags from
 * STREAMINFO, the vendor string and pictures are marked as describing the file.
 */
#include "formats/flac.hpp"

#include <cstdio>
#include <string>
#include <unordered_map>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/media_text.hpp"

namespace metaweft::formats::flac {
namespace {

// Every tag and what it copies is charged; past the budget tags are dropped.
void mk(std::vector<Tag>& tags, std::string name, std::string description, Value raw) {
  // The display string is built first because its length is part of the charge. Binary values are
  // charged by byte count instead of display text, and only after the text charge passes.
  Tag t;
  t.print_value = raw.to_display_string();
  const auto* bin = raw.get_if<Value::Binary>();
  const std::uint64_t text = bin ? 0 : 2 * t.print_value.size();
  if (!read_budget::charge_text(sizeof(Tag) + 2 * name.size() + description.size() + text)) return;
  if (bin && !read_budget::charge(bin->bytes.size())) return;
  // Identity comes from the name, and the group is the same for every FLAC tag.
  t.id = TagId::text(name);
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = TagGroup{"FLAC", "FLAC", "Audio"};
  t.raw_value = std::move(raw);
  tags.push_back(std::move(t));
}

struct KeyName {
  const char* name;
  const char* description;
};

// Expects the key already upper-cased. The map is built once, on first call, and several spellings
// share one entry: TRACK and TRACKNUMBER both give TrackNumber. Returns nullptr for an unknown
// key; otherwise it returns a pointer into the static map that stays valid for the program's life.
const KeyName* lookup_key(const std::string& upper) {
  static const std::unordered_map<std::string, KeyName> kKeys{
      {"TITLE", {"Title", "Title"}}, {"ARTIST", {"Artist", "Artist"}}, {"ALBUM", {"Album", "Album"}},
      {"ALBUMARTIST", {"AlbumArtist", "Album Artist"}}, {"ALBUM ARTIST", {"AlbumArtist", "Album Artist"}},
      {"DATE", {"Date", "Date"}}, {"GENRE", {"Genre", "Genre"}},
      {"TRACK", {"TrackNumber", "Track Number"}}, {"TRACKNUMBER", {"TrackNumber", "Track Number"}},
      {"TRACKTOTAL", {"TrackTotal", "Total Tracks"}}, {"TOTALTRACKS", {"TrackTotal", "Total Tracks"}},
      {"DISC", {"DiscNumber", "Disc Number"}}, {"DISCNUMBER", {"DiscNumber", "Disc Number"}},
      {"DISCTOTAL", {"DiscTotal", "Total Discs"}}, {"TOTALDISCS", {"DiscTotal", "Total Discs"}},
      {"COMMENT", {"Comment", "Comment"}}, {"DESCRIPTION", {"Comment", "Comment"}},
      {"COMPOSER", {"Composer", "Composer"}}, {"LYRICIST", {"Lyricist", "Lyricist"}},
      {"PERFORMER", {"Performer", "Performer"}}, {"CONDUCTOR", {"Conductor", "Conductor"}},
      {"LABEL", {"Publisher", "Publisher"}}, {"PUBLISHER", {"Publisher", "Publisher"}},
      {"COPYRIGHT", {"Copyright", "Copyright"}}, {"LICENSE", {"License", "License"}},
      {"LANGUAGE", {"Language", "Language"}}, {"ISRC", {"ISRC", "ISRC"}}, {"ENCODER", {"Encoder", "Encoder"}},
      {"ENCODED-BY", {"EncodedBy", "Encoded By"}}, {"BPM", {"BPM", "Beats Per Minute"}},
      {"TEMPO", {"BPM", "Beats Per Minute"}}, {"COVERART", {"CoverArt", "Cover Art"}},
      {"COVERARTMIME", {"CoverArtMIMEType", "Cover Art MIME Type"}},
      {"REPLAYGAIN_TRACK_GAIN", {"ReplayGainTrackGain", "ReplayGain Track Gain"}},
      {"REPLAYGAIN_TRACK_PEAK", {"ReplayGainTrackPeak", "ReplayGain Track Peak"}},
      {"REPLAYGAIN_ALBUM_GAIN", {"ReplayGainAlbumGain", "ReplayGain Album Gain"}},
      {"REPLAYGAIN_ALBUM_PEAK", {"ReplayGainAlbumPeak", "ReplayGain Album Peak"}},
      {"METADATA_BLOCK_PICTURE", {"Picture", "Picture"}}};
  auto it = kKeys.find(upper);
  return it == kKeys.end() ? nullptr : &it->second;
}

// Pieces split at spaces and underscores, each with its first character upper-cased and the
// rest lower-cased, joined.
std::string generated(std::string_view text) {
  // For example, "CUSTOM_field note" gives "CustomFieldNote". Empty pieces from doubled separators
  // are skipped. The <= bound lets the last piece, or an empty one after a trailing separator, be
  // handled before start passes the end.
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(" _", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    if (!piece.empty()) {
      std::size_t pos = 0;
      encoding::next_code_point(piece, pos);
      out += encoding::to_upper(piece.substr(0, pos));
      out += encoding::to_lower(piece.substr(pos));
    }
    start = end + 1;
  }
  return out;
}

// Keeps only the parts before the first colon and between the first and second colon, so
// "EXTRA:note:x" gives "Extra" + "Note" = "ExtraNote".
std::string generated_name(std::string_view key) {
  const std::size_t colon = key.find(':');
  if (colon == std::string_view::npos) return generated(key);
  const std::string_view rest = key.substr(colon + 1);
  return generated(key.substr(0, colon)) + generated(rest.substr(0, rest.find(':')));
}

// Case-insensitive for ASCII letters only; every other byte must match exactly.
bool is_picture_key(std::string_view key) {
  constexpr std::string_view kKey = "METADATA_BLOCK_PICTURE";
  if (key.size() != kKey.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    char c = key[i];
    if (c >= 'a' && c <= 'z') c = char(c - 32);
    if (c != kKey[i]) return false;
  }
  return true;
}

const char* picture_type(std::uint32_t t) {
  static constexpr const char* kTypes[] = {
      "Other", "File Icon", "Other File Icon", "Front Cover", "Back Cover", "Leaflet Page", "Media",
      "Lead Artist", "Artist", "Conductor", "Band", "Composer", "Lyricist", "Recording Location",
      "During Recording", "During Performance", "Movie Screen Capture", "A Bright Coloured Fish",
      "Illustration", "Band Logo", "Publisher Logo"};
  // kTypes holds 21 names, indexed 0 to 20; any larger type falls back to "Picture".
  return t <= 20 ? kTypes[t] : "Picture";
}

// Needs at least 34 bytes, which read_flac checks before calling. Fields are big-endian and
// bit-packed; the 24-bit frame sizes sit at bytes 4-6 and 7-9. They are read as 32-bit words from
// offsets 3 and 6, with the top byte masked away. With b[10..13] = 0A C4 42 F0: rate is 0xA000 |
// 0xC40 | 4 = 44100, channels are ((0x42 >> 1) & 7) + 1 = 2, and bits per sample are ((0 << 4) |
// 0xF) + 1 = 16.
void read_streaminfo(ByteSpan b, std::vector<Tag>& tags) {
  const std::uint32_t rate = (std::uint32_t(b[10]) << 12) | (std::uint32_t(b[11]) << 4) | (b[12] >> 4);
  // A 36-bit count: the low nibble of byte 13 sits above the 32 bits at 14, so it is shown as text
  // rather than in a 32-bit value.
  const std::uint64_t total = (std::uint64_t(b[13] & 0x0F) << 32) | *get_u32be(b, 14);
  mk(tags, "BlockSizeMin", "Block Size Min", Value::u16(*get_u16be(b, 0)));
  mk(tags, "BlockSizeMax", "Block Size Max", Value::u16(*get_u16be(b, 2)));
  mk(tags, "FrameSizeMin", "Frame Size Min", Value::u32(*get_u32be(b, 3) & 0xFFFFFF));
  mk(tags, "FrameSizeMax", "Frame Size Max", Value::u32(*get_u32be(b, 6) & 0xFFFFFF));
  mk(tags, "SampleRate", "Sample Rate", Value::u32(rate));
  mk(tags, "Channels", "Channels", Value::u8(std::uint8_t(((b[12] >> 1) & 7) + 1)));
  mk(tags, "BitsPerSample", "Bits Per Sample", Value::u16(std::uint16_t((((b[12] & 1) << 4) | (b[13] >> 4)) + 1)));
  mk(tags, "TotalSamples", "Total Samples", Value::string(std::to_string(total)));
  std::string md5;
  char hex[3];
  // Bytes 18 to 33 are written as lower-case hex, two digits per byte.
  for (std::size_t i = 18; i < 34; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", b[i]);
    md5 += hex;
  }
  mk(tags, "MD5Signature", "MD5 Signature", Value::string(md5));
  // Skipped when rate or total is zero, so there is no division by zero; 441000 samples at 44100
  // give 10 seconds.
  if (rate != 0 && total != 0)
    mk(tags, "Duration", "Duration", Value::string(media_text::minutes_duration(double(total) / rate)));
}

}  // namespace

// Drops newlines, carriage returns and spaces, then decodes complete groups of four characters; up
// to three leftover characters are ignored. A group whose first two characters are not base64
// digits ends decoding. A non-digit third or fourth character omits the byte it would produce. The
// optional is always filled, and undecodable text gives an empty vector.
std::optional<Bytes> base64_decode(std::string_view text) {
  std::string chars;
  for (char c : text)
    if (c != '\n' && c != '\r' && c != ' ') chars.push_back(c);
  Bytes out;
  for (std::size_t i = 0; i + 4 <= chars.size(); i += 4) {
    const int a = encoding::base64_digit(chars[i]), b = encoding::base64_digit(chars[i + 1]);
    int c = encoding::base64_digit(chars[i + 2]);
    const int d = encoding::base64_digit(chars[i + 3]);
    if (a < 0 || b < 0) break;
    out.push_back(std::uint8_t((a << 2) | (b >> 4)));
    if (c >= 0) out.push_back(std::uint8_t((b << 4) | (c >> 2)));
    else c = 255;
    if (d >= 0) out.push_back(std::uint8_t((c << 6) | d));
  }
  return out;
}

// The layout is: type, MIME length m, MIME text at 8, description length d at 8+m, and the
// description at 12+m. Five 32-bit fields follow at p = m+12+d, with the picture bytes at p+20. 32
// bytes is the size when both strings are empty. The sums are 64-bit, so 32-bit lengths cannot
// wrap.
void parse_flac_picture(std::span<const std::uint8_t> b, std::vector<Tag>& tags) {
  const std::uint64_t n = b.size();
  if (n < 32) return;
  const std::uint64_t m = *get_u32be(b, 4);
  if (n < m + 8) return;
  const std::string mime = encoding::decode_utf8_or_latin1(b.subspan(8, m));
  if (n < m + 12) return;
  const std::uint64_t d = *get_u32be(b, 8 + m);
  const std::uint64_t p = m + 12 + d;
  const std::string description = d != 0 && n >= p ? encoding::decode_utf8_or_latin1(b.subspan(m + 12, d)) : "";
  // No tag is emitted unless all five fields after the description are present.
  if (n < p + 20) return;
  mk(tags, "PictureType", "Picture Type", Value::string(picture_type(*get_u32be(b, 0))));
  mk(tags, "PictureMIMEType", "Picture MIME Type", Value::string(mime));
  mk(tags, "PictureDescription", "Picture Description", Value::string(description));
  mk(tags, "PictureWidth", "Picture Width", Value::u32(*get_u32be(b, p)));
  mk(tags, "PictureHeight", "Picture Height", Value::u32(*get_u32be(b, p + 4)));
  mk(tags, "PictureBitsPerPixel", "Picture Bits Per Pixel", Value::u32(*get_u32be(b, p + 8)));
  mk(tags, "PictureIndexedColors", "Picture Indexed Colors", Value::u32(*get_u32be(b, p + 12)));
  const std::uint32_t length = *get_u32be(b, p + 16);
  // Reports the declared length even when fewer bytes follow.
  mk(tags, "PictureLength", "Picture Length", Value::u32(length));
  // The picture bytes are cut to what the block holds, and no Picture tag is made when none
  // remain.
  const std::uint64_t end = std::min<std::uint64_t>(p + 20 + length, n);
  if (end > p + 20) mk(tags, "Picture", "Picture", Value::binary(Bytes(b.begin() + p + 20, b.begin() + end)));
}

// Vorbis comment lengths and counts are little-endian, unlike the big-endian block headers
// read_flac reads.
void parse_vorbis_comments(std::span<const std::uint8_t> b, std::vector<Tag>& tags) {
  if (b.size() < 8) return;
  const std::uint64_t vendor_length = *get_u32le(b, 0);
  if (vendor_length + 4 > b.size()) return;
  std::string vendor = encoding::decode_utf8_or_latin1(b.subspan(4, vendor_length));
  const std::size_t from = tags.size();
  if (!vendor.empty()) mk(tags, "Vendor", "Encoder", Value::string(std::move(vendor)));
  misc::mark_describes_file(tags, from);  // the library that encoded the stream
  if (vendor_length + 8 > b.size()) return;
  // A count larger than the entries present does no harm; the loop also stops when no 4-byte
  // length fits.
  const std::uint32_t count = *get_u32le(b, 4 + vendor_length);
  std::uint64_t pos = vendor_length + 8;
  for (std::uint32_t i = 0; i < count && in_range(b.size(), pos, 4); ++i) {
    const std::uint64_t length = *get_u32le(b, pos);
    // An entry that runs past the block ends the whole parse, keeping the tags already made.
    if (!in_range(b.size(), pos + 4, length)) return;
    const std::string text = encoding::decode_utf8_or_latin1(b.subspan(pos + 4, length));
    pos += 4 + length;
    // Splits at the first '=', so a value may itself contain '='. Entries without '=' are skipped.
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = text.substr(0, eq);
    std::string value = text.substr(eq + 1);
    if (is_picture_key(key)) {
      const auto picture = base64_decode(encoding::trim_whitespace(value));
      const std::size_t at = tags.size();
      // The decoded bytes are charged before parsing; if the budget refuses, the picture yields no
      // tags.
      if (picture && read_budget::charge(picture->size())) parse_flac_picture(*picture, tags);
      misc::mark_describes_file(tags, at);
      continue;
    }
    // Keys match case-insensitively. When the resulting name equals the key as written,
    // generated_name supplies both name and description, so "my_field" becomes "MyField". This
    // covers any unknown key and a known key spelled exactly like its name.
    const KeyName* known = lookup_key(encoding::to_upper(key));
    std::string name = known ? known->name : key, description = known ? known->description : key;
    if (name == key) description = name = generated_name(key);
    mk(tags, std::move(name), std::move(description), Value::string(std::move(value)));
  }
}

Result<std::vector<Tag>> read_flac(std::span<const std::uint8_t> d) {
  // Needs the marker plus at least one 4-byte block header.
  if (d.size() < 8 || !has_bytes_at(d, 0, "fLaC")) return Error::invalid_data("not a FLAC file");
  std::vector<Tag> tags;
  for (std::uint64_t pos = 4; in_range(d.size(), pos, 4);) {
    // In the block header, bit 7 flags the last block and the low 7 bits give the type. The next
    // three bytes are a big-endian body length, taken by masking the header byte out of a 32-bit
    // read.
    const std::uint8_t header = d[pos];
    const std::uint64_t length = *get_u32be(d, pos) & 0xFFFFFF;
    // A body that runs past the data stops the walk instead of reading a partial block.
    if (!in_range(d.size(), pos + 4, length)) break;
    const ByteSpan body = d.subspan(pos + 4, length);
    const std::size_t from = tags.size();
    switch (header & 0x7F) {
      case 0:
        // A STREAMINFO body under 34 bytes yields no tags.
        if (length >= 34) read_streaminfo(body, tags);
        misc::mark_describes_file(tags, from);
        break;
      case 4: parse_vorbis_comments(body, tags); break;
      case 6:
        // The picture's own header fields mean nothing without its bytes, which never travel.
        parse_flac_picture(body, tags);
        misc::mark_describes_file(tags, from);
        break;
      default: break;
    }
    // Checked after the block is handled, so the last block's tags are kept.
    if (header & 0x80) break;
    pos += 4 + length;
  }
  return tags;
}

}  // namespace metaweft::formats::flac
