/*
 * Reads ID3v2 frames from the start of a file, an ID3v1 trailer from its last 128 bytes, and, for
 * MP3, the first MPEG audio frame header. read_id3v2_tag walks the frames and looks each id up in
 * the version 2.2 or the version 2.3/2.4 table. It hands each known frame body to handle_frame,
 * which picks a decoder by Kind that appends tags. read_id3_and_audio then adds ID3v1 fields whose
 * names are still missing and the combined tag size. When asked, it also reads the first frame
 * header found within 4096 bytes after the v2 tag. A Xing/Info or VBRI frame there gives an exact
 * duration, and otherwise the bitrate gives an approximate one. Text copied from the file is
 * charged to the read budget: once the budget is spent, text tags are dropped and picture bytes
 * are replaced by a size note.
 */
#include "formats/id3.hpp"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "formats/media_text.hpp"
#include "formats/mpeg_audio.hpp"

namespace metaweft::formats::id3 {
namespace {

namespace enc = metaweft::encoding;

// Indexed by the ID3v1 genre byte and by the number in a TCON/TCO text; genre_name returns nullptr
// for any index at or past kGenreCount.
constexpr const char* kGenres[kGenreCount] = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz",
    "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno",
    "Industrial", "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno",
    "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental",
    "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise", "Alt. Rock", "Bass", "Soul", "Punk",
    "Space", "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic", "Darkwave",
    "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy",
    "Cult", "Gangsta Rap", "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American",
    "Cabaret", "New Wave", "Psychedelic", "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal",
    "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock", "Folk",
    "Folk-Rock", "National Folk", "Swing", "Fast-Fusion", "Bebop", "Latin", "Revival", "Celtic",
    "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock",
    "Symphonic Rock", "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour",
    "Speech", "Chanson", "Opera", "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus",
    "Porn Groove", "Satire", "Slow Jam", "Club", "Tango", "Samba", "Folklore", "Ballad",
    "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock", "Drum Solo", "A Cappella",
    "Euro-House", "Dance Hall", "Goa", "Drum & Bass", "Club-House", "Hardcore", "Terror", "Indie",
    "BritPop", "Afro-Punk", "Polsk Punk", "Beat", "Christian Gangsta Rap", "Heavy Metal",
    "Black Metal", "Crossover", "Contemporary Christian", "Christian Rock", "Merengue", "Salsa",
    "Thrash Metal", "Anime", "JPop", "Synthpop", "Abstract", "Art Rock", "Baroque", "Bhangra",
    "Big Beat", "Breakbeat", "Chillout", "Downtempo", "Dub", "EBM", "Eclectic", "Electro",
    "Electroclash", "Emo", "Experimental", "Garage", "Global", "IDM", "Illbient", "Industro-Goth",
    "Jam Band", "Krautrock", "Leftfield", "Lounge", "Math Rock", "New Romantic", "Nu-Breakz",
    "Post-Punk", "Post-Rock", "Psytrance", "Shoegaze", "Space Rock", "Trop Rock", "World Music",
    "Neoclassical", "Audiobook", "Audio Theatre", "Neue Deutsche Welle", "Podcast", "Indie Rock",
    "G-Funk", "Dubstep", "Garage Rock", "Psybient"};

// Indexed by the picture-type byte of a version 2.2 PIC frame; decode_pic only indexes it for
// values up to 20, its last entry, and prints "Unknown" above that.
constexpr const char* kPictureTypes[] = {
    "Other", "32x32 PNG Icon", "Other Icon", "Front Cover", "Back Cover", "Leaflet", "Media",
    "Lead Artist", "Artist", "Conductor", "Band", "Composer", "Lyricist",
    "Recording Studio or Location", "Recording Session", "Performance",
    "Capture from Movie or Video", "Bright(ly) Colored Fish", "Illustration", "Band Logo",
    "Publisher Logo"};

// Picks the decoder handle_frame uses; Text, Genre and Compilation share the plain text path and
// differ only in how the decoded string is reworked afterwards.
enum class Kind { Text, Genre, Compilation, Comment, Apic, Txxx, Woar, Wxxx, Pcnt, Popm, Pic, Rva };
// One row of a frame table: the frame id, matched exactly, the tag name and description to emit,
// and the decoding kind. Rows with empty names take their names from the frame's own content or
// from fixed names inside their decoders.
struct FrameDef {
  const char* id;
  const char* name;
  const char* description;
  Kind kind;
};

// Four-character ids for major versions 3 and 4; find_frame returns the first matching row, and
// TYER and TDRC both yield a tag named Year.
constexpr FrameDef kFrames4[] = {
    {"TIT1", "Grouping", "Grouping", Kind::Text},
    {"TIT2", "Title", "Title", Kind::Text},
    {"TIT3", "Subtitle", "Subtitle", Kind::Text},
    {"TPE1", "Artist", "Artist", Kind::Text},
    {"TPE2", "Band", "Band", Kind::Text},
    {"TPE3", "Conductor", "Conductor", Kind::Text},
    {"TPE4", "InterpretedBy", "Interpreted By", Kind::Text},
    {"TALB", "Album", "Album", Kind::Text},
    {"TRCK", "Track", "Track", Kind::Text},
    {"TPOS", "PartOfSet", "Part of Set", Kind::Text},
    {"TYER", "Year", "Year", Kind::Text},
    {"TDRC", "Year", "Year", Kind::Text},
    {"TCON", "Genre", "Genre", Kind::Genre},
    {"TCOM", "Composer", "Composer", Kind::Text},
    {"TENC", "EncodedBy", "Encoded By", Kind::Text},
    {"TBPM", "BeatsPerMinute", "Beats Per Minute", Kind::Text},
    {"TLEN", "Length", "Length", Kind::Text},
    {"TPUB", "Publisher", "Publisher", Kind::Text},
    {"TLAN", "Language", "Language", Kind::Text},
    {"TCOP", "Copyright", "Copyright", Kind::Text},
    {"TSSE", "EncoderSettings", "Encoder Settings", Kind::Text},
    {"TSRC", "ISRC", "ISRC", Kind::Text},
    {"TCMP", "Compilation", "Compilation", Kind::Compilation},
    {"COMM", "Comment", "Comment", Kind::Comment},
    {"USLT", "Lyrics", "Lyrics", Kind::Comment},
    {"APIC", "Picture", "Picture", Kind::Apic},
    {"TXXX", "", "", Kind::Txxx},
    {"WOAR", "ArtistURL", "Artist URL", Kind::Woar},
    {"WXXX", "", "", Kind::Wxxx},
    {"PCNT", "PlayCounter", "Play Counter", Kind::Pcnt},
    {"POPM", "Popularimeter", "Popularimeter", Kind::Popm},
};

// Three-character ids of major version 2 tags, whose frame headers are 6 bytes instead of 10.
constexpr FrameDef kFrames3[] = {
    {"TT1", "Grouping", "Grouping", Kind::Text},
    {"TT2", "Title", "Title", Kind::Text},
    {"TP1", "Artist", "Artist", Kind::Text},
    {"TP2", "Band", "Band", Kind::Text},
    {"TAL", "Album", "Album", Kind::Text},
    {"TRK", "Track", "Track", Kind::Text},
    {"TPA", "PartOfSet", "Part of Set", Kind::Text},
    {"TYE", "Year", "Year", Kind::Text},
    {"TCO", "Genre", "Genre", Kind::Genre},
    {"TCM", "Composer", "Composer", Kind::Text},
    {"TEN", "EncodedBy", "Encoded By", Kind::Text},
    {"TCP", "Compilation", "Compilation", Kind::Compilation},
    {"COM", "Comment", "Comment", Kind::Comment},
    {"ULT", "Lyrics", "Lyrics", Kind::Comment},
    {"PIC", "", "", Kind::Pic},
    {"RVA", "RelativeVolumeAdjustment", "Relative Volume Adjustment", Kind::Rva},
};

void strip_trailing_nul(std::string& s) {
  while (!s.empty() && s.back() == '\0') s.pop_back();
}

std::string decode_utf16(ByteSpan b) {
  // Fewer than two bytes cannot hold the byte-order mark, so the result is empty.
  if (b.size() < 2) return {};
  if (b[0] == 0xFF && b[1] == 0xFE) return enc::decode_utf16le(b.subspan(2));
  // Any other first pair is taken for a mark, so text without one loses its first character.
  return enc::decode_utf16be(b.subspan(2));
}

// Maps the ID3v2 encoding byte: 0 is ISO-8859-1, 1 is UTF-16 with a byte-order mark, 2 is UTF-16BE
// without one, and 3 or any other value is read as UTF-8 with a Latin-1 fallback.
std::string decode_raw_text(ByteSpan b, std::uint8_t encoding) {
  switch (encoding) {
    case 0: return enc::latin1_to_utf8(b);
    case 1: return decode_utf16(b);
    case 2: return enc::decode_utf16be(b);
    default: return enc::decode_utf8_or_latin1(b);
  }
}

// Where the string starting at `from` ends: its terminator's offset, or nothing.
std::optional<std::size_t> terminator(ByteSpan d, std::size_t from, std::uint8_t encoding) {
  // Two-byte encodings end at a zero pair aligned to `from`, stepping by 2, so the zero halves of
  // two neighbouring characters are not mistaken for a terminator. Example: bytes 41 00 00 42 00
  // 00 searched from 0 end at 4, not at 1.
  if (encoding == 1 || encoding == 2) {
    for (std::size_t i = from; i + 1 < d.size(); i += 2)
      if (d[i] == 0 && d[i + 1] == 0) return i;
    return std::nullopt;
  }
  for (std::size_t i = from; i < d.size(); ++i)
    if (d[i] == 0) return i;
  return std::nullopt;
}
// Bytes to step past the terminator found above: 2 for the UTF-16 encodings, 1 otherwise.
std::size_t terminator_size(std::uint8_t encoding) { return encoding == 1 || encoding == 2 ? 2 : 1; }

// A text built from file data, charged to the read's copy budget; false when it is spent.
bool push_text(std::vector<Tag>& tags, std::string name, std::string description, std::string text) {
  // The charge covers the name, the text and the Tag object itself; when it is refused, nothing is
  // pushed.
  if (!read_budget::charge_text(name.size() + text.size() + sizeof(Tag))) return false;
  tags.push_back(mk(std::move(name), std::move(description), Value::string(std::move(text))));
  return true;
}

void push_picture(std::vector<Tag>& tags, ByteSpan bytes) {
  // When the copy budget allows, the bytes are copied into the tag; otherwise the tag keeps an
  // empty binary value and prints only the size, e.g. "(Binary data 52000 bytes)".
  if (read_budget::charge(bytes.size())) {
    tags.push_back(mk("Picture", "Picture", Value::binary(Bytes(bytes.begin(), bytes.end()))));
    return;
  }
  Tag t = mk("Picture", "Picture", Value::binary({}));
  t.print_value = "(Binary data " + std::to_string(bytes.size()) + " bytes)";
  tags.push_back(std::move(t));
}

// The first byte is the encoding and the rest is the text; an empty frame, or one whose text is
// only zero bytes, gives nothing, so no empty tag is emitted.
std::optional<std::string> decode_id3_text(ByteSpan d) {
  if (d.empty()) return std::nullopt;
  std::string s = decode_raw_text(d.subspan(1), d[0]);
  strip_trailing_nul(s);
  if (s.empty()) return std::nullopt;
  return s;
}

// TXXX and WXXX: encoding, description up to its terminator, then the value bytes.
struct UserFrame {
  // Decoded in the frame's encoding, with trailing zero bytes removed.
  std::string description;
  // The raw bytes after the description's terminator, still undecoded; empty when no terminator is
  // found.
  ByteSpan value;
};
// Needs the encoding byte plus at least one more. Without a terminator, everything after the
// encoding byte becomes the description. std::min keeps the value's start inside the frame when
// the terminator ends it, which gives an empty value. Example: 00 41 00 78 gives description "A"
// and value "x".
std::optional<UserFrame> split_user_frame(ByteSpan d) {
  if (d.size() < 2) return std::nullopt;
  const std::uint8_t e = d[0];
  UserFrame f;
  if (auto t = terminator(d, 1, e)) {
    f.description = decode_raw_text(d.subspan(1, *t - 1), e);
    f.value = d.subspan(std::min(d.size(), *t + terminator_size(e)));
  } else {
    f.description = decode_raw_text(d.subspan(1), e);
  }
  strip_trailing_nul(f.description);
  return f;
}

// The tag is named after the description, and its value is decoded in the frame's own encoding;
// frames with an empty description are dropped.
void decode_txxx(ByteSpan d, std::vector<Tag>& tags) {
  auto f = split_user_frame(d);
  if (!f || f->description.empty()) return;
  std::string value = decode_raw_text(f->value, d[0]);
  strip_trailing_nul(value);
  push_text(tags, f->description, f->description, std::move(value));
}

// The URL is always read as UTF-8 or Latin-1, whatever the encoding byte says; only the
// description follows that byte. An empty description names the tag UserURL.
void decode_wxxx(ByteSpan d, std::vector<Tag>& tags) {
  auto f = split_user_frame(d);
  if (!f) return;
  std::string url = enc::decode_utf8_or_latin1(f->value);
  strip_trailing_nul(url);
  const std::string name = f->description.empty() ? "UserURL" : f->description;
  push_text(tags, name, name, std::move(url));
}

// Layout: encoding byte, three-byte language, a description ending in a terminator, then the text.
// The description is searched from offset 4 only to find where the text starts, and it is not
// kept. Example: 00 'e' 'n' 'g' 00 'h' 'i' finds the terminator at 4 and decodes "hi". Without a
// terminator, or with empty text, no tag is made.
void decode_comment(ByteSpan d, const FrameDef& def, std::vector<Tag>& tags) {
  if (d.size() <= 4) return;
  const std::uint8_t e = d[0];
  auto t = terminator(d, 4, e);
  if (!t) return;
  std::string text = decode_raw_text(d.subspan(std::min(d.size(), *t + terminator_size(e))), e);
  strip_trailing_nul(text);
  if (!text.empty()) push_text(tags, def.name, def.description, std::move(text));
}

// Layout: encoding byte, a MIME type ending in one zero byte, the picture-type byte, a description
// ending in a terminator, then the image bytes; only the image bytes are kept.
void decode_apic(ByteSpan d, std::vector<Tag>& tags) {
  if (d.size() <= 3) return;
  // z stops on the zero byte that ends the MIME type, or on the frame's end when there is none.
  std::size_t z = 1;
  while (z < d.size() && d[z] != 0) ++z;
  // The picture-type byte at z + 1 must exist, or the frame is ignored.
  if (z + 1 >= d.size()) return;
  const std::uint8_t e = d[0];
  const std::size_t desc = z + 2;  // after the MIME type's zero and the picture type
  std::optional<std::size_t> t = desc <= d.size() ? terminator(d, desc, e) : std::nullopt;
  // A description without a terminator still yields a Picture tag, with no bytes.
  if (!t) {
    push_picture(tags, {});
    return;
  }
  push_picture(tags, d.subspan(*t + terminator_size(e)));
}

// Version 2.2 layout: encoding byte, a three-character image format, the picture-type byte, a
// description ending in a terminator, then the image bytes. Without a terminator, the description
// runs to the frame's end and the picture is empty.
void decode_pic(ByteSpan d, std::vector<Tag>& tags) {
  if (d.size() < 6) return;
  const std::uint8_t e = d[0];
  std::string format = enc::decode_utf8_or_latin1(d.subspan(1, 3));
  const std::uint8_t type = d[4];
  auto t = terminator(d, 5, e);
  const std::size_t desc_end = t ? *t : d.size();
  std::string description = decode_raw_text(d.subspan(5, desc_end - 5), e);
  strip_trailing_nul(description);
  push_text(tags, "PictureFormat", "Picture Format", std::move(format));
  push_text(tags, "PictureType", "Picture Type", type <= 20 ? kPictureTypes[type] : "Unknown");
  push_text(tags, "PictureDescription", "Picture Description", std::move(description));
  push_picture(tags, t ? d.subspan(*t + terminator_size(e)) : ByteSpan{});
}

// Layout: e-mail text ending in a zero byte, one rating byte, then a big-endian play counter, read
// as 0 when fewer than four bytes follow. Example: 'x' 00 C4 00 00 00 05 prints "x 196 5".
void decode_popm(ByteSpan d, std::vector<Tag>& tags) {
  std::size_t z = 0;
  while (z < d.size() && d[z] != 0) ++z;
  if (z + 1 >= d.size()) return;
  const std::string email = enc::decode_utf8_or_latin1(d.subspan(0, z));
  const unsigned rating = d[z + 1];
  const std::uint32_t counter = get_u32be(d, z + 2).value_or(0);
  push_text(tags, "Popularimeter", "Popularimeter",
            email + " " + std::to_string(rating) + " " + std::to_string(counter));
}

// Layout: a flag byte, the bits per value, then each channel's volume and peak values, each of
// width bytes, big-endian. A value is scaled against the largest number the bit count holds. It
// turns negative when the channel's flag bit is clear. Example: bits 16 and a Right value of
// 0x8000 with flag 0x01 set give 32768 * 100 / 65535 = "+50.0% Right".
void decode_rva(ByteSpan d, std::vector<Tag>& tags) {
  if (d.size() < 2) return;
  const std::uint8_t flags = d[0];
  const unsigned bits = d[1];
  if (bits == 0) return;
  const std::size_t available = d.size() - 2;
  const std::size_t width = (bits + 7) / 8;
  // Wider than 64 bits: value and divisor in double.
  const double divisor = std::ldexp(1.0, int(bits)) - 1;
  struct Channel {
    const char* name;
    std::size_t value, peak;
    std::uint8_t flag;
  };
  // value and peak are slot indexes, in units of width, after the two header bytes; only the value
  // slot is printed, and the peak slot only decides whether the channel is present.
  static constexpr Channel kChannels[] = {{"Right", 0, 2, 0x01},     {"Left", 1, 3, 0x02},
                                          {"Back-right", 4, 6, 0x04}, {"Back-left", 5, 7, 0x08},
                                          {"Center", 8, 9, 0x10},    {"Bass", 10, 11, 0x20}};
  std::string text;
  for (const Channel& c : kChannels) {
    // Channels are taken in table order: as soon as the data stops short of a channel's peak slot,
    // that channel and all later ones are left out. Example: width 2 with 8 bytes covers Right and
    // Left, whose peak slot 3 ends at byte 8, but not Back-right.
    if (available < width * (c.peak + 1)) break;
    const ByteSpan b = d.subspan(2 + c.value * width, width);
    double v = 0;
    // Up to 8 bytes fit exactly in a 64-bit integer; wider values are built in double.
    if (width <= 8) {
      std::uint64_t u = 0;
      for (std::uint8_t x : b) u = (u << 8) | x;
      v = double(u);
    } else {
      for (std::uint8_t x : b) v = v * 256 + x;
    }
    double pct = v * 100 / divisor;
    // A zero value is never negated, so it prints as +0.0%.
    if (v != 0 && !(flags & c.flag)) pct = -pct;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%+.1f%% %s", pct, c.name);
    if (!text.empty()) text += ", ";
    text += buf;
  }
  if (!text.empty()) push_text(tags, "RelativeVolumeAdjustment", "Relative Volume Adjustment", std::move(text));
}

// Routes one frame body to its decoder by the row's kind; each decoder appends zero or more tags
// and ignores bodies too short for its layout.
void handle_frame(const FrameDef& def, ByteSpan d, std::vector<Tag>& tags) {
  switch (def.kind) {
    case Kind::Text: case Kind::Genre: case Kind::Compilation: {
      auto text = decode_id3_text(d);
      if (!text) return;
      if (def.kind == Kind::Genre) {
        *text = resolve_genre(*text);
      } else if (def.kind == Kind::Compilation) {
        // After trimming, "1" and "0" print as Yes and No; any other text is kept, trimmed.
        const std::string_view trimmed = enc::trim_whitespace(*text);
        *text = trimmed == "1" ? "Yes" : trimmed == "0" ? "No" : std::string(trimmed);
      }
      push_text(tags, def.name, def.description, std::move(*text));
      return;
    }
    case Kind::Comment: decode_comment(d, def, tags); return;
    case Kind::Apic: decode_apic(d, tags); return;
    case Kind::Txxx: decode_txxx(d, tags); return;
    case Kind::Wxxx: decode_wxxx(d, tags); return;
    case Kind::Woar: {
      // WOAR has no encoding byte, so the whole body is the URL.
      std::string url = enc::decode_utf8_or_latin1(d);
      strip_trailing_nul(url);
      push_text(tags, def.name, def.description, std::move(url));
      return;
    }
    case Kind::Pcnt:
      // Only the first four bytes of the counter are read, big-endian; a shorter counter gives no
      // tag.
      if (d.size() > 3) tags.push_back(mk(def.name, def.description, Value::u32(*get_u32be(d, 0))));
      return;
    case Kind::Popm: decode_popm(d, tags); return;
    case Kind::Pic: decode_pic(d, tags); return;
    case Kind::Rva: decode_rva(d, tags); return;
  }
}

// Linear search comparing each row's id exactly; ids not in the table give nullptr, and the caller
// skips them.
template <std::size_t N>
const FrameDef* find_frame(const FrameDef (&table)[N], std::string_view id) {
  for (const FrameDef& f : table)
    if (id == f.id) return &f;
  return nullptr;
}

// Four bytes of a synchsafe number, each byte taken whole.
std::uint64_t synchsafe_unmasked(ByteSpan d, std::uint64_t at) {
  // Example: 00 00 02 01 gives (2 << 7) + 1 = 257.
  return (std::uint64_t(d[at]) << 21) + (std::uint64_t(d[at + 1]) << 14) + (std::uint64_t(d[at + 2]) << 7) +
         d[at + 3];
}

// ISO-8859-1 field of an ID3v1 trailer: trimmed, then trailing zero bytes removed.
std::string latin1_string(ByteSpan b) {
  std::string s(enc::trim_whitespace(enc::latin1_to_utf8(b)));
  strip_trailing_nul(s);
  return s;
}

bool has_tag(const std::vector<Tag>& tags, std::string_view name) {
  for (const Tag& t : tags)
    if (t.name == name) return true;
  return false;
}

// Reads the fixed 128-byte trailer: title, artist and album at 3, 33 and 63 (30 bytes each), the
// year at 93 (4 bytes), the comment at 97 and the genre byte at 127. Empty fields are skipped. A
// field is added only when no tag of that name came from the ID3v2 tag, so v2 values win.
void read_id3v1(ByteSpan v1, std::vector<Tag>& tags) {
  std::vector<Tag> found;
  const auto text = [&](const char* name, std::size_t off, std::size_t len) {
    std::string s = latin1_string(v1.subspan(off, len));
    if (!s.empty()) found.push_back(mk(name, name, Value::string(std::move(s))));
  };
  text("Title", 3, 30);
  text("Artist", 33, 30);
  text("Album", 63, 30);
  text("Year", 93, 4);
  // A zero byte at 125 followed by a nonzero byte marks the ID3v1.1 layout: the comment shrinks to
  // 28 bytes, and byte 126 holds the track number.
  if (v1[125] == 0 && v1[126] != 0) {
    found.push_back(mk("Track", "Track", Value::u8(v1[126])));
    text("Comment", 97, 28);
  } else {
    text("Comment", 97, 30);
  }
  // Genre bytes at or past kGenreCount, such as 255, give no Genre tag.
  if (const char* g = genre_name(v1[127])) found.push_back(mk("Genre", "Genre", Value::string(g)));
  for (Tag& t : found)
    if (!has_tag(tags, t.name)) tags.push_back(std::move(t));
}

// `kbps`, when not 0, replaces the header's own rate (a VBR stream's average).
void read_frame_header(std::uint32_t h, std::vector<Tag>& tags, std::uint64_t kbps = 0) {
  // The fields sit in the low 24 bits: the version at bits 19-20 (3 = MPEG 1, 2 = MPEG 2, 0 = MPEG
  // 2.5, 1 reserved), the layer at 17-18 with 0 reserved, the bitrate index at 12-15, the
  // sample-rate index at 10-11, the channel mode at 6-7, and the flags below those.
  const unsigned version = (h >> 19) & 3;
  const unsigned layer_bits = (h >> 17) & 3;
  if (version == 1 || layer_bits == 0) return;
  const std::size_t from = tags.size();
  // Layer bits 3, 2 and 1 mean layers 1, 2 and 3.
  const unsigned layer = 4 - layer_bits;
  tags.push_back(mk("MPEGAudioVersion", "MPEG Audio Version",
                    Value::string(version == 3 ? "1" : version == 2 ? "2" : "2.5")));
  tags.push_back(mk("AudioLayer", "Audio Layer", Value::u32(layer)));
  // The table's rate is divided by 1000 to print kbps; an index that gives 0 adds no AudioBitrate
  // tag.
  if (kbps == 0) kbps = mpeg_audio::bitrate(version, layer, (h >> 12) & 15) / 1000;
  if (kbps != 0) tags.push_back(mk("AudioBitrate", "Audio Bitrate", Value::string(std::to_string(kbps) + " kbps")));
  if (const std::uint32_t sr = mpeg_audio::sample_rate(version, (h >> 10) & 3))
    tags.push_back(mk("SampleRate", "Sample Rate", Value::u32(sr)));
  static constexpr const char* kModes[] = {"Stereo", "Joint Stereo", "Dual Channel", "Single Channel"};
  tags.push_back(mk("ChannelMode", "Channel Mode", Value::string(kModes[(h >> 6) & 3])));
  const auto on_off = [](bool b) { return Value::string(b ? "On" : "Off"); };
  const auto flag = [](bool b) { return Value::string(b ? "True" : "False"); };
  // The mode-extension bits 4 and 5 are reported only for layer 3.
  if (layer == 3) {
    tags.push_back(mk("MSStereo", "MS Stereo", on_off(h & 0x20)));
    tags.push_back(mk("IntensityStereo", "Intensity Stereo", on_off(h & 0x10)));
  }
  tags.push_back(mk("CopyrightFlag", "Copyright Flag", flag(h & 0x08)));
  tags.push_back(mk("OriginalMedia", "Original Media", flag(h & 0x04)));
  static constexpr const char* kEmphasis[] = {"None", "50/15 ms", "reserved", "CCIT J.17"};
  tags.push_back(mk("Emphasis", "Emphasis", Value::string(kEmphasis[h & 3])));
  misc::mark_describes_file(tags, from);  // how the audio is coded
}

// Packs bytes at+1 to at+3 into 24 bits and leaves out the leading sync byte. Every field read
// from h lies in those 24 bits, at the same positions as in the full 4-byte header. Four bytes
// must exist at `at`.
std::uint32_t header_at(ByteSpan d, std::uint64_t at) {
  return (std::uint32_t(d[at + 1]) << 16) | (std::uint32_t(d[at + 2]) << 8) | d[at + 3];
}

struct FrameShape {
  unsigned version = 1, layer = 0;  // the reserved version: no usable header
  std::uint32_t bitrate = 0, sample_rate = 0;
};

// Reserved layer bits, or a bitrate or sample-rate index the tables reject, leave those fields at
// 0, which frame_length and header_frame treat as unusable.
FrameShape shape_of(std::uint32_t h) {
  FrameShape f;
  f.version = (h >> 19) & 3;
  if (((h >> 17) & 3) == 0) return f;
  f.layer = 4 - ((h >> 17) & 3);
  f.bitrate = mpeg_audio::bitrate(f.version, f.layer, (h >> 12) & 15);
  f.sample_rate = mpeg_audio::sample_rate(f.version, (h >> 10) & 3);
  return f;
}

// Layer 1 frames hold 384 samples, layer 3 frames of MPEG 2 and 2.5 hold 576, and all others hold
// 1152.
std::uint64_t samples_per_frame(const FrameShape& f) {
  if (f.layer == 1) return 384;
  return f.layer == 3 && f.version != 3 ? 576 : 1152;
}

// Bytes from this header to the next; 0 for free format and bad fields.
std::uint64_t frame_length(std::uint32_t h) {
  const FrameShape f = shape_of(h);
  if (f.version == 1 || f.layer == 0 || f.bitrate == 0 || f.sample_rate == 0) return 0;
  const std::uint64_t pad = (h >> 9) & 1;
  // Layer 1 counts in 4-byte slots: at 32000 bit/s and 32000 Hz, (12 + pad) * 4 gives 48 bytes
  // without padding.
  if (f.layer == 1) return (12 * std::uint64_t(f.bitrate) / f.sample_rate + pad) * 4;
  // Example for layer 3 MPEG 1 at 128000 bit/s and 44100 Hz: 1152 / 8 * 128000 / 44100 = 417
  // bytes, or 418 with the padding bit.
  return samples_per_frame(f) / 8 * std::uint64_t(f.bitrate) / f.sample_rate + pad;
}

// A Xing/Info or VBRI frame: LAME and ffmpeg start most files with one. It holds no audio and
// its bitrate is whatever made the frame big enough; it counts the stream's frames and bytes.
struct HeaderFrame {
  std::uint64_t frames = 0, bytes = 0;
  bool vbr = false;
};

// Looks for Xing or Info after the side information, then for VBRI at the fixed offset 36; only
// layer 3 frames are checked. Xing marks the stream as VBR, Info does not, and VBRI always does.
std::optional<HeaderFrame> header_frame(ByteSpan d, std::uint64_t at, std::uint32_t h) {
  const FrameShape f = shape_of(h);
  if (f.version == 1 || f.layer != 3) return std::nullopt;
  const bool mono = ((h >> 6) & 3) == 3;
  // The tag follows the side information, whose size depends on version and channels.
  const std::uint64_t xing = at + 4 + (f.version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17));
  HeaderFrame out;
  if (has_bytes_at(d, xing, "Xing") || has_bytes_at(d, xing, "Info")) {
    out.vbr = has_bytes_at(d, xing, "Xing");
    const auto flags = get_u32be(d, xing + 4);
    // Without a readable flags word, the frame still counts as a header frame, with zero frames
    // and bytes.
    if (!flags) return out;
    std::uint64_t p = xing + 8;
    // Flag bit 1 means a frame count follows; flag bit 2 means a byte count follows, placed after
    // the frame count only when that count is present.
    if (*flags & 1) {
      out.frames = get_u32be(d, p).value_or(0);
      p += 4;
    }
    if (*flags & 2) out.bytes = get_u32be(d, p).value_or(0);
    return out;
  }
  const std::uint64_t vbri = at + 36;
  if (!has_bytes_at(d, vbri, "VBRI")) return std::nullopt;
  out.vbr = true;
  // VBRI keeps its byte count 10 bytes and its frame count 14 bytes past its marker.
  out.bytes = get_u32be(d, vbri + 10).value_or(0);
  out.frames = get_u32be(d, vbri + 14).value_or(0);
  return out;
}

