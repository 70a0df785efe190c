// QuickTime / ISO base media reader: entry, atom walk and post-pass.
#include "formats/quicktime.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/quicktime_atoms.hpp"
#include "formats/quicktime_stream.hpp"
#include "metadata/exif.hpp"
#include "metadata/makernotes.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::quicktime {

namespace {

// Nesting limit for the atom walk. parse_atoms returns at once when depth exceeds 20, so at most
// 21 levels of nested containers are read and recursion stays bounded.
constexpr std::uint32_t kMaxDepth = 20;

// Identifies a 'uuid' atom whose body is searched for a 'PRVW' marker; the preview image follows
// that marker.
constexpr std::uint8_t kCanonPreviewUuid[16] = {0xEA, 0xF4, 0x2B, 0x5E, 0x1C, 0x98, 0x4B, 0x88,
                                                0xB9, 0xFB, 0xB7, 0xDC, 0x40, 0x6E, 0x4D, 0x16};
// Identifies a 'uuid' atom whose body is handed whole to parse_canon_uuid.
constexpr std::uint8_t kCanonCr3Uuid[16] = {0x85, 0xC0, 0xB6, 0x87, 0x82, 0x0F, 0x11, 0xE0,
                                            0x81, 0x11, 0xF4, 0xCE, 0x46, 0x2B, 0x6A, 0x48};

// One user-data text key: the three bytes that follow the type's first byte, with the tag name and
// description to emit.
struct UdtaKey {
  const char* key;
  const char* name;
  const char* description;
};
// Searched in order and the first match wins. Both "wrt" and "com" produce Composer. A key not
// listed produces no tag.
constexpr UdtaKey kUdtaKeys[] = {
    {"nam", "Title", "Title"},
    {"ART", "Artist", "Artist"},
    {"alb", "Album", "Album"},
    {"day", "ContentCreateDate", "Content Create Date"},
    {"cmt", "Comment", "Comment"},
    {"gen", "Genre", "Genre"},
    {"wrt", "Composer", "Composer"},
    {"com", "Composer", "Composer"},
    {"too", "Encoder", "Encoder"},
    {"inf", "Information", "Information"},
    {"req", "Requirements", "Requirements"},
    {"fmt", "Format", "Format"},
    {"dir", "Director", "Director"},
    {"prd", "Producer", "Producer"},
    {"prf", "Performers", "Performers"},
    {"src", "SourceCredits", "Source Credits"},
    {"swr", "SoftwareVersion", "Software Version"},
    {"mak", "Make", "Make"},
    {"mod", "Model", "Model"},
    {"cpy", "Copyright", "Copyright"},
    {"lyr", "Lyrics", "Lyrics"},
    {"grp", "Grouping", "Grouping"},
};

// Takes the string by value and trims in place. "abc\0\0" becomes "abc"; an all-NUL string becomes
// empty, which the caller then drops.
std::string strip_trailing_nuls(std::string s) {
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

// Copies the bytes into the tag. The print value is the binary summary, never the raw bytes, and
// family2 becomes "Preview".
Tag preview_tag(const char* name, const char* description, Data bytes) {
  Tag t = mk(name, description, Value::binary(Bytes(bytes.begin(), bytes.end())));
  t.group.family2 = "Preview";
  t.print_value = binary_print(bytes.size());
  return t;
}

// A packet the XMP reader rejects adds nothing. Accepted tags are appended directly, not through
// push and its budget.
void append_xmp(Data packet, std::vector<Tag>& tags) {
  auto r = metadata::xmp::XmpReader::read(packet);
  if (!r) return;
  for (auto& t : *r) tags.push_back(std::move(t));
}

void parse_udta_text(Data d, std::uint64_t type_off, std::uint64_t ps, std::uint64_t pe,
                     std::vector<Tag>& tags) {
  if (pe - ps < 4) return;
  const std::uint64_t len = *get_u16be(d, ps);
  if (pe - ps < 4 + len) return;
  std::string text = strip_trailing_nuls(encoding::decode_utf8_or_latin1(d.subspan(ps + 4, len)));
  if (text.empty()) return;
  const std::string key = encoding::decode_utf8_or_latin1(d.subspan(type_off + 1, 3));
  for (const auto& k : kUdtaKeys) {
    if (key == k.key) {
      Tag t = mk(k.name, k.description, Value::string(std::move(text)));
      t.describes_file = key == "too" || key == "swr";  // the program that wrote the movie
      push(tags, std::move(t));
      return;
    }
  }
}

// The first byte is the version and three flag bytes follow. The item number is 16-bit for version
// 0, or 32-bit for version 1 when at least 8 bytes are present. Any other version adds nothing.
void parse_pitm(Data d, std::uint64_t ps, std::uint64_t pe, std::vector<Tag>& tags) {
  const std::uint64_t n = pe - ps;
  if (n < 6) return;
  const std::uint8_t version = d[ps];
  std::uint32_t item = 0;
  if (version == 0) {
    item = *get_u16be(d, ps + 4);
  } else if (version == 1 && n >= 8) {
    item = *get_u32be(d, ps + 4);
  } else {
    return;
  }
  push(tags, mk("PrimaryItemReference", "Primary Item Reference", Value::u32(item)));
}

// Needs the 16-byte uuid plus at least one body byte. The body runs from ps + 16 to pe, and the
// uuid chooses how it is read.
void parse_uuid(Data d, std::uint64_t ps, std::uint64_t pe, std::vector<Tag>& tags) {
  if (pe - ps < 17) return;
  const Data uuid = d.subspan(ps, 16);
  const std::uint64_t body_start = ps + 16;
  const Data body = d.subspan(body_start, pe - body_start);
  if (std::equal(uuid.begin(), uuid.end(), kCanonPreviewUuid)) {
    static constexpr std::uint8_t kPrvw[4] = {'P', 'R', 'V', 'W'};
    auto it = std::search(body.begin(), body.end(), std::begin(kPrvw), std::end(kPrvw));
    if (it == body.end()) return;
    const std::uint64_t k = std::uint64_t(it - body.begin());
    // The image starts 16 bytes past the marker and needs at least one byte. A marker at k = 0 in
    // a 16-byte body gives nothing.
    if (k + 16 >= body.size()) return;
    const Data img = body.subspan(k + 16);
    // The copy is charged first; once the budget refuses, the preview is left out.
    if (!read_budget::charge(img.size())) return;
    tags.push_back(preview_tag("PreviewImage", "Preview Image", img));
  } else if (std::equal(uuid.begin(), uuid.end(), kCanonCr3Uuid)) {
    parse_canon_uuid(d, body_start, pe, tags);
  } else if (uuid[0] == 0xBE && uuid[1] == 0x7A && uuid[2] == 0xCF && uuid[3] == 0xCB) {
    append_xmp(body, tags);
  }
}

// The first chunk offset of a CTMD or JPEG track marks where the post-pass reads.
void note_first_chunk(QtState& st, std::uint64_t first) {
  // Only the first track of each kind sets its offset; later tracks of that kind leave it
  // unchanged.
  if (st.track_is_ctmd && !st.ctmd_chunk_offset) st.ctmd_chunk_offset = first;
  if (st.track_is_jpeg && !st.jpeg_chunk_offset) st.jpeg_chunk_offset = first;
}

// The layout is 4 bytes of version and flags, a 32-bit count, then count entries of 4 bytes, or 8
// bytes when wide. For example, count 3 with wide needs 8 + 24 = 32 bytes. The first entry is
// noted even when not extracting.
void parse_stco(Data d, std::uint64_t ps, std::uint64_t pe, QtState& st, bool wide) {
  const std::uint64_t n_bytes = pe - ps;
  const std::uint64_t w = wide ? 8 : 4;
  if (n_bytes < 8 + w) return;
  const std::uint64_t n = *get_u32be(d, ps + 4);
  // w * n cannot overflow: n is below 2^32 and w is at most 8.
  if (n == 0 || n_bytes < 8 + w * n) return;
  auto entry = [&](std::uint64_t i) -> std::uint64_t {
    return wide ? *get_u64(d, ps + 8 + 8 * i, Endian::Big) : *get_u32be(d, ps + 8 + 4 * i);
  };
  note_first_chunk(st, entry(0));
  // The full offset table is kept only for stream extraction.
  if (!st.extract) return;
  for (std::uint64_t i = 0; i < n; ++i) st.current.chunk_offsets.push_back(entry(i));
}

// Only when extracting. Each 12-byte entry after the 8-byte header becomes three 32-bit values,
// pushed in file order.
void parse_stsc(Data d, std::uint64_t ps, std::uint64_t pe, QtState& st) {
  if (!st.extract || pe - ps < 8) return;
  const std::uint64_t n = *get_u32be(d, ps + 4);
  if (n == 0 || pe - ps < 8 + 12 * n) return;
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::uint64_t o = ps + 8 + 12 * i;
    st.current.sample_to_chunk.push_back({*get_u32be(d, o), *get_u32be(d, o + 4), *get_u32be(d, o + 8)});
  }
}

// The shared sample size is at +4, the count at +8, and the per-sample table at +12 when the
// shared size is 0. The first sample size is the shared size or, failing that, the first table
// entry.
void parse_stsz(Data d, std::uint64_t ps, std::uint64_t pe, QtState& st) {
  const std::uint64_t len = pe - ps;
  if (len < 12) return;
  const std::uint32_t common = *get_u32be(d, ps + 4);
  const std::uint32_t count = *get_u32be(d, ps + 8);
  std::uint32_t first = common;
  if (first == 0 && len >= 16) first = *get_u32be(d, ps + 12);
  if (first != 0) {
    if (st.track_is_ctmd && !st.ctmd_sample_size) st.ctmd_sample_size = first;
    if (st.track_is_jpeg && !st.jpeg_sample_size) st.jpeg_sample_size = first;
  }
  if (!st.extract) return;
  if (common == 0) {
    // The table is cut to the entries actually present. Count 5 in a 20-byte payload gives n =
    // min(5, 2) = 2.
    const std::uint64_t n = std::min<std::uint64_t>(count, (len - 12) / 4);
    for (std::uint64_t i = 0; i < n; ++i) st.current.append_sample_size(*get_u32be(d, ps + 12 + 4 * i));
  } else if (count != 0) {
    // Passes the shared size with its count in one call rather than expanding it per sample.
    st.current.append_sample_size(common, count);
  }
}

// Sizes and offsets of 2^32 or more become doubles because u32 cannot hold them; 5,000,000,000 is
// stored as f64.
void parse_mdat(std::uint64_t payload_offset, std::uint64_t payload_size, std::vector<Tag>& tags,
                QtState& st) {
  constexpr std::uint64_t k4G = 1ull << 32;
  auto num = [&](std::uint64_t v) {
    return v >= k4G ? Value::f64(double(v)) : Value::u32(std::uint32_t(v));
  };
  push(tags, mk("MediaDataSize", "Media Data Size", num(payload_size)));
  push(tags, mk("MediaDataOffset", "Media Data Offset", num(payload_offset)));
  // The running total saturates at UINT64_MAX instead of wrapping.
  st.media_data_total = st.media_data_total > UINT64_MAX - payload_size
                            ? UINT64_MAX
                            : st.media_data_total + payload_size;
}

// Runs the parser of an atom that describes the movie's layout, tracks or coding, and marks
// what it found as such.
template <class F>
void header_atom(std::vector<Tag>& tags, F parse) {
  const std::size_t from = tags.size();
  parse();
  misc::mark_describes_file(tags, from);
}

// p is the atom's start, and ps and pe bound its payload. The type is read from p + 4.
void dispatch(Data d, std::uint64_t p, std::uint64_t ps, std::uint64_t pe, std::vector<Tag>& tags,
              QtState& st, std::uint32_t depth) {
  const std::uint32_t type = *get_u32be(d, p + 4);
  switch (type) {
    // Pure containers add no tags themselves; their children are walked one level deeper.
    case fourcc("moov"): case fourcc("mdia"): case fourcc("minf"): case fourcc("dinf"):
    case fourcc("stbl"): case fourcc("udta"): case fourcc("edts"): case fourcc("tapt"):
    case fourcc("ipco"): case fourcc("iprp"):
      parse_atoms(d, ps, pe, tags, st, depth + 1);
      return;
    case fourcc("trak"):
      // Entering a track saves the previous track's info, when extracting and non-empty, and
      // clears the per-track state. That way the CTMD and JPEG flags set inside this track apply
      // only to it. The final track is saved by read_quicktime_with_ee.
      if (st.extract && !st.current.empty()) st.tracks.push_back(st.current);
      st.current = TrackInfo{};
      st.track_is_ctmd = false;
      st.track_is_jpeg = false;
      ++st.trak_depth;
      parse_atoms(d, ps, pe, tags, st, depth + 1);
      --st.trak_depth;
      return;
    case fourcc("meta"):
      // 'meta' carries 4 bytes of version and flags before its children.
      if (pe - ps >= 4) parse_atoms(d, ps + 4, pe, tags, st, depth + 1);
      return;
    case fourcc("mvhd"): {
      const std::size_t from = tags.size();
      parse_mvhd(d, ps, pe, tags, st);
      // The movie's dates are the recording's; the rest is how the movie is laid out.
      for (std::size_t i = from; i < tags.size(); ++i)
        tags[i].describes_file = tags[i].name != "CreateDate" && tags[i].name != "ModifyDate";
      return;
    }
    case fourcc("tkhd"): return header_atom(tags, [&] { parse_tkhd(d, ps, pe, tags, st); });
    case fourcc("mdhd"): return header_atom(tags, [&] { parse_mdhd(d, ps, pe, tags, st); });
    case fourcc("hdlr"): return header_atom(tags, [&] { parse_hdlr(d, ps, pe, tags, st); });
    case fourcc("stsd"): return header_atom(tags, [&] { parse_stsd(d, ps, pe, tags, st); });
    case fourcc("stts"): return header_atom(tags, [&] { parse_stts(d, ps, pe, tags, st); });
    case fourcc("vmhd"): return header_atom(tags, [&] { parse_vmhd(d, ps, pe, tags); });
    case fourcc("smhd"): return header_atom(tags, [&] { parse_smhd(d, ps, pe, tags); });
    case fourcc("stco"): parse_stco(d, ps, pe, st, false); return;
    case fourcc("co64"): parse_stco(d, ps, pe, st, true); return;
    case fourcc("stsc"): parse_stsc(d, ps, pe, st); return;
    case fourcc("stsz"): parse_stsz(d, ps, pe, st); return;
    // Passes the payload start as the offset and pe - ps as the true size.
    case fourcc("mdat"): return header_atom(tags, [&] { parse_mdat(ps, pe - ps, tags, st); });
    case fourcc("ilst"): parse_ilst(d, ps, pe, tags); return;
    // Only the first 'hvcC' in the file is reported.
    case fourcc("hvcC"):
      if (!st.hvcc_seen) {
        st.hvcc_seen = true;
        header_atom(tags, [&] { parse_hvcc(d, ps, pe, tags); });
      }
      return;
    case fourcc("ispe"):
      // Only one 'ispe' is reported. When a primary one is known, only the box starting at that
      // offset qualifies, and any other leaves ispe_seen unset.
      if (!st.ispe_seen && (!st.primary_ispe || *st.primary_ispe == p)) {
        st.ispe_seen = true;
        header_atom(tags, [&] { parse_ispe(d, ps, pe, tags); });
      }
      return;
    case fourcc("clef"):
      return header_atom(tags, [&] {
        parse_aperture_dim(d, ps, pe, tags, "CleanApertureDimensions", "Clean Aperture Dimensions");
      });
    case fourcc("prof"):
      return header_atom(tags, [&] {
        parse_aperture_dim(d, ps, pe, tags, "ProductionApertureDimensions",
                           "Production Aperture Dimensions");
      });
    case fourcc("enof"):
      return header_atom(tags, [&] {
        parse_aperture_dim(d, ps, pe, tags, "EncodedPixelsDimensions", "Encoded Pixels Dimensions");
      });
    case fourcc("pitm"): return header_atom(tags, [&] { parse_pitm(d, ps, pe, tags); });
    case fourcc("uuid"): parse_uuid(d, ps, pe, tags); return;
    case fourcc("XMP_"): append_xmp(d.subspan(ps, pe - ps), tags); return;
    case fourcc("TAGS"):
      // The 22 bytes include the trailing NUL after the camera text.
      if (pe - ps >= 22 && has_bytes_at(d, ps, std::string_view("PENTAX DIGITAL CAMERA\0", 22))) {
        parse_pentax_mov(d.subspan(ps, pe - ps), tags);
      }
      return;
    default:
      // Unlisted types whose first byte is 0xA9 are read as user-data text; all other types are
      // skipped.
      if ((type >> 24) == 0xA9) parse_udta_text(d, p + 4, ps, pe, tags);
      return;
  }
}

// Reads a plain number: optional sign, digits with an optional point and exponent, or the
// words inf, infinity and nan; nothing around it.
std::optional<double> parse_number(std::string_view s) {
  // Accepts "-1.5e3" (giving -1500), "1." and ".5". Rejects ".", "1e" and "12 ". Empty input gives
  // nullopt.
  if (s.empty()) return std::nullopt;
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  std::string rest;
  // rest is the text after the sign, lowercased, so "-INF" gives -HUGE_VAL and "NaN" gives NaN.
  for (std::size_t k = i; k < s.size(); ++k) rest += char(std::tolower(static_cast<unsigned char>(s[k])));
  const bool neg = s[0] == '-';
  if (rest == "inf" || rest == "infinity") return neg ? -HUGE_VAL : HUGE_VAL;
  if (rest == "nan") return std::nan("");
  std::size_t digits = 0;
  std::size_t k = i;
  while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k, ++digits;
  if (k < s.size() && s[k] == '.') {
    ++k;
    while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
    std::size_t e = k + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    std::size_t ed = 0;
    while (e < s.size() && std::isdigit(static_cast<unsigned char>(s[e]))) ++e, ++ed;
    if (ed == 0) return std::nullopt;
    k = e;
  }
  // Any trailing character rejects the whole text, so "12s" gives nullopt.
  if (k != s.size()) return std::nullopt;
  const std::string copy(s);
  // The copy gives strtod a NUL-terminated string, which a string_view does not guarantee.
  return std::strtod(copy.c_str(), nullptr);
}

// Runs after the walk because 'mdat' atoms and the Duration tag can appear in either order. It
// uses the first Duration whose raw string parses. Without one, no AvgBitrate tag is added.
void add_avg_bitrate(std::vector<Tag>& tags, const QtState& st) {
  std::optional<double> dur;
  for (const auto& t : tags) {
    if (t.name != "Duration") continue;
    const auto* s = std::get_if<Value::String>(&t.raw_value.v);
    if (!s) continue;
    if ((dur = duration_seconds(*s))) break;
  }
  if (!dur) return;
  const std::size_t from = tags.size();
  push(tags, mk("AvgBitrate", "Avg Bitrate", Value::string(avg_bitrate_text(st.media_data_total, *dur))));
  misc::mark_describes_file(tags, from);
}

// Needs both an offset and a non-zero size. The range test compares s with d.size() - o so that o
// + s cannot wrap.
void add_jpg_from_raw(Data d, std::vector<Tag>& tags, const QtState& st) {
  if (!st.jpeg_chunk_offset || !st.jpeg_sample_size || *st.jpeg_sample_size == 0) return;
  const std::uint64_t o = *st.jpeg_chunk_offset;
  const std::uint64_t s = *st.jpeg_sample_size;
  if (o > d.size() || s > d.size() - o) return;
  if (!read_budget::charge(s)) return;
  tags.push_back(preview_tag("JpgFromRaw", "Jpg From Raw", d.subspan(o, s)));
}

}  // namespace

