// The AVI and WAVE chunk walk: main and stream headers, formats, capture date, embedded EXIF
// and XMP, camera lists and the computed duration.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "formats/media_text.hpp"
#include "formats/riff_chunks.hpp"
#include "metadata/exif.hpp"
#include "metadata/makernotes.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::riff {

namespace {

// Caps recursion into nested hdrl/strl/odml/adtl lists; a list deeper than this is skipped whole
// rather than failing the read.
constexpr unsigned kMaxListDepth = 16;

using text_number::fixed;
using media_text::saturate_u64;

// Only trailing NULs are stripped, so interior NULs stay, and an all-NUL body gives an empty
// string.
std::string text_of(ByteSpan b) {
  std::string s = encoding::decode_utf8_or_latin1(b);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

void append_all(std::vector<Tag>& tags, std::vector<Tag>&& more) {
  for (Tag& t : more) tags.push_back(std::move(t));
}

// Linear search over the table; any code not listed gives "Unknown".
std::string wave_encoding(std::uint16_t code) {
  struct E { std::uint16_t code; std::string_view text; };
  static constexpr E kCodes[] = {
      {0x0001, "Microsoft PCM"}, {0x0002, "Microsoft ADPCM"}, {0x0003, "Microsoft IEEE float"},
      {0x0004, "Compaq VSELP"}, {0x0005, "IBM CVSD"}, {0x0006, "Microsoft a-Law"},
      {0x0007, "Microsoft u-Law"}, {0x0008, "Microsoft DTS"}, {0x0009, "DRM"},
      {0x000A, "WMA 9 Speech"}, {0x000B, "Microsoft Windows Media RT Voice"},
      {0x0010, "OKI-ADPCM"}, {0x0011, "Intel IMA/DVI-ADPCM"}, {0x0050, "Microsoft MPEG"},
      {0x0055, "MP3"}, {0x00FF, "AAC"},
      {0x0161, "Windows Media Audio V2 V7 V8 V9 / DivX audio (WMA) / Alex AC3 Audio"},
      {0x0162, "Windows Media Audio Professional V9"}, {0x0163, "Windows Media Audio Lossless V9"},
      {0xFFFE, "Extensible"}, {0xFFFF, "Development"},
  };
  for (const E& e : kCodes)
    if (e.code == code) return std::string(e.text);
  return "Unknown";
}

std::string stream_type_text(const std::string& t) {
  if (t == "auds") return "Audio";
  if (t == "mids") return "MIDI";
  if (t == "txts") return "Text";
  if (t == "vids") return "Video";
  if (t == "iavs") return "Interleaved Audio+Video";
  // Unlisted four-character types are shown as they are.
  return t;
}

// Shared by the WAV "fmt " chunk and AVI audio "strf". Offsets 0, 2, 4 and 8 need 14 bytes; the
// field at 12 is not shown, and bits per sample at 14 needs 16 bytes.
void parse_wave_format(ByteSpan d, std::vector<Tag>& tags, std::string_view kind) {
  if (d.size() < 14) return;
  tags.push_back(mk_riff(kind, "Encoding", "Encoding", Value::string(wave_encoding(*get_u16le(d, 0)))));
  tags.push_back(mk_riff(kind, "NumChannels", "Num Channels", Value::u16(*get_u16le(d, 2))));
  tags.push_back(mk_riff(kind, "SampleRate", "Sample Rate", Value::u32(*get_u32le(d, 4))));
  tags.push_back(mk_riff(kind, "AvgBytesPerSec", "Avg Bytes Per Sec", Value::u32(*get_u32le(d, 8))));
  if (d.size() >= 16) tags.push_back(mk_riff(kind, "BitsPerSample", "Bits Per Sample", Value::u16(*get_u16le(d, 14))));
}

void parse_bitmapinfoheader(ByteSpan d, std::vector<Tag>& tags, std::string_view kind) {
  if (d.size() < 40) return;
  // The header's first field, its own byte size, serves as the version.
  const std::uint32_t version = *get_u32le(d, 0);
  std::string vtext = version == 40    ? "Windows V3"
                      : version == 68  ? "AVI BMP structure?"
                      : version == 108 ? "Windows V4"
                      : version == 124 ? "Windows V5"
                                       : "Unknown";
  tags.push_back(mk_riff(kind, "BMPVersion", "BMP Version", Value::string(vtext)));
  tags.push_back(mk_riff(kind, "Planes", "Planes", Value::u16(*get_u16le(d, 12))));
  tags.push_back(mk_riff(kind, "BitDepth", "Bit Depth", Value::u16(*get_u16le(d, 14))));
  const std::uint32_t comp = *get_u32le(d, 16);
  static constexpr std::string_view kComp[] = {"None", "8-Bit RLE", "4-Bit RLE", "Bitfields", "JPEG", "PNG"};
  // 0–5 come from the table, 6–256 print as decimals, and larger values are read back as four
  // characters and upper-cased, so bytes "abcd" give "ABCD".
  std::string ctext = comp <= 5     ? std::string(kComp[comp])
                      : comp <= 256 ? std::to_string(comp)
                                    : encoding::to_upper(encoding::decode_utf8_or_latin1(d.subspan(16, 4)));
  tags.push_back(mk_riff(kind, "Compression", "Compression", Value::string(ctext)));
  tags.push_back(mk_riff(kind, "ImageLength", "Image Length", Value::u32(*get_u32le(d, 20))));
  tags.push_back(mk_riff(kind, "PixelsPerMeterX", "Pixels Per Meter X", Value::u32(*get_u32le(d, 24))));
  tags.push_back(mk_riff(kind, "PixelsPerMeterY", "Pixels Per Meter Y", Value::u32(*get_u32le(d, 28))));
  const std::uint32_t colors = *get_u32le(d, 32);
  const std::uint32_t important = *get_u32le(d, 36);
  tags.push_back(mk_riff(kind, "NumColors", "Num Colors",
                         Value::string(colors == 0 ? "Use BitDepth" : std::to_string(colors))));
  tags.push_back(mk_riff(kind, "NumImportantColors", "Num Important Colors",
                         Value::string(important == 0 ? "All" : std::to_string(important))));
}

// The caller guarantees 40 bytes. Frame period and frame count are kept in `st` for
// append_duration.
void parse_avih(ByteSpan d, std::vector<Tag>& tags, std::string_view kind, RiffChunkState& st) {
  const std::uint32_t us = *get_u32le(d, 0);
  const std::uint32_t max_bps = *get_u32le(d, 4);
  st.micro_sec_per_frame = us;
  st.total_frames = *get_u32le(d, 16);
  if (us != 0) {
    // Rounded to three decimals: us = 33367 gives 29.9697…, shown as 29.97.
    const double rate = std::floor(1000000.0 / us * 1000 + 0.5) / 1000;
    tags.push_back(mk_riff(kind, "FrameRate", "Frame Rate", Value::string(value::format_float_positional(rate))));
  }
  tags.push_back(mk_riff(kind, "MaxDataRate", "Max Data Rate", Value::string(format_max_data_rate(max_bps))));
  tags.push_back(mk_riff(kind, "FrameCount", "Frame Count", Value::u32(st.total_frames)));
  tags.push_back(mk_riff(kind, "StreamCount", "Stream Count", Value::u32(*get_u32le(d, 24))));
  tags.push_back(mk_riff(kind, "ImageWidth", "Image Width", Value::u32(*get_u32le(d, 32))));
  tags.push_back(mk_riff(kind, "ImageHeight", "Image Height", Value::u32(*get_u32le(d, 36))));
}

void parse_strh(ByteSpan d, std::vector<Tag>& tags, std::string_view kind, RiffChunkState& st) {
  // Stored on every header, so each later "strf" is decoded with the most recent stream's type.
  const std::string type = encoding::decode_utf8_or_latin1(d.first(4));
  st.stream_type = type;
  ++st.stream_headers_seen;
  // Stream type, quality and sample size are taken from the first stream header only; codec, rate
  // and length come from every audio or video one.
  const bool first = st.stream_headers_seen == 1;
  if (first) tags.push_back(mk_riff(kind, "StreamType", "Stream Type", Value::string(stream_type_text(type))));
  const bool vids = type == "vids", auds = type == "auds";
  if (d.size() >= 8) {
    const std::string codec = text_of(d.subspan(4, 4));
    if (vids) tags.push_back(mk_riff(kind, "VideoCodec", "Video Codec", Value::string(codec)));
    if (auds) tags.push_back(mk_riff(kind, "AudioCodec", "Audio Codec", Value::string(codec)));
  }
  if (d.size() >= 28) {
    const std::uint32_t scale = *get_u32le(d, 20);
    const std::uint32_t rate = *get_u32le(d, 24);
    if (scale != 0) {
      // rate/scale: 30000/1001 gives 29.97002997…, shown as 29.97 for video. Both rate and length
      // keep the last video stream's figures.
      const double r = double(rate) / double(scale);
      if (auds)
        tags.push_back(mk_riff(kind, "AudioSampleRate", "Audio Sample Rate",
                               Value::string(value::format_float_positional(std::floor(r * 100 + 0.5) / 100))));
      if (vids) {
        st.video_rate = r;
        tags.push_back(mk_riff(kind, "VideoFrameRate", "Video Frame Rate",
                               Value::string(value::format_float_positional(std::floor(r * 1000 + 0.5) / 1000))));
      }
    }
  }
  if (d.size() >= 36) {
    const std::uint32_t length = *get_u32le(d, 32);
    if (auds) tags.push_back(mk_riff(kind, "AudioSampleCount", "Audio Sample Count", Value::u32(length)));
    if (vids) {
      st.video_length = length;
      tags.push_back(mk_riff(kind, "VideoFrameCount", "Video Frame Count", Value::u32(length)));
    }
  }
  if (d.size() >= 48 && first) {
    const std::uint32_t quality = *get_u32le(d, 40);
    const std::uint32_t sample = *get_u32le(d, 44);
    tags.push_back(mk_riff(kind, "Quality", "Quality",
                           Value::string(quality == 0xFFFFFFFFu ? "Default" : std::to_string(quality))));
    tags.push_back(mk_riff(kind, "SampleSize", "Sample Size",
                           Value::string(sample == 0   ? "Variable"
                                         : sample == 1 ? "1 byte"
                                                       : std::to_string(sample) + " bytes")));
  }
}

// Walks subchunks inside an "exif" LIST. Unlike the main walk, a chunk running past `end` stops
// the walk. p advances before the body is used, so `continue` is safe.
void read_exif_list_chunks(ByteSpan data, std::size_t start, std::size_t end, std::vector<Tag>& tags,
                           std::string_view kind) {
  std::uint64_t p = start;
  while (p + 8 <= end) {
    const std::string_view code = as_chars(data.subspan(p, 4));
    const std::uint64_t size = *get_u32le(data, p + 4);
    if (p + 8 + size > end) break;
    const ByteSpan body = data.subspan(p + 8, size);
    p += 8 + size + (size & 1);
    std::string text = text_of(body);
    // This test comes before the "emnt" branch, so maker notes whose body decodes to empty text
    // are not stored.
    if (text.empty()) continue;
    struct C { std::string_view code, name, description; };
    static constexpr C kCodes[] = {
        {"ever", "ExifVersion", "Exif Version"}, {"erel", "RelatedImageFile", "Related Image File"},
        {"etim", "TimeCreated", "Time Created"}, {"ecor", "Make", "Make"},
        {"emdl", "Model", "Camera Model Name"},  {"eucm", "UserComment", "User Comment"},
    };
    if (code == "emnt") {
      if (read_budget::charge(body.size()))
        tags.push_back(mk_riff(kind, "MakerNotes", "Maker Notes", Value::binary(Bytes(body.begin(), body.end()))));
      continue;
    }
    // Unlisted codes add nothing; the decoded text is moved into the first match.
    for (const C& c : kCodes)
      if (c.code == code) {
        tags.push_back(mk_riff(kind, std::string(c.name), std::string(c.description), Value::string(std::move(text))));
        break;
      }
  }
}

// Bodies are clipped to `end`. Only "hymn" and "mknt" bodies starting with the eight-byte "PENTAX
// \0" prefix are parsed, as big-endian when bytes 8–9 are "MM", else little-endian.
void read_pentax_avi_chunks(ByteSpan data, std::size_t start, std::size_t end, std::vector<Tag>& tags) {
  std::uint64_t p = start;
  while (p + 8 <= end) {
    const std::string_view code = as_chars(data.subspan(p, 4));
    const std::uint64_t size = *get_u32le(data, p + 4);
    const std::uint64_t clip_end = std::min<std::uint64_t>(end, p + 8 + size);
    const ByteSpan body = data.subspan(p + 8, clip_end - (p + 8));
    if ((code == "hymn" || code == "mknt") && body.size() >= 12 &&
        has_bytes_at(body, 0, std::string_view("PENTAX \0", 8))) {
      const bool big = body[8] == 'M' && body[9] == 'M';
      append_all(tags, metadata::makernotes::parse_makernotes(body, 0, body.size(), "PENTAX", "", big));
    }
    // A clipped chunk puts p at or past `end`, so the loop stops.
    p = clip_end + (size & 1);
  }
}

// WAV: bytes over average rate, so 1,764,000 bytes at 176,400 B/s gives "10.00 s". AVI: frame
// count times frame period, replaced by the video stream's own length/rate when the two differ by
// a factor between 1.9 and 3.1: 600 frames at 33,333 µs is about 20 s, against 300 frames at 30
// fps, ratio 2, so 10 s.
void append_duration(std::vector<Tag>& tags, std::string_view kind, const RiffChunkState& st) {
  double duration = 0;
  if (kind == "WAV") {
    if (st.avg_bytes_per_sec == 0) return;
    // The summed declared "data" sizes are preferred; the whole file length is only a fallback.
    const std::uint64_t bytes = st.data_size != 0 ? st.data_size : st.file_length;
    if (bytes == 0) return;
    duration = double(bytes) / st.avg_bytes_per_sec;
  } else {
    if (st.micro_sec_per_frame == 0) return;
    const double fps = 1000000.0 / st.micro_sec_per_frame;
    const double t = st.total_frames / fps;
    duration = t;
    if (st.video_rate && *st.video_rate > 0 && st.video_length != 0) {
      const double s = st.video_length / *st.video_rate;
      const double ratio = t / s;
      if (ratio > 1.9 && ratio < 3.1) duration = s;
    }
  }
  if (duration > 0) tags.push_back(mk_riff(kind, "Duration", "Duration", Value::string(format_duration(duration))));
}

// An optional leading '+' and then digits only; the loop stops once the value passes 0xFFFFFFFF,
// so the 64-bit sum cannot overflow. An empty string gives nothing.
std::optional<std::uint32_t> parse_u32(std::string_view s) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + std::uint64_t(c - '0');
    if (v > 0xFFFFFFFFu) return std::nullopt;
  }
  return std::uint32_t(v);
}

