// Movie, track and media header atoms of QuickTime / ISO media files.
#include <cmath>
#include <cstdio>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "formats/quicktime_atoms.hpp"

namespace metaweft::formats::quicktime {

namespace {

// Offset subtracted to turn the file's seconds count into seconds since 1970; mac_epoch_to_string
// rejects anything below it.
constexpr std::uint64_t kMacTo1970 = 2082844800;

// Formats into a 128-byte stack buffer; longer output is cut off by snprintf.
std::string fmt(const char* f, auto... args) {
  char buf[128];
  std::snprintf(buf, sizeof buf, f, args...);
  return buf;
}

// These readers dereference the optional without a test, so every caller must have checked that
// the bytes lie inside d beforehand.
std::uint32_t u32(Data d, std::uint64_t o) { return *get_u32be(d, o); }
std::uint16_t u16(Data d, std::uint64_t o) { return *get_u16be(d, o); }
std::uint64_t u64(Data d, std::uint64_t o) { return *get_u64(d, o, Endian::Big); }

// Records each code point's starting byte and whether it is whitespace, then drops whitespace
// entries from both ends. The result runs from the first kept code point's start to the start of
// the first trailing whitespace code point, or to the end of s.
std::string trim(std::string_view s) {
  std::size_t b = 0;
  std::vector<std::pair<std::size_t, bool>> cps;  // start, is white space
  std::size_t pos = 0;
  while (pos < s.size()) {
    const std::size_t at = pos;
    const char32_t cp = encoding::next_code_point(s, pos);
    cps.push_back({at, encoding::is_unicode_whitespace(cp)});
    // A step that makes no progress still gets one entry before the loop stops, so a bad byte is
    // treated as a non-whitespace character.
    if (pos == at) break;
  }
  std::size_t first = 0;
  while (first < cps.size() && cps[first].second) ++first;
  // Empty or all-whitespace input returns an empty string.
  if (first == cps.size()) return {};
  std::size_t last = cps.size();
  while (last > first && cps[last - 1].second) --last;
  b = cps[first].first;
  const std::size_t e = last < cps.size() ? cps[last].first : s.size();
  return std::string(s.substr(b, e - b));
}

// Decodes exactly four bytes at o, as used for codes such as format and handler types.
std::string four_chars(Data d, std::uint64_t o) { return encoding::decode_utf8_or_latin1(d.subspan(o, 4)); }

// The value is 8.8 fixed point where 256 means 100%: 0x0100 gives "100.00%" and 0x0080 gives
// "50.00%".
std::string percent_text(std::uint16_t v) { return fmt("%.2f%%", double(v) / 256.0 * 100.0); }

struct HandlerName {
  const char* code;
  const char* text;
};
// Scanned in full by parse_hdlr, where the last matching code supplies the text.
constexpr HandlerName kHandlerTypes[] = {
    {"alis", "Alias Data"}, {"camm", "Camera Metadata"}, {"crsm", "Clock Reference"},
    {"data", "Data"}, {"hint", "Hint Track"}, {"ipsm", "IPMP"}, {"m7sm", "MPEG-7 Stream"},
    {"mdir", "Metadata"}, {"mdta", "Metadata Tags"}, {"meta", "NRT Metadata"},
    {"mjsm", "MPEG-J"}, {"nrtm", "Non-Real Time Metadata"}, {"ocsm", "Object Content"},
    {"odsm", "Object Descriptor"}, {"pict", "Picture"}, {"priv", "Private"},
    {"psmd", "Panasonic Static Metadata"}, {"sbtl", "Subtitle"}, {"sdsm", "Scene Description"},
    {"soun", "Audio Track"}, {"subp", "Subpicture"}, {"text", "Text"}, {"tmcd", "Time Code"},
    {"url ", "URL"}, {"vide", "Video Track"},
};

// Values not listed, including the gaps between 15 and 32, print as "Unknown".
const char* graphics_mode(std::uint16_t v) {
  switch (v) {
    case 0: return "srcCopy"; case 1: return "srcOr"; case 2: return "srcXor";
    case 3: return "srcBic"; case 4: return "notSrcCopy"; case 5: return "notSrcOr";
    case 6: return "notSrcXor"; case 7: return "notSrcBic"; case 8: return "patCopy";
    case 9: return "patOr"; case 10: return "patXor"; case 11: return "patBic";
    case 12: return "notPatCopy"; case 13: return "notPatOr"; case 14: return "notPatXor";
    case 15: return "notPatBic"; case 32: return "blend"; case 33: return "addPin";
    case 34: return "addOver"; case 35: return "subPin"; case 36: return "transparent";
    case 37: return "addMax"; case 38: return "subOver"; case 39: return "addMin";
    case 49: return "grayishTextOr"; case 50: return "hilite"; case 64: return "ditherCopy";
    case 256: return "Alpha"; case 257: return "White Alpha";
    case 258: return "Pre-multiplied Black Alpha"; case 272: return "Component Alpha";
    default: return "Unknown";
  }
}

// Pushes a tag only when the conversion succeeds, so timestamps below kMacTo1970, zero included,
// produce no date tag.
void add_date(std::vector<Tag>& tags, const char* name, const char* desc, std::uint64_t secs) {
  if (auto s = mac_epoch_to_string(secs)) push(tags, mk(name, desc, Value::string(*s)));
}

// Matrix entries are 16.16 fixed point, except the third column, which is 2.30. Both 0x00010000
// with 16.16 and 0x40000000 with 2.30 give 1, printed as "1". Whole values under 1e9 print without
// decimals.
std::string matrix_entry(std::int32_t raw, bool wide_fraction) {
  const double x = double(raw) * (wide_fraction ? std::ldexp(1.0, -30) : std::ldexp(1.0, -16));
  if (x == std::floor(x) && std::fabs(x) < 1e9) return fmt("%.0f", x);
  return value::format_float_positional(x);
}

// Removes trailing '0' characters and, if drop_point is set, a dot left at the end, so "30.000"
// becomes "30". Callers pass text that has a decimal point.
std::string strip_zeros(std::string s, bool drop_point) {
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (drop_point && !s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

// Produces "YYYY:MM:DD HH:MM:SS" in UTC. The day count is converted through 400-year eras of
// 146097 days, with years that start in March so the leap day falls last. For example, seconds
// equal to kMacTo1970 give days 0, era 4, doe 135080, yoe 369, doy 306, mp 10, which yields
// "1970:01:01 00:00:00".
std::optional<std::string> mac_epoch_to_string(std::uint64_t seconds) {
  if (seconds < kMacTo1970) return std::nullopt;
  const std::uint64_t unix_s = seconds - kMacTo1970;
  const std::int64_t days = std::int64_t(unix_s / 86400);
  const std::uint64_t rem = unix_s % 86400;
  // Civil date from days since 1970-01-01 (proleptic Gregorian).
  const std::int64_t z = days + 719468;
  const std::int64_t era = z / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = yoe + era * 400;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March, so mp 10 and 11 are January and February.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t dd = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t mm = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the following calendar year, because the era arithmetic counts
  // years from March.
  if (mm <= 2) ++y;
  return fmt("%04lld:%02lld:%02lld %02llu:%02llu:%02llu", (long long)y, (long long)mm, (long long)dd,
             (unsigned long long)(rem / 3600), (unsigned long long)(rem % 3600 / 60),
             (unsigned long long)(rem % 60));
}

// Values under 30 seconds keep two decimals. Longer ones are rounded to whole seconds and shown as
// H:MM:SS, and from 25 hours on as "N days H:MM:SS". For example, 3725.4 becomes 3725.9, which
// gives "1:02:05", and 90000 gives "1 days 1:00:00". A negative input gets a leading "-".
std::string convert_duration(double seconds) {
  if (seconds == 0) return "0 s";
  const char* sign = seconds < 0 ? "-" : "";
  double x = std::fabs(seconds);
  if (x < 30) return fmt("%s%.2f s", sign, x);
  x += 0.5;
  // NaN and infinity also fail this test and are clamped, so the conversions to u64 below stay
  // defined.
  if (!(x < 1.8e19)) x = 1.8e19;  // keeps the hour count in range of u64
  const auto h = std::uint64_t(std::floor(x / 3600));
  const auto m = std::uint64_t(std::floor(std::fmod(x, 3600) / 60));
  const auto s = std::uint64_t(std::floor(std::fmod(x, 60)));
  if (h < 25) return fmt("%s%llu:%02llu:%02llu", sign, (unsigned long long)h, (unsigned long long)m, (unsigned long long)s);
  return fmt("%s%llu days %llu:%02llu:%02llu", sign, (unsigned long long)(h / 24),
             (unsigned long long)(h % 24), (unsigned long long)m, (unsigned long long)s);
}

// Whole values print without decimals. Others use four decimals with trailing zeros removed but
// the point kept, so 1.5 gives "1.5" and 2.0 gives "2".
std::string fixed_point_text(double f) {
  if (f == std::floor(f)) return fmt("%.0f", f);
  return strip_zeros(fmt("%.4f", f), false);
}

// A first byte below 32 that is less than the buffer length is read as a length prefix, so 05 'H'
// 'e' 'l' 'l' 'o' gives "Hello". Otherwise the text runs up to the first NUL or the end of the
// buffer. An empty buffer yields "".
std::string decode_pascal_or_c_string(Data b) {
  if (b.empty()) return {};
  if (b[0] < 32 && b[0] < b.size()) {
    std::string s = encoding::decode_utf8_or_latin1(b.subspan(1, b[0]));
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
  }
  std::size_t n = 0;
  while (n < b.size() && b[n] != 0) ++n;
  return encoding::decode_utf8_or_latin1(b.subspan(0, n));
}

// a, b, c and d are the top-left 2x2 entries of the display matrix. Matrices within 0.01 of an
// exact quarter turn map directly. Any other matrix takes the angle from atan2(b, a), rounded to
// whole degrees, so a = b = 0.707 gives 45.
int rotation_degrees(double a, double b, double c, double d) {
  struct Quarter {
    double a, b, c, d;
    int deg;
  };
  static constexpr Quarter kQuarters[] = {
      {1, 0, 0, 1, 0}, {0, 1, -1, 0, 90}, {-1, 0, 0, -1, 180}, {0, -1, 1, 0, 270}};
  for (const auto& q : kQuarters) {
    if (std::fabs(a - q.a) <= 0.01 && std::fabs(b - q.b) <= 0.01 && std::fabs(c - q.c) <= 0.01 &&
        std::fabs(d - q.d) <= 0.01) {
      return q.deg;
    }
  }
  // Clockwise on screen: a = cos, b = sin of the angle.
  long long deg = std::llround(std::atan2(b, a) * 180.0 / M_PI);
  // Folds the rounded angle into 0..359; -90 becomes 270.
  deg %= 360;
  if (deg < 0) deg += 360;
  return int(deg);
}

// s is the payload start, where the version byte sits, and e is its end. Version 1 widens the
// times and duration to 64 bits, which shifts later fields by 12 bytes. The timescale is stored in
// st because parse_tkhd needs it for track durations.
void parse_mvhd(Data d, std::uint64_t s, std::uint64_t e, std::vector<Tag>& tags, QtState& st) {
  const std::uint64_t n = e - s;
  if (n < 4) return;
  const std::uint8_t v = d[s];
  push(tags, mk("MovieHeaderVersion", "Movie Header Version", Value::u32(v)));
  // Version 0 needs 100 bytes and version 1 needs 112, which covers every field up to the next
  // track ID at base + 76. Any other version reports only the version tag.
  if (!((v == 0 && n >= 100) || (v == 1 && n >= 112))) return;
  const bool w = v == 1;
  const std::uint64_t created = w ? u64(d, s + 4) : u32(d, s + 4);
  const std::uint64_t modified = w ? u64(d, s + 12) : u32(d, s + 8);
  const std::uint32_t ts = u32(d, s + (w ? 20 : 12));
  const std::uint64_t duration = w ? u64(d, s + 24) : u32(d, s + 16);
  const std::uint64_t base = s + (w ? 32 : 20);  // preferred rate onwards
  st.movie_timescale = ts;
  add_date(tags, "CreateDate", "Create Date", created);
  add_date(tags, "ModifyDate", "Modify Date", modified);
  push(tags, mk("TimeScale", "Time Scale", Value::u32(ts)));
  // A zero timescale skips Duration, which avoids dividing by zero.
  if (ts != 0) push(tags, mk("Duration", "Duration", Value::string(convert_duration(double(duration) / ts))));
  // The rate is 16.16 fixed point; 0x00010000 prints as "1".
  push(tags, mk("PreferredRate", "Preferred Rate", Value::string(fixed_point_text(u32(d, base) / 65536.0))));
  push(tags, mk("PreferredVolume", "Preferred Volume", Value::string(percent_text(u16(d, base + 4)))));
  std::string matrix;
  // The nine matrix words start at base + 16, row by row. Every third one (i % 3 == 2) is the 2.30
  // column.
  for (int i = 0; i < 9; ++i) {
    if (i) matrix += ' ';
    matrix += matrix_entry(std::int32_t(u32(d, base + 16 + 4 * i)), i % 3 == 2);
  }
  push(tags, mk("MatrixStructure", "Matrix Structure", Value::string(matrix)));
  static constexpr const char* kTimes[6][2] = {
      {"PreviewTime", "Preview Time"},     {"PreviewDuration", "Preview Duration"},
      {"PosterTime", "Poster Time"},       {"SelectionTime", "Selection Time"},
      {"SelectionDuration", "Selection Duration"}, {"CurrentTime", "Current Time"}};
  // The six time values follow the matrix at base + 52. Without a timescale they are shown as raw
  // counts.
  for (int i = 0; i < 6; ++i) {
    const std::uint32_t t = u32(d, base + 52 + 4 * i);
    push(tags, mk(kTimes[i][0], kTimes[i][1],
                      Value::string(ts ? convert_duration(double(t) / ts) : std::to_string(t))));
  }
  push(tags, mk("NextTrackID", "Next Track ID", Value::u32(u32(d, base + 76))));
}

// The track duration is counted in the movie timescale, so TrackDuration only appears if an mvhd
// with a nonzero timescale was parsed first. The other fields come from this payload alone.
void parse_tkhd(Data d, std::uint64_t s, std::uint64_t e, std::vector<Tag>& tags, QtState& st) {
  const std::uint64_t n = e - s;
  if (n < 4) return;
  const std::uint8_t v = d[s];
  push(tags, mk("TrackHeaderVersion", "Track Header Version", Value::u32(v)));
  if (!((v == 0 && n >= 84) || (v == 1 && n >= 96))) return;
  const bool w = v == 1;
  add_date(tags, "TrackCreateDate", "Track Create Date", w ? u64(d, s + 4) : u32(d, s + 4));
  add_date(tags, "TrackModifyDate", "Track Modify Date", w ? u64(d, s + 12) : u32(d, s + 8));
  push(tags, mk("TrackID", "Track ID", Value::u32(u32(d, s + (w ? 20 : 12)))));
  const std::uint64_t duration = w ? u64(d, s + 28) : u32(d, s + 20);
  if (st.movie_timescale != 0) {
    push(tags, mk("TrackDuration", "Track Duration",
                      Value::string(convert_duration(double(duration) / st.movie_timescale))));
  }
  // From base onward: the layer is at +0, the volume at +4, the matrix words at +8 to +43, and the
  // width and height at +44 and +48.
  const std::uint64_t base = s + (w ? 44 : 32);  // layer onwards
  push(tags, mk("TrackLayer", "Track Layer", Value::u32(u16(d, base))));
  push(tags, mk("TrackVolume", "Track Volume", Value::string(percent_text(u16(d, base + 4)))));
  // Sizes are normally 16.16 fixed point. Raw values below 0x100000 are taken as plain integers
  // and larger ones are shifted, so both 0x07800000 and 1920 give 1920.
  auto dim = [](std::uint32_t raw) { return raw < 0x100000 ? raw : raw >> 16; };
  const std::uint32_t width = dim(u32(d, base + 44));
  const std::uint32_t height = dim(u32(d, base + 48));
  // A track with no visual size, such as audio, stops here and gets no size or rotation tags.
  if (width == 0 || height == 0) return;
  push(tags, mk("ImageWidth", "Image Width", Value::u32(width)));
  push(tags, mk("ImageHeight", "Image Height", Value::u32(height)));
  // Converts matrix word i from 16.16 fixed point; words 0, 1, 3 and 4 form the 2x2 rotation part.
  auto m = [&](int i) { return double(std::int32_t(u32(d, base + 8 + 4 * i))) / 65536.0; };
  const int rot = rotation_degrees(m(0), m(1), m(3), m(4));
  push(tags, mk("Rotation", "Rotation", Value::string(std::to_string(rot))));
}

// The media timescale goes into st for parse_stts's frame-rate calculation, and into the current
// track record when extracting.
void parse_mdhd(Data d, std::uint64_t s, std::uint64_t e, std::vector<Tag>& tags, QtState& st) {
  const std::uint64_t n = e - s;
  if (n < 4) return;
  const std::uint8_t v = d[s];
  push(tags, mk("MediaHeaderVersion", "Media Header Version", Value::u32(v)));
  if (!((v == 0 && n >= 24) || (v == 1 && n >= 36))) return;
  const bool w = v == 1;
  const std::uint32_t ts = u32(d, s + (w ? 20 : 12));
  // Set before the later fields are read, so stts sees this track's timescale.
  st.media_timescale = ts;
  if (st.extract) st.current.timescale = ts;
  add_date(tags, "MediaCreateDate", "Media Create Date", w ? u64(d, s + 4) : u32(d, s + 4));
  add_date(tags, "MediaModifyDate", "Media Modify Date", w ? u64(d, s + 12) : u32(d, s + 8));
  push(tags, mk("MediaTimeScale", "Media Time Scale", Value::u32(ts)));
  const std::uint64_t duration = w ? u64(d, s + 24) : u32(d, s + 16);
  if (ts != 0) {
    push(tags, mk("MediaDuration", "Media Duration", Value::string(convert_duration(double(duration) / ts))));
  }
  const std::uint16_t lang = u16(d, s + (w ? 32 : 20));
  // Zero and 0x7FFF mean no usable language, so no tag is made.
  if (lang == 0 || lang == 0x7FFF) return;
  // Values from 0x400 up pack three 5-bit letters, each added to 0x60. For example, 0x15C7 splits
  // into 5, 14 and 7, which gives "eng". Smaller values are reported as a number.
  if (lang >= 0x400) {
    const unsigned g[3] = {unsigned(lang >> 10) & 31u, unsigned(lang >> 5) & 31u, unsigned(lang) & 31u};
    std::string code;
    for (unsigned x : g) {
      // A field of 0 or above 26 is not a letter a to z, so the whole tag is dropped.
      if (x == 0 || x > 26) return;
      code += char(x + 0x60);
    }
    push(tags, mk("MediaLanguageCode", "Media Language Code", Value::string(code)));
  } else {
    push(tags, mk("MediaLanguageCode", "Media Language Code", Value::u32(lang)));
  }
}

// The component class is at s+4, the handler type at s+8, the vendor at s+12 and the name from
// s+24. Later stsd and stts parsing branch on the stored handler type.
void parse_hdlr(Data d, std::uint64_t s, std::uint64_t e, std::vector<Tag>& tags, QtState& st) {
  const std::uint64_t n = e - s;
  if (n < 12) return;
  const std::uint32_t component = u32(d, s + 4);
  if (component != 0) {
    std::string cls = component == fourcc("dhlr")   ? "Data Handler"
                      : component == fourcc("mhlr") ? "Media Handler"
                                                    : four_chars(d, s + 4);
    push(tags, mk("HandlerClass", "Handler Class", Value::string(std::move(cls))));
  }
  const std::uint32_t type = u32(d, s + 8);
  // Data-reference handlers ('url ', 'alis') leave handler_type alone, so they cannot change how
  // the track's later boxes are read.
  if (type != fourcc("url ") && type != fourcc("alis")) {
    st.handler_type = type;
    if (st.extract && st.trak_depth > 0) st.current.handler_type = type;
  }
  std::string text;
  for (const auto& h : kHandlerTypes) {
    if (fourcc_of(h.code) == type) text = h.text;
  }
  // A type not in the table is shown as its four characters, trimmed.
  if (text.empty()) text = trim(four_chars(d, s + 8));
  push(tags, mk("HandlerType", "Handler Type", Value::string(std::move(text))));
  if (n >= 16) {
    const std::uint32_t maker = u32(d, s + 12);
    if (maker != 0) {
      auto name = vendor_id_name(maker);
      push(tags, mk("HandlerVendorID", "Handler Vendor ID", Value::string(name ? *name : four_chars(d, s + 12))));
    }
  }
  if (n >= 25) {
    std::string name = decode_pascal_or_c_string(d.subspan(s + 24, n - 24));
    if (!name.empty()) push(tags, mk("HandlerDescription", "Handler Description", Value::string(std::move(name))));
  }
}

// Reads the first sample description. Its format code is at s+12, after the count at s+4 and the
// entry size at s+8, and all later offsets are from s. Which fields are read depends on
// handler_type, so hdlr must come before stsd. Each field returns as soon as the payload is too
// short, so a truncated entry still reports its leading fields.
void parse_stsd(Data d, std::uint64_t s, std::uint64_t e, std::vector<Tag>& tags, QtState& st) {
  const std::uint64_t n = e - s;
  if (n < 24 || u32(d, s + 4) == 0) return;
  const std::string raw_format = four_chars(d, s + 12);
  const std::string format = trim(raw_format);
  const std::uint32_t code = u32(d, s + 12);
  if (code == fourcc("CTMD")) {
    st.track_is_ctmd = true;
    push(tags, mk("MetaFormat", "Meta Format", Value::string("CTMD")));
  } else if (code == fourcc("JPEG") || (code == fourcc("CRAW") && !st.jpeg_chunk_offset)) {
    st.track_is_jpeg = true;
  }
  if (!format.empty() && st.extract) st.current.format = format;
  if (st.handler_type == fourcc("vide")) {
    if (!format.empty()) push(tags, mk("CompressorID", "Compressor ID", Value::string(format)));
    if (n < 32) return;
    const std::uint32_t vendor = u32(d, s + 28);
    if (vendor != 0) {
      std::string text = four_chars(d, s + 28);
      if (auto name = vendor_id_name(vendor)) text = *name;
      if (!trim(text).empty()) push(tags, mk("VendorID", "Vendor ID", Value::string(text)));
    }
    if (n < 42) return;
    push(tags, mk("SourceImageWidth", "Source Image Width", Value::u32(u16(d, s + 40))));
    if (n < 44) return;
    push(tags, mk("SourceImageHeight", "Source Image Height", Value::u32(u16(d, s + 42))));
    if (n < 48) return;
    push(tags, mk("XResolution", "X Resolution", Value::string(fixed_point_text(u32(d, s + 44) / 65536.0))));
    if (n < 52) return;
    push(tags, mk("YResolution", "Y Resolution", Value::string(fixed_point_text(u32(d, s + 48) / 65536.0))));
    if (n < 90) return;
    // The compressor name is a 32-byte field at s+58, usually length-prefixed.
    std::string comp = decode_pascal_or_c_string(d.subspan(s + 58, 32));
    if (!comp.empty()) push(tags, mk("CompressorName", "Compressor Name", Value::string(std::move(comp))));
    if (n < 92) return;
    push(tags, mk("BitDepth", "Bit Depth", Value::u32(u16(d, s + 90))));
  } else if (st.handler_type == fourcc("soun")) {
    bool printable = true;
    // AudioFormat is skipped unless all four raw bytes are printable ASCII.
    for (unsigned char c : raw_format) printable = printable && c >= 0x20 && c <= 0x7E;
    if (printable && !format.empty()) push(tags, mk("AudioFormat", "Audio Format", Value::string(format)));
    if (n < 34) return;
    push(tags, mk("AudioChannels", "Audio Channels", Value::u32(u16(d, s + 32))));
    if (n < 36) return;
    push(tags, mk("AudioBitsPerSample", "Audio Bits Per Sample", Value::u32(u16(d, s + 34))));
    if (n < 44) return;
    push(tags, mk("AudioSampleRate", "Audio Sample Rate", Value::string(fixed_point_text(u32(d, s + 40) / 65536.0))));
  }
}

// Entries are (sample count, sample delta) pairs of u32 starting at s+8. Because n comes from a
// u32, 8 + 8 * n cannot overflow, and the length check ensures every entry lies inside the
// payload.
void parse_stts(Data d, std::uint64_t s, std::uint64_t e, std::vector<Tag>& tags, QtState& st) {
  const std::uint64_t len = e - s;
  if (len < 8) return;
  const std::uint64_t n = u32(d, s + 4);
  if (n == 0 || len < 8 + 8 * n) return;
  if (st.extract) {
    for (std::uint64_t i = 0; i < n; ++i) {
      st.current.time_to_sample.push_back({u32(d, s + 8 + 8 * i), u32(d, s + 12 + 8 * i)});
    }
  }
  if (st.handler_type == fourcc("meta") && st.track_is_ctmd) {
    push(tags, mk("SampleTime", "Sample Time", Value::string("0 s")));
    // Reports the first entry's delta as seconds, unscaled.
    push(tags, mk("SampleDuration", "Sample Duration", Value::string(fmt("%.2f s", double(u32(d, s + 12))))));
  } else if (st.handler_type == fourcc("vide")) {
    std::uint64_t samples = 0;
    std::uint64_t total = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
      const std::uint64_t count = u32(d, s + 8 + 8 * i);
      const std::uint64_t delta = u32(d, s + 12 + 8 * i);
      samples += count;
      const std::uint64_t prod = count * delta;
      // count * delta fits in u64 because both are u32, and the running total saturates at
      // UINT64_MAX instead of wrapping.
      total = total > UINT64_MAX - prod ? UINT64_MAX : total + prod;
    }
    if (samples == 0 || total == 0 || st.media_timescale == 0) return;
    // The rate is frames times timescale over total duration, rounded to three decimals. For
    // example, 300 frames of delta 1001 at timescale 30000 give 29.97003, which rounds to 29.97
    // and prints as "29.97".
    const double rate =
        std::floor(double(samples) * double(st.media_timescale) / double(total) * 1000.0 + 0.5) / 1000.0;
    const std::string text = rate == std::floor(rate) ? fmt("%.0f", rate) : strip_zeros(fmt("%.3f", rate), true);
    push(tags, mk("VideoFrameRate", "Video Frame Rate", Value::string(text)));
  }
}

// The graphics mode is at s+4 and the three opcolor components at s+6, s+8 and s+10; each needs
// its bytes present.
void parse_vmhd(Data d, std::uint64_t s, std::uint64_t e, std::vector<Tag>& tags) {
  const std::uint64_t n = e - s;
  if (n < 6) return;
  push(tags, mk("GraphicsMode", "Graphics Mode", Value::string(graphics_mode(u16(d, s + 4)))));
  if (n < 12) return;
  push(tags, mk("OpColor", "Op Color",
                    Value::string(fmt("%u %u %u", unsigned(u16(d, s + 6)), unsigned(u16(d, s + 8)),
                                      unsigned(u16(d, s + 10))))));
}

void parse_smhd(Data d, std::uint64_t s, std::uint64_t e, std::vector<Tag>& tags) {
  if (e - s < 6) return;
  // Balance is a signed 8.8 value, so 0xFF00 gives "-1" and 0 gives "0".
  const double balance = double(std::int16_t(u16(d, s + 4))) / 256.0;
  push(tags, mk("Balance", "Balance", Value::string(fixed_point_text(balance))));
}

}  // namespace metaweft::formats::quicktime