// The print value is taken before the value is moved into raw_value.
Tag mk(std::string name, std::string description, Value value) {
  Tag t;
  t.id = TagId::text(name);
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = TagGroup{"QuickTime", "QuickTime", "Video"};
  t.print_value = value.to_display_string();
  t.raw_value = std::move(value);
  return t;
}

void push(std::vector<Tag>& tags, Tag tag) {
  // Charges sizeof(Tag) plus twice the print text's length; a 10-character print value costs
  // sizeof(Tag) + 20. A refused tag is silently dropped.
  if (!read_budget::charge_text(sizeof(Tag) + 2 * tag.print_value.size())) return;
  tags.push_back(std::move(tag));
}

std::string binary_print(std::uint64_t n) {
  return "(Binary data " + std::to_string(n) + " bytes, use -b option to extract)";
}

// Each atom starts with a 32-bit big-endian size. Size 1 means a 64-bit size follows and the
// header is 16 bytes; size 0 runs to end. For example, size32 0x20 gives a payload from p + 8 to p
// + 32. Any bad length ends this level's walk, so later siblings are not read.
void parse_atoms(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags,
                 QtState& st, std::uint32_t depth) {
  if (depth > kMaxDepth) return;
  // Clamps end to the data so payload reads stay inside it.
  end = std::min<std::uint64_t>(end, d.size());
  std::uint64_t p = start;
  // Checking p <= end first keeps end - p from wrapping.
  while (p <= end && end - p >= 8) {
    const std::uint32_t size32 = *get_u32be(d, p);
    std::uint64_t len = 0;
    std::uint64_t header = 8;
    // A size of 1 with fewer than 16 bytes left falls to the else branch, where len 1 < 8 ends the
    // walk.
    if (size32 == 1 && end - p >= 16) {
      len = *get_u64(d, p + 8, Endian::Big);
      header = 16;
      if (len < 16 || len > end - p) return;
    } else {
      len = size32 == 0 ? end - p : size32;
      if (len < 8 || len > end - p) return;
    }
    dispatch(d, p, p + header, p + len, tags, st, depth);
    p += len;
  }
}