// Zero-pads to `width`; longer numbers are not cut.
std::string pad(std::uint64_t v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*llu", width, static_cast<unsigned long long>(v));
  return buf;
}

// "YYYY/M/D h:mm [AM|PM]" with loose spacing.
std::optional<std::string> parse_slash_date(std::string_view t) {
  // Needs four digits and a '/' at index 4. Month, day, hour and minute are not range-checked.
  if (t.size() <= 4 || t[4] != '/') return std::nullopt;
  for (int i = 0; i < 4; ++i)
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
  std::size_t i = 5;
  // These lambdas share and advance the cursor i.
  auto spaces = [&] { while (i < t.size() && t[i] == ' ') ++i; };
  auto number = [&]() -> std::optional<std::uint32_t> {
    const std::size_t from = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return parse_u32(t.substr(from, i - from));
  };
  auto expect = [&](char c) {
    if (i < t.size() && t[i] == c) { ++i; return true; }
    return false;
  };
  spaces();
  const auto month = number();
  if (!month || !expect('/')) return std::nullopt;
  spaces();
  const auto day = number();
  if (!day) return std::nullopt;
  // A '/' after the day is skipped if present.
  expect('/');
  spaces();
  auto hour = number();
  if (!hour || !expect(':')) return std::nullopt;
  spaces();
  const auto minute = number();
  if (!minute) return std::nullopt;
  spaces();
  // 'P' adds 12 to hours 1–11 and 'A' turns 12 into 0; other trailing text is ignored and the
  // seconds are always ":00". "2021/3/7 9:05 PM" gives "2021:03:07 21:05:00".
  std::uint32_t h = *hour;
  if (i < t.size()) {
    const char c = t[i];
    if ((c == 'P' || c == 'p') && h >= 1 && h <= 11) h += 12;
    else if ((c == 'A' || c == 'a') && h == 12) h = 0;
  }
  return std::string(t.substr(0, 4)) + ":" + pad(*month, 2) + ":" + pad(*day, 2) + " " + pad(h, 2) + ":" +
         pad(*minute, 2) + ":00";
}

}  // namespace