// The header tags of the stream whose first frame is at `at`, and its exact length in seconds
// when a header frame counts its frames.
std::optional<double> read_audio_start(ByteSpan d, std::uint64_t at, std::vector<Tag>& tags) {
  const std::uint32_t h = header_at(d, at);
  const auto info = header_frame(d, at, h);
  // Without a header frame, the first frame carries audio, and its own fields are reported.
  if (!info) {
    read_frame_header(h, tags);
    return std::nullopt;
  }
  const FrameShape f = shape_of(h);
  std::optional<double> seconds;
  std::uint64_t kbps = 0;
  // Exact duration is frames times samples per frame over the sample rate. Example: 1000 frames of
  // 1152 samples at 44100 Hz last 26.12 s. With 417000 bytes that is 417000 * 8 / 26.12 / 1000 =
  // about 127.7, plus 0.5, giving 128 kbps. Info frames leave kbps at 0, so the next frame's own
  // rate is used.
  if (info->frames != 0 && f.sample_rate != 0) {
    seconds = double(info->frames) * double(samples_per_frame(f)) / f.sample_rate;
    if (info->vbr && info->bytes != 0) kbps = media_text::saturate_u64(double(info->bytes) * 8 / *seconds / 1000 + 0.5);
  }
  // The first audio frame, right after the header frame and of the same kind.
  std::uint32_t audio = h;
  // The header frame's bitrate only sized that frame, so the frame after it is read instead when
  // it lies in the data, starts with the sync bits, and matches version, layer and sample rate
  // with a usable bitrate. Otherwise the header frame's fields are used.
  if (const std::uint64_t len = frame_length(h); len != 0 && in_range(d.size(), at + len, 4)) {
    const std::uint64_t next = at + len;
    const std::uint32_t n = header_at(d, next);
    const FrameShape g = shape_of(n);
    if (d[next] == 0xFF && d[next + 1] >= 0xE0 && g.version == f.version && g.layer == f.layer &&
        g.sample_rate == f.sample_rate && g.bitrate != 0)
      audio = n;
  }
  read_frame_header(audio, tags, kbps);
  return seconds;
}

}  // namespace