// "12.50 s" gives 12.5. "0:01:30" gives 0 * 3600 + 1 * 60 + 30 = 90. Exactly three colon-separated
// parts are required, so "1:2" gives nullopt.
std::optional<double> duration_seconds(std::string_view text) {
  if (text.size() >= 2 && text.substr(text.size() - 2) == " s") {
    return parse_number(text.substr(0, text.size() - 2));
  }
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t c = text.find(':', from);
    parts.push_back(text.substr(from, c == std::string_view::npos ? std::string_view::npos : c - from));
    // Splitting stops once a fourth part exists, which is already enough to reject.
    if (c == std::string_view::npos || parts.size() > 3) break;
    from = c + 1;
  }
  if (parts.size() != 3) return std::nullopt;
  double v[3];
  for (int i = 0; i < 3; ++i) {
    auto n = parse_number(parts[i]);
    if (!n) return std::nullopt;
    v[i] = *n;
  }
  return v[0] * 3600 + v[1] * 60 + v[2];
}

// Rounds the rate half up and scales it by thousands. For 1,000,000 bytes over 4 s: 8,000,000 / 4
// + 0.5 gives r = 2,000,000, then v = 2 Mbps, printed "2.00", trimmed to "2 Mbps".
std::string avg_bitrate_text(std::uint64_t media_bytes, double seconds) {
  // A duration that is zero, negative or NaN gives "0 bps".
  if (!(seconds > 0)) return "0 bps";
  const long double bits = 8.0L * static_cast<long double>(media_bytes);
  const long double rate = bits / static_cast<long double>(seconds) + 0.5L;
  // Saturate rather than convert an out-of-range rate.
  const std::uint64_t r = rate >= 18446744073709551615.0L ? UINT64_MAX : std::uint64_t(rate);
  static constexpr const char* kUnits[] = {"bps", "kbps", "Mbps", "Gbps"};
  double v = double(r);
  int unit = 0;
  if (r >= 1000) {
    v /= 1000;
    unit = 1;
    // Gbps is the largest unit; larger rates stay in Gbps with v of 1000 or more.
    while (v >= 1000 && unit < 3) {
      v /= 1000;
      ++unit;
    }
  }
  std::string num;
  if (v == 0) {
    num = "0";
  } else if (v < 100) {
    // Keeps three significant digits. For v = 12.345, log10 floors to 1, so 1 decimal gives
    // "12.3". For v = 5, 2 decimals give "5.00", which is trimmed to "5".
    const int decimals = std::max(0, 2 - int(std::floor(std::log10(v))));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    num = buf;
    if (num.find('.') != std::string::npos) {
      while (!num.empty() && num.back() == '0') num.pop_back();
      if (!num.empty() && num.back() == '.') num.pop_back();
    }
  } else {
    // Values of 100 or more are formatted by value::format_float_positional.
    num = value::format_float_positional(v);
  }
  return num + " " + kUnits[unit];
}