// About four significant figures in kB/s: 1,234,567 B/s gives "1235"; 12,000 gives "12.00",
// trimmed to "12"; 500 gives "0.5000", trimmed to "0.5".
std::string format_max_data_rate(std::uint32_t bytes_per_sec) {
  const double x = bytes_per_sec / 1000.0;
  if (x == 0) return "0 kB/s";
  const int e = static_cast<int>(std::floor(std::log10(x)));
  const int p = e < 3 ? std::max(0, 3 - e) : 0;
  std::string text = fixed(x, p);
  // Zeros are trimmed only after a decimal point, so "1000" keeps its own.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text + " kB/s";
}

// Under a minute the value is rounded to centiseconds; otherwise hours, minutes and "%05.2f"
// seconds: 420 gives "7:00.00" and 3725.5 gives "1:02:05.50". saturate_u64 clamps very large
// values.
std::string format_duration(double x) {
  if (x < 60) return fixed(std::floor(x * 100 + 0.5) / 100, 2) + " s";
  const double hf = std::floor(x / 3600);
  const double mf = std::floor((x - 3600 * hf) / 60);
  const double s = x - 3600 * hf - 60 * mf;
  char sec[400];
  std::snprintf(sec, sizeof sec, "%05.2f", s);
  const std::uint64_t h = saturate_u64(hf), m = saturate_u64(mf);
  if (h > 0) return std::to_string(h) + ":" + pad(m, 2) + ":" + sec;
  return std::to_string(m) + ":" + sec;
}

