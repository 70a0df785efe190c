/*
 * Decodes the timed metadata samples of non-video, non-audio tracks into tags, falling back to a
 * raw scan for "freeGPS " blocks when no sample decodes. extract_stream_tags hands each usable
 * track to walk_track, which locates every sample from the chunk offsets, the sample-to-chunk
 * entries and a SampleCursor over the size and time tables. decode_sample picks a decoder by
 * sample format first, then by handler type. A single Pass carries the output, the document
 * counter, the sample cap and the budget flag across all tracks and the fallback scan. Once the
 * budget flag is set, no further tags are added.
 */
#include "formats/quicktime_stream.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/encoding.hpp"
#include "base/read_budget.hpp"
#include "formats/jpeg_small_appn.hpp"
#include "formats/media_text.hpp"
#include "formats/quicktime_stream_internal.hpp"
#include "formats/thermal_text.hpp"

namespace metaweft::formats::quicktime_stream {
namespace {

using namespace std::string_view_literals;

// The fallback scan searches at most this many leading bytes of the file, however large the file
// is.
constexpr std::uint64_t kFallbackLimit = 20'000'000;
// Samples located per read: a table may claim 2^32 samples in one chunk.
constexpr std::uint64_t kMaxSamples = 1ull << 24;

// Every tag built here gets an id taken from its name and a "QuickTime" group, with family2 as the
// group's third part. The raw value and the print string are stored separately.
Tag build(std::string name, std::string description, const char* family2, Value raw, std::string print) {
  Tag t;
  t.id = TagId::text(name);
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = TagGroup{"QuickTime", "QuickTime", family2};
  t.print_value = std::move(print);
  t.raw_value = std::move(raw);
  return t;
}

// Degrees and minutes as unsigned 32-bit counts: the casts saturate (NaN counts 0).
std::uint64_t count32(double x) { return std::min<std::uint64_t>(media_text::saturate_u64(x), UINT32_MAX); }

// Formats a coordinate as degrees, minutes and seconds, taking the hemisphere letter from the
// sign. For example, 37.5 gives 13,500,000 hundredths, which split into 37 deg, 30' and 0.00". The
// 2^53 bound keeps the conversion to an integer exact, and a NaN fails the test and takes the
// second path.
std::string dms(double v, char pos, char neg) {
  const double a = std::fabs(v);
  const char hemisphere = v >= 0 ? pos : neg;
  // Rounded to the printed hundredths of a second before the split, so 59.996" carries into
  // the minutes (and 59' into the degrees) instead of printing 60.00".
  if (const double hundredths = std::round(a * 360000.0); hundredths < 0x1p53) {
    const auto total = static_cast<std::uint64_t>(hundredths);
    const std::uint64_t d = std::min<std::uint64_t>(total / 360000, UINT32_MAX), m = total % 360000 / 6000;
    const std::uint64_t cs = total % 6000;
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%u.%02u", unsigned(cs / 100), unsigned(cs % 100));
    return std::to_string(d) + " deg " + std::to_string(m) + "' " + seconds + "\" " + hemisphere;
  }
  // Too large for hundredths of a second (or not a number): whole degrees and minutes as counts.
  const std::uint64_t d = count32(std::floor(a));
  const double r = (a - double(d)) * 60.0;
  const std::uint64_t m = count32(std::floor(r));
  const double s = (r - double(m)) * 60.0;
  return std::to_string(d) + " deg " + std::to_string(m) + "' " + thermal::fixed(s, 2) + "\" " + hemisphere;
}

// Packs the four characters in file order into a big-endian value. The fifth array element is the
// string terminator and is ignored.
std::uint32_t fourcc(const char (&s)[5]) {
  return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
         (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint8_t(s[3]);
}

// The marker is expected just after a four-byte size at the start of the sample.
bool has_freegps(ByteSpan s) { return s.size() >= 12 && has_bytes_at(s, 4, "freeGPS "); }

// The state shared by every track walked and by the fallback scan. doc numbers the samples that
// produced tags, and samples counts the samples visited across all tracks for the kMaxSamples cap.
struct Pass {
  ByteSpan file;
  Tags out;
  std::uint32_t doc = 0;
  std::uint64_t samples = 0;
  bool full = false;  // the copy budget ran out

  // Numbers the sample's tags and moves them to the output.
  void finish(Tags& tags, std::optional<double> time, std::optional<double> duration) {
    // Neither an empty sample nor a full budget uses up a document number.
    if (tags.empty() || full) return;
    ++doc;
    Tags timed;
    if (time) timed.push_back(mk_stream("SampleTime", "Sample Time", Value::string(thermal::fixed(*time, 6))));
    if (duration)
      timed.push_back(mk_stream("SampleDuration", "Sample Duration", Value::string(thermal::fixed(*duration, 6))));
    const std::string suffix = " (Doc" + std::to_string(doc) + ")";
    // The time tags go first, so SampleTime and SampleDuration come before the sample's own tags
    // under the same "(DocN)" suffix.
    for (Tags* list : {&timed, &tags}) {
      for (Tag& t : *list) {
        t.description += suffix;
        // The first charge that fails sets full and drops the rest of this sample. Later finish
        // calls then return at once, and walk_track and fallback_scan stop.
        if (!read_budget::charge_text(sizeof(Tag) + t.name.size() + t.description.size() + 2 * t.print_value.size())) {
          full = true;
          return;
        }
        out.push_back(std::move(t));
      }
    }
  }
};

// Runs the decoder the sample's format and track handler select; true when the sample counts.
bool decode_sample(const TrackInfo& track, ByteSpan s, Tags& tags) {
  // A missing format counts as empty, so only the handler checks can match. The four format checks
  // come before any handler check, so a "gpmd" sample in a "meta" track goes to the GPMF decoder.
  const std::string_view format = track.format ? std::string_view(*track.format) : ""sv;
  const std::uint32_t h = track.handler_type;
  if (format == "camm") { decode_camm(s, tags); return !tags.empty(); }
  if (format == "gpmd") return process_gpmf_klv(s, 0, s.size(), tags);
  if (format == "mebx") return decode_mebx(s, tags);
  if (format == "tx3g") { decode_tx3g(s, tags); return !tags.empty(); }
  // GPS handler: a freeGPS block is decoded if present; otherwise the sample is treated as NMEA
  // text, and GGA is tried only when no RMC sentence parses.
  if (h == fourcc("gps ")) {
    if (has_freegps(s)) return process_freegps(s, tags);
    const std::string text = text_of(s);
    return parse_nmea_rmc(text, tags) || parse_nmea_gga(text, tags);
  }
  if (h == fourcc("text") || h == fourcc("sbtl")) { decode_plain_text(s, tags); return !tags.empty(); }
  if (h == fourcc("data") || h == fourcc("meta")) {
    if (format == "RVMI") { decode_rvmi(s, tags); return !tags.empty(); }
    return has_freegps(s) && process_freegps(s, tags);
  }
  // Every other track type goes to decode_video_records, and the sample counts only if tags
  // resulted.
  decode_video_records(s, tags);
  return !tags.empty();
}

// Sample sizes and times in sample order; both tables are runs, so skipping is cheap.
class SampleCursor {
 public:
  // Requires at least one size run, which extract_stream_tags guarantees. With an empty time table
  // the cursor is untimed and delta stays 0.
  explicit SampleCursor(const TrackInfo& t)
      : sizes_(t.sample_sizes), stts_(t.time_to_sample), run_left_(sizes_[0].count) {
    if (!stts_.empty()) {
      tt_left_ = stts_[0][0];
      delta_ = stts_[0][1];
    }
  }

  // The next sample's size; nullopt once the sizes run out.
  std::optional<std::uint32_t> size() {
    // Skips exhausted or zero-count runs without consuming anything; only advance consumes
    // samples.
    while (run_ < sizes_.size() && run_left_ == 0)
      if (++run_ < sizes_.size()) run_left_ = sizes_[run_].count;
    if (run_ >= sizes_.size()) return std::nullopt;
    return sizes_[run_].size;
  }
  bool timed() const { return !stts_.empty(); }
  double elapsed() const { return double(elapsed_); }
  std::uint32_t delta() const { return delta_; }

  // Moves past n samples (n at most what is left of the current size run).
  void advance(std::uint64_t n) {
    run_left_ -= n;
    while (n > 0 && timed()) {
      // The last entry's delta holds for every sample after it.
      const std::uint64_t here = tt_ + 1 < stts_.size() ? std::min<std::uint64_t>(n, std::max<std::uint64_t>(tt_left_, 1)) : n;
      add_time(here);
      n -= here;
      if (tt_ + 1 >= stts_.size()) break;
      if (tt_left_ > here) {
        tt_left_ -= here;
      } else {
        ++tt_;
        tt_left_ = stts_[tt_][0];
        delta_ = stts_[tt_][1];
      }
    }
  }
  std::uint64_t left_in_run() const { return run_left_; }

 private:
  // Adds samples × delta, clamping to UINT64_MAX when the product would exceed the room left.
  void add_time(std::uint64_t samples) {
    const std::uint64_t room = UINT64_MAX - elapsed_;
    elapsed_ = delta_ != 0 && samples > room / delta_ ? UINT64_MAX : elapsed_ + samples * delta_;
  }

  const std::vector<SampleSizeRun>& sizes_;
  const std::vector<std::array<std::uint32_t, 2>>& stts_;
  // Index of the current size run, and below it the samples left in that run.
  std::size_t run_ = 0;
  std::uint64_t run_left_;
  // Index into the time table, the samples left in that entry, and the delta that applies to them.
  std::size_t tt_ = 0;
  std::uint64_t tt_left_ = 0;
  std::uint32_t delta_ = 0;
  // Sum of the deltas so far; skipped runs may be huge, so it saturates rather than wraps.
  std::uint64_t elapsed_ = 0;
};

// Requires non-empty chunk offsets, sample-to-chunk entries and sizes, which extract_stream_tags
// checks first. A timescale of 0 is treated as 1 so the division cannot be by zero.
void walk_track(Pass& pass, const TrackInfo& t) {
  const double ts = t.timescale == 0 ? 1.0 : double(t.timescale);
  const auto& stsc = t.sample_to_chunk;
  std::size_t entry = 0;
  std::uint32_t per_chunk = stsc[0][1];
  SampleCursor cur(t);
  // Chunks are numbered from 1 here, matching the first-chunk field of the sample-to-chunk
  // entries. Each entry applies until a later entry's first chunk is reached.
  for (std::size_t k = 1; k <= t.chunk_offsets.size(); ++k) {
    if (entry + 1 < stsc.size() && k >= stsc[entry + 1][0]) {
      ++entry;
      per_chunk = stsc[entry][1];
    }
    std::uint64_t offset = t.chunk_offsets[k - 1];
    std::uint64_t left = per_chunk;
    while (left > 0) {
      const auto size = cur.size();
      // Ends this track's walk when the sizes run out, the cap on samples across all tracks is
      // reached, or the budget is full.
      if (!size || pass.samples >= kMaxSamples || pass.full) return;
      // Only an offset strictly past the end takes this shortcut. At the end itself, sub_span
      // decides for each sample.
      if (offset > pass.file.size()) {
        // The rest of this chunk lies past the end: step over it without visiting each sample.
        const std::uint64_t n = std::min(left, cur.left_in_run());
        cur.advance(n);
        left -= n;
        continue;
      }
      ++pass.samples;
      --left;
      std::optional<double> time, duration;
      if (cur.timed()) {
        // The time is taken before advance, so it is the sample's start: the sum of the earlier
        // deltas divided by the timescale.
        time = cur.elapsed() / ts;
        duration = double(cur.delta()) / ts;
      }
      cur.advance(1);
      const auto s = sub_span(pass.file, offset, *size);
      // The offset moves on even for samples that are skipped, so the next sample in the chunk
      // keeps its position.
      offset += *size;
      if (*size == 0 || !s) continue;
      Tags tags;
      // Only samples whose decoder reports success are numbered and kept; tags from a failed
      // decode are discarded.
      if (decode_sample(t, *s, tags)) pass.finish(tags, time, duration);
    }
  }
}

// Looks for "freeGPS " markers in the first kFallbackLimit bytes and decodes each block. A block's
// length comes from the four bytes before its marker.
void fallback_scan(Pass& pass) {
  const ByteSpan f = pass.file;
  if (f.size() < 13) return;
  const std::uint64_t limit = std::min<std::uint64_t>(f.size(), kFallbackLimit);
  const std::string_view hay = as_chars(f.first(static_cast<std::size_t>(limit)));
  std::uint64_t p = 0;
  do {
    const std::size_t q = hay.find("freeGPS ", static_cast<std::size_t>(p));
    if (q == std::string_view::npos) return;
    // A marker with fewer than four bytes before it has no size field, so the search resumes after
    // it.
    if (q < 4) {
      p = q + 8;
      continue;
    }
    // The size is at least 12, so the block always ends past the marker and the search moves
    // forward. For example, a marker at 100 with size 0x400 gives the block [96, 1120), and the
    // search resumes at 1120.
    const std::uint64_t z = std::max<std::uint32_t>(*get_u32be(f, q - 4), 12);
    // The end is clamped to the file, not to the scan limit, so a block can extend past the
    // searched bytes.
    const std::uint64_t e = std::min<std::uint64_t>(f.size(), q - 4 + z);
    Tags tags;
    if (process_freegps(f.subspan(q - 4, static_cast<std::size_t>(e - (q - 4))), tags))
      pass.finish(tags, std::nullopt, std::nullopt);
    if (pass.full) return;
    p = e;
  } while (p + 12 < limit);
}

}  // namespace

// A generic stream tag whose print string is the value's own display text, in the "Location"
// group.
Tag mk_stream(std::string name, std::string description, Value value) {
  std::string print = value.to_display_string();
  return build(std::move(name), std::move(description), "Location", std::move(value), std::move(print));
}
Tag mk_gps_lat(double v) {
  return build("GPSLatitude", "GPS Latitude", "Location", Value::f64(v), dms(v, 'N', 'S'));
}
Tag mk_gps_lon(double v) {
  return build("GPSLongitude", "GPS Longitude", "Location", Value::f64(v), dms(v, 'E', 'W'));
}
Tag mk_gps_alt(double v) {
  return build("GPSAltitude", "GPS Altitude", "Location", Value::f64(v), thermal::fixed(v, 4) + " m");
}
Tag mk_gps_spd(double v) {
  return build("GPSSpeed", "GPS Speed", "Location", Value::f64(v), thermal::fixed(v, 4));
}
Tag mk_gps_trk(double v) {
  return build("GPSTrack", "GPS Track", "Location", Value::f64(v), thermal::fixed(v, 4));
}
// Date/time tags go in the "Time" group, and the print string is the text itself.
Tag mk_gps_dt(std::string text) {
  std::string print = text;
  return build("GPSDateTime", "GPS Date/Time", "Time", Value::string(std::move(text)), std::move(print));
}

// Bytes missing at pos read as all-zero bits, giving 0.0; f32le does the same for floats.
double get_f64_le(ByteSpan d, std::uint64_t pos) {
  const std::uint64_t bits = get_u64(d, pos, Endian::Little).value_or(0);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

float f32le(ByteSpan b, std::uint64_t at) {
  return thermal::f32_from_bits(get_u32le(b, at).value_or(0));
}

// Checks up to the first 14 bytes. Shorter input returns fewer digits and empty input returns an
// empty string, so callers must check the length.
std::optional<std::string> try_ascii_digits(ByteSpan d) {
  const auto head = d.first(std::min<std::size_t>(d.size(), 14));
  for (std::uint8_t c : head)
    if (c < '0' || c > '9') return std::nullopt;
  return std::string(as_chars(head));
}

std::string text_of(ByteSpan d) { return encoding::decode_utf8_or_latin1(d); }
std::string text_of(std::string_view s) { return text_of(as_bytes(s)); }

// A leading sign is honoured for "inf", "infinity" and "nan" in any case; any other text is parsed
// with its sign by jpeg::parse_decimal.
std::optional<double> parse_number(std::string_view s) {
  std::string_view body = s;
  bool neg = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    neg = body[0] == '-';
    body.remove_prefix(1);
  }
  const std::string lower = encoding::to_lower(body);
  if (lower == "inf" || lower == "infinity") return neg ? -INFINITY : INFINITY;
  if (lower == "nan") return NAN;
  return jpeg::parse_decimal(s);
}

std::string_view trim(std::string_view s) { return encoding::trim_whitespace(s); }

std::string shortest(double v) { return value::format_float_positional(v); }

// Converts degrees-and-minutes packed as ddmm.mmmm to decimal degrees. For example, 4807.038 gives
// 48 + 7.038/60 = 48.1173.
double nmea_degrees(double x) {
  const double d = std::floor(x / 100.0);
  return d + (x - 100.0 * d) / 60.0;
}

std::vector<Tag> extract_stream_tags(std::span<const std::uint8_t> data, const std::vector<TrackInfo>& tracks,
                                     bool) {
  Pass pass{data, {}};
  for (const TrackInfo& t : tracks) {
    // Video and sound tracks are never walked, and a track lacking any of the three tables is
    // skipped, which also satisfies walk_track's preconditions.
    if (t.handler_type == fourcc("vide") || t.handler_type == fourcc("soun")) continue;
    if (t.sample_sizes.empty() || t.chunk_offsets.empty() || t.sample_to_chunk.empty()) continue;
    walk_track(pass, t);
  }
  // The raw scan runs only when no track sample produced a document.
  if (pass.doc == 0) fallback_scan(pass);
  return std::move(pass.out);
}

}  // namespace metaweft::formats::quicktime_stream