// Builds an ID3-group tag whose printed value is the value's own display string.
Tag mk(std::string name, std::string description, Value value) {
  std::string print = value.to_display_string();
  return misc::make_tag({"ID3", "ID3", "Audio"}, std::move(name), std::move(description), std::move(value),
                        std::move(print));
}

const char* genre_name(std::uint64_t index) { return index < kGenreCount ? kGenres[index] : nullptr; }

// Surrounding whitespace is trimmed and one pair of enclosing parentheses is removed before the
// number is parsed. A number with no listed genre, or any text that is not a number, returns the
// trimmed text. Example: " (17) " gives "Rock", while "(200)" stays "(200)".
std::string resolve_genre(std::string_view text) {
  const std::string_view trimmed = enc::trim_whitespace(text);
  std::string_view inner = trimmed;
  if (inner.size() >= 2 && inner.front() == '(' && inner.back() == ')') inner = inner.substr(1, inner.size() - 2);
  if (auto n = misc::parse_u64_decimal(inner))
    if (const char* g = genre_name(*n)) return g;
  return std::string(trimmed);
}

Id3v2Tag read_id3v2_tag(std::span<const std::uint8_t> d) {
  Id3v2Tag out;
  // Needs the 10-byte header starting with "ID3": the major version at 3, the flags at 5 and the
  // tag size at 6 to 9.
  if (d.size() < 10 || !has_bytes_at(d, 0, "ID3")) return out;
  const std::uint8_t major = d[3];
  const std::uint8_t flags = d[5];
  // The declared size leaves out the 10-byte header; `limit` then clips every read to the data.
  out.end = synchsafe_unmasked(d, 6) + 10;
  const std::uint64_t limit = std::min<std::uint64_t>(d.size(), out.end);
  std::uint64_t p = 10;
  // With the extended-header flag set, frames start after that header. A version 4 size is
  // synchsafe and gives p = 10 + size; a version 3 size gives p = 14 + size, past its own four
  // bytes.
  if ((flags & 0x40) && limit > 13) {
    const std::uint64_t ext = major == 4 ? synchsafe_unmasked(d, 10) : *get_u32be(d, 10);
    p = (major == 3 ? 14 : 10) + ext;
  }
  // Major version 2 uses 3-character ids and 6-byte frame headers with 24-bit sizes; versions 3
  // and 4 use 4-character ids and 10-byte headers with a 32-bit size, synchsafe in version 4.
  const bool three = major == 2;
  const std::uint64_t header = three ? 6 : 10;
  // Each frame is at least one byte past its header, so the walk always advances.
  while (p < limit) {
    // A zero byte where an id should start is padding, which ends the frame list.
    if (p + header > limit || d[p] == 0) break;
    const std::uint64_t size = three ? (std::uint64_t(d[p + 3]) << 16) | (d[p + 4] << 8) | d[p + 5]
                               : major == 4 ? synchsafe_unmasked(d, p + 4)
                                            : *get_u32be(d, p + 4);
    const std::uint64_t e = p + header + size;
    // A frame reaching past the tag or the data ends the walk, so every body passed on lies inside
    // `limit`.
    if (size == 0 || e > limit) break;
    const ByteSpan id = d.subspan(p, three ? 3 : 4);
    // Ids that are not valid UTF-8 are skipped before being viewed as text, as are ids missing
    // from the table.
    if (enc::is_valid_utf8(id)) {
      const FrameDef* def = three ? find_frame(kFrames3, as_chars(id)) : find_frame(kFrames4, as_chars(id));
      if (def) {
        const std::size_t from = out.tags.size();
        handle_frame(*def, d.subspan(p + header, size), out.tags);
        // The stream's length and the encoder's settings tell how the audio is stored.
        const std::string_view fid = def->id;
        if (fid == "TLEN" || fid == "TSSE") misc::mark_describes_file(out.tags, from);
      }
    }
    p = e;
  }
  return out;
}