// Records are little-endian: a 32-bit size at +0, a 16-bit type at +4, and the payload after a
// 12-byte header. Type 1 is a timestamp. Types 7 to 9 hold nested blocks, each with a 32-bit
// length that includes its 8-byte header and a 32-bit tag.
void read_ctmd_records(Data d, std::uint64_t o, std::uint64_t s, std::vector<Tag>& tags) {
  // Fewer than 13 bytes cannot hold a record header plus payload.
  if (o > d.size() || s > d.size() - o || s <= 12) return;
  const std::uint64_t stop = o + s;
  // Name index over the list: removals leave tombstones, compacted at the end.
  std::vector<bool> alive(tags.size(), true);
  std::unordered_map<std::string, std::vector<std::size_t>> index;
  // Maps each name to its positions in the list, so lookups during the merge avoid rescanning the
  // list.
  for (std::size_t i = 0; i < tags.size(); ++i) index[tags[i].name].push_back(i);
  auto add = [&](Tag t) {
    index[t.name].push_back(tags.size());
    tags.push_back(std::move(t));
    alive.push_back(true);
  };
  bool removed = false;

  std::uint64_t p = o;
  while (true) {
    const std::uint64_t size = *get_u32le(d, p);
    const std::uint16_t type = *get_u16le(d, p + 4);
    // A size must exceed the 12-byte header minus one and fit before stop.
    if (size <= 11 || size > stop - p) break;
    const std::uint64_t ps = p + 12;
    const Data payload = d.subspan(ps, size - 12);
    if (type == 1 && size > 20) {
      const std::uint16_t year = *get_u16le(payload, 2);
      // The year is at payload bytes 2 and 3; month to second are at 4 to 8; hundredths are at 9,
      // or 0 when the payload is exactly 9 bytes. Output looks like "2021:03:04 05:06:07.08".
      const unsigned hundredths = payload.size() == 9 ? 0 : payload[9];
      char buf[64];
      std::snprintf(buf, sizeof buf, "%04u:%02u:%02u %02u:%02u:%02u.%02u", unsigned(year),
                    unsigned(payload[4]), unsigned(payload[5]), unsigned(payload[6]),
                    unsigned(payload[7]), unsigned(payload[8]), hundredths);
      add(mk("TimeStamp", "Time Stamp", Value::string(buf)));
    } else if ((type == 7 || type == 8 || type == 9) && size > 20) {
      std::uint64_t q = 0;
      while (q + 8 <= payload.size()) {
        const std::uint64_t len = *get_u32le(payload, q);
        const std::uint32_t tag = *get_u32le(payload, q + 4);
        // A block shorter than its own header, or running past the payload, ends the scan.
        if (len <= 7 || len > payload.size() - q) break;
        const Data block = payload.subspan(q + 8, len - 8);
        if (tag == 0x8769) {
          auto r = metadata::exif::ExifReader::read(block);
          if (r) {
            for (auto& t : *r) {
              auto it = index.find(t.name);
              // Exif tags never override a name already present, whether from the walk or from an
              // earlier record.
              if (it != index.end() && !it->second.empty()) continue;
              add(std::move(t));
            }
          }
        } else if (tag == 0x927C) {
          std::string model;
          if (auto it = index.find("Model"); it != index.end() && !it->second.empty()) {
            model = tags[it->second.front()].print_value;
          }
          // The model text comes from the first live Model tag. Each makernote tag replaces every
          // earlier tag of its name: those are marked dead, the slot is cleared, and the new tag
          // is appended.
          for (auto& t : metadata::makernotes::parse_canon_cr3_makernotes(block, model)) {
            auto& slots = index[t.name];
            for (std::size_t i : slots) alive[i] = false;
            removed = removed || !slots.empty();
            slots.clear();
            add(std::move(t));
          }
        }
        // Stops unless another block header fits past this block.
        if (!(q + len + 8 < payload.size())) break;
        q += len;
      }
    }
    p += size;
    // Continues only while more than 12 bytes remain before stop.
    if (!(p + 12 < stop)) break;
  }
  // Compacts in place and keeps survivors in order. This runs only when a makernote tag replaced
  // something.
  if (removed) {
    std::size_t w = 0;
    for (std::size_t i = 0; i < tags.size(); ++i) {
      if (alive[i]) {
        if (w != i) tags[w] = std::move(tags[i]);
        ++w;
      }
    }
    tags.resize(w);
  }
}