// Tries three forms in turn: "Mon Mar 07 21:05:00 2021", where a case-insensitive month matches
// and gives "2021:03:07 21:05:00"; the slash form; then a colon form. Anything else is returned as
// text with trailing NULs removed.
std::optional<std::string> parse_idit(std::span<const std::uint8_t> data) {
  const std::string text = text_of(data);
  if (text.empty()) return std::nullopt;
  static constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
  const auto pieces = encoding::split_whitespace(text);
  if (pieces.size() >= 5) {
    const std::string mon = encoding::to_lower(pieces[1]);
    const auto day = parse_u32(pieces[2]);
    const auto year = parse_u32(pieces[4]);
    for (std::size_t m = 0; m < 12; ++m)
      if (mon == kMonths[m] && day && year)
        return pad(*year, 4) + ":" + pad(m + 1, 2) + ":" + pad(*day, 2) + " " + std::string(pieces[3]);
  }
  if (auto slash = parse_slash_date(text)) return slash;
  std::string colon = text;
  std::replace(colon.begin(), colon.end(), '-', ':');
  std::replace(colon.begin(), colon.end(), '/', ':');
  // '-' and '/' are replaced everywhere, including in the time, and the date/time split applies
  // only when the first space is at index 10: "2021-03-07   21:05:00" gives "2021:03:07 21:05:00".
  if (colon.find(' ') == 10) return colon.substr(0, 10) + " " + std::string(encoding::trim_whitespace(std::string_view(colon).substr(11)));
  return text;
}