namespace {

// `with_frame`: also the first MPEG frame header and the duration it gives.
std::vector<Tag> read_id3_and_audio(ByteSpan d, bool with_frame) {
  // The v2 frames come first and decide each name; read_id3v1 only adds fields still missing.
  Id3v2Tag v2 = read_id3v2_tag(d);
  std::vector<Tag> tags = std::move(v2.tags);
  std::uint64_t v1_size = 0;
  // An ID3v1 trailer is the last 128 bytes when they start with "TAG".
  if (d.size() >= 128 && has_bytes_at(d, d.size() - 128, "TAG")) {
    read_id3v1(d.subspan(d.size() - 128), tags);
    v1_size = 128;
  }
  const std::uint64_t id3_size = v2.end + v1_size;
  std::uint64_t audio = d.size();
  // The audio size is what the ID3 data leaves, or 0 when the declared v2 size runs past the data.
  // Example: a 4,000,000-byte file with v2.end at 2048 and a trailer leaves 4,000,000 - 2176 =
  // 3,997,824 bytes.
  if (id3_size != 0) {
    tags.push_back(mk("ID3Size", "ID3 Size", Value::u32(std::uint32_t(id3_size))));
    tags.back().describes_file = true;
    audio = id3_size > d.size() ? 0 : d.size() - id3_size;
  }

  std::optional<double> seconds;
  // Searches at v2.end and up to 4096 bytes after it for a 0xFF byte followed by one with its top
  // three bits set; only the first hit is read.
  for (std::uint64_t i = 0; with_frame && i <= 4096; ++i) {
    const std::uint64_t at = v2.end + i;
    if (at + 4 > d.size()) break;
    if (d[at] == 0xFF && d[at + 1] >= 0xE0) {
      seconds = read_audio_start(d, at, tags);
      break;
    }
  }

  // With no tags at all, nothing is added, so there is no Duration or date either.
  if (tags.empty()) return tags;
  if (seconds) {
    tags.push_back(mk("Duration", "Duration", Value::string(text_number::fixed(*seconds, 2) + " s")));
    tags.back().describes_file = true;
  }
  // Without an exact duration, the first AudioBitrate tag gives an estimate: audio bytes times 8
  // over the rate in bit/s. Example: 4,000,000 bytes at 128 kbps give 32,000,000 / 128,000 =
  // "250.00 s (approx)".
  for (const Tag& t : tags) {
    if (!with_frame || seconds || t.name != "AudioBitrate") continue;
    const auto words = enc::split_whitespace(t.print_value);
    const auto k = words.empty() ? std::nullopt : misc::parse_u64_decimal(words.front());
    // In double: a stated rate near 2^64 / 1000 neither wraps to 0 nor overflows.
    const double divisor = k ? double(*k) * 1000 : 0;
    if (divisor != 0) {
      tags.push_back(mk("Duration", "Duration",
                        Value::string(text_number::fixed(double(audio) * 8 / divisor, 2) + " s (approx)")));
      tags.back().describes_file = true;
    }
    break;
  }
  // DateTimeOriginal copies the first Year tag's printed value when no tag of that name exists
  // yet.
  if (!has_tag(tags, "DateTimeOriginal")) {
    std::string year;
    for (const Tag& t : tags)
      if (t.name == "Year") {
        year = t.print_value;
        break;
      }
    if (!year.empty()) push_text(tags, "DateTimeOriginal", "Date/Time Original", std::move(year));
  }
  return tags;
}

}  // namespace

// Wraps the tag list in a success value in every case; a file with nothing found gives an empty
// list.
Result<std::vector<Tag>> read_mp3(std::span<const std::uint8_t> d) { return read_id3_and_audio(d, true); }

std::vector<Tag> read_id3_tags(std::span<const std::uint8_t> d) { return read_id3_and_audio(d, false); }

}  // namespace metaweft::formats::id3