// Fewer than 8 bytes is an error. 'ftyp' tags come first. The primary 'ispe' offset is found
// before the walk so dispatch can pick that box. After the walk the post-passes run in order:
// bitrate, CTMD records (which may replace same-named tags), JpgFromRaw, then stream tags.
Result<std::vector<Tag>> read_quicktime_with_ee(std::span<const std::uint8_t> data,
                                                bool extract_embedded) {
  if (data.size() < 8) return Error::invalid_data("file too small for QuickTime");
  std::vector<Tag> tags;
  if (data.size() >= 12 && has_bytes_at(data, 4, "ftyp")) {
    parse_ftyp(data, tags);
    misc::mark_describes_file(tags, 0);
  }
  QtState st;
  st.extract = extract_embedded;
  st.primary_ispe = primary_ispe_offset(data);
  parse_atoms(data, 0, data.size(), tags, st, 0);
  add_avg_bitrate(tags, st);
  if (st.ctmd_chunk_offset && st.ctmd_sample_size) {
    read_ctmd_records(data, *st.ctmd_chunk_offset, *st.ctmd_sample_size, tags);
  }
  add_jpg_from_raw(data, tags, st);
  if (extract_embedded) {
    // No later 'trak' pushes the last track, so it is saved here.
    if (!st.current.empty()) st.tracks.push_back(st.current);
    if (!st.tracks.empty()) {
      auto more = quicktime_stream::extract_stream_tags(data, st.tracks, extract_embedded);
      // Tracks exist but gave no stream tags, so a minor warning is added instead. These tags are
      // appended without push's budget charge.
      if (more.empty()) {
        tags.push_back(mk("Warning", "Warning",
                          Value::string("[minor] The ExtractEmbedded option may find more tags in "
                                        "the video data")));
      } else {
        for (auto& t : more) tags.push_back(std::move(t));
      }
    }
  }
  return tags;
}

}  // namespace metaweft::formats::quicktime