// `end` is clamped to the data, and chunks running past it are clipped rather than ending the
// walk. Nested lists recurse with the shared `st`, so only the outermost call, at depth 0, adds
// the duration after its loop.
void read_riff_chunks(std::span<const std::uint8_t> data, std::size_t start, std::size_t end,
                      std::vector<Tag>& tags, std::string_view kind, RiffChunkState& st) {
  end = std::min(end, data.size());
  std::uint64_t p = start;
  // Every chunk moves p forward by at least 8 bytes.
  while (p + 8 <= end) {
    // p + 8 <= end <= data.size() keeps these reads in bounds.
    const std::string_view code = as_chars(data.subspan(p, 4));
    const std::uint64_t size = *get_u32le(data, p + 4);
    const std::uint64_t clip_end = std::min<std::uint64_t>(end, p + 8 + size);
    const std::size_t body_start = p + 8;
    const ByteSpan d = data.subspan(body_start, clip_end - body_start);
    // Chunks can be eight bytes long: each one's tags are paid for before the next is read.
    read_budget::Mark before = read_budget::mark(tags);
    if (code == "LIST") {
      if (d.size() >= 4) {
        const std::string_view type = as_chars(d.first(4));
        const std::size_t inner = body_start + 4;
        if (type == "INFO" || type == "INF0") {
          read_info_chunks(data, inner, clip_end, tags, kind);
          before = read_budget::mark(tags);  // its entries have paid for themselves
        } else if (type == "exif") {
          read_exif_list_chunks(data, inner, clip_end, tags, kind);
        } else if (type == "hdrl" || type == "strl" || type == "odml" || type == "adtl") {
          if (st.depth < kMaxListDepth) {
            ++st.depth;
            read_riff_chunks(data, inner, clip_end, tags, kind, st);
            --st.depth;
            // The nested walk already charged its own chunks, so the mark moves past them to avoid
            // charging them twice; the exif and Pentax lists are not reset and are charged once
            // below.
            before = read_budget::mark(tags);
          }
        } else if (type == "hydt" || type == "pntx") {
          read_pentax_avi_chunks(data, inner, clip_end, tags);
        }
      }
    } else if (code == "avih") {
      if (d.size() >= 40) parse_avih(d, tags, kind, st);
    } else if (code == "strh") {
      if (d.size() >= 4) parse_strh(d, tags, kind, st);
    } else if (code == "strf") {
      // Decoded by the type of the latest "strh"; a "strf" before any "strh" compares unequal to
      // both and is ignored.
      if (st.stream_type == "auds") parse_wave_format(d, tags, kind);
      else if (st.stream_type == "vids") parse_bitmapinfoheader(d, tags, kind);
    } else if (code == "strd") {
      // After the eight-byte "AVIF" header, the rest goes to the EXIF reader.
      if (d.size() >= 8 && has_bytes_at(d, 0, "AVIF"))
        if (auto x = metadata::exif::ExifReader::read(d.subspan(8)); x.ok()) append_all(tags, std::move(*x));
    } else if (code == "fmt ") {
      parse_wave_format(d, tags, kind);
      // Needs only 12 bytes, so the rate is stored for the duration even when the chunk is too
      // short for the format tags.
      if (d.size() >= 12) st.avg_bytes_per_sec = *get_u32le(d, 8);
    } else if (code == "data") {
      // Declared sizes are summed, even if clipped, across every "data" chunk in any list, since
      // `st` is shared.
      st.data_size += size;
    } else if (code == "dmlh") {
      if (d.size() >= 4) tags.push_back(mk_riff(kind, "TotalFrameCount", "Total Frame Count", Value::u32(*get_u32le(d, 0))));
    } else if (code == "IDIT") {
      if (auto date = parse_idit(d))
        tags.push_back(mk_riff(kind, "DateTimeOriginal", "Date/Time Original", Value::string(std::move(*date))));
    } else if (code == "EXIF") {
      ByteSpan tiff = d;
      // The six-byte "Exif\0\0" prefix is dropped when present; otherwise the body is read as it
      // is.
      if (d.size() > 5 && has_bytes_at(d, 0, std::string_view("Exif\0\0", 6))) tiff = d.subspan(6);
      if (auto x = metadata::exif::ExifReader::read(tiff); x.ok()) append_all(tags, std::move(*x));
    } else if (code == "XMP " || code == "_PMX") {
      if (auto x = metadata::xmp::XmpReader::read(d); x.ok()) append_all(tags, std::move(*x));
    } else if (code == "bext") {
      parse_bext(data, body_start, clip_end, size, tags, kind);
    }
    // Stream and format headers tell how the samples and frames are stored.
    if (code == "avih" || code == "strh" || code == "strf" || code == "fmt " || code == "dmlh")
      misc::mark_describes_file(tags, before.size);
    if (!read_budget::charge_new_tags(tags, before)) break;
    // Odd sizes get one pad byte; a clipped chunk leaves p at or past `end`, which ends the loop.
    p = clip_end + (size & 1);
  }
  // Nested calls run at depth 1 or more, so the duration is added once, after the outermost walk.
  if (st.depth == 0) {
    const std::size_t from = tags.size();
    append_duration(tags, kind, st);
    misc::mark_describes_file(tags, from);
  }
}

void read_avi_chunks(std::span<const std::uint8_t> data, std::vector<Tag>& tags) {
  RiffChunkState st;
  // Offset 12 skips the RIFF header; the state is fresh for each file.
  read_riff_chunks(data, 12, data.size(), tags, "AVI", st);
}

void read_wav_chunks(std::span<const std::uint8_t> data, std::vector<Tag>& tags) {
  RiffChunkState st;
  // The file length is the duration fallback when no "data" chunk gives a size.
  st.file_length = data.size();
  read_riff_chunks(data, 12, data.size(), tags, "WAV", st);
}

}  // namespace metaweft::formats::riff
