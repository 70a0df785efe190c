// Camera motion, keyed items, timed and plain text, RVMI, "VIDEO" records and GoPro GPMF.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/encoding.hpp"
#include "formats/quicktime_stream_internal.hpp"
#include "formats/thermal_text.hpp"

namespace metaweft::formats::quicktime_stream {
namespace {

using namespace std::string_view_literals;

// GPMF containers deeper than this are stepped over like unknown records.
constexpr unsigned kMaxGpmfDepth = 32;

// Joins the three floats with single spaces, each printed by value::format_float_positional;
// decode_camm uses it for its three-axis vectors.
std::string three(float a, float b, float c) {
  return value::format_float_positional(a) + " " + value::format_float_positional(b) + " " +
         value::format_float_positional(c);
}

// Splits at every separator and keeps empty pieces, so the result always has at least one entry:
// "a,,b" gives "a", "", "b" and an empty input gives one empty piece.
std::vector<std::string_view> split_all(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  for (;;) {
    const std::size_t at = s.find(sep);
    out.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return out;
    s.remove_prefix(at + 1);
  }
}

// Drops every trailing 'm', not just one, then trims, so "35.0 m" becomes "35.0" for parse_number.
std::string_view strip_trailing_m(std::string_view s) {
  while (!s.empty() && s.back() == 'm') s.remove_suffix(1);
  return trim(s);
}

// "X: number" with X one character: the letter and the number.
std::optional<std::pair<char, double>> lettered(std::string_view part) {
  // Only the first colon splits: " N: 22.5" gives 'N' and 22.5, while "No: 1" fails because its
  // trimmed letter part has two characters.
  const std::size_t colon = part.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view letter = trim(part.substr(0, colon));
  const auto x = parse_number(trim(part.substr(colon + 1)));
  if (letter.size() != 1 || !x) return std::nullopt;
  return std::pair{letter[0], *x};
}

// The caller has seen the line start with "HOME(": the text up to the first ")" holds the home
// position and anything after it is a date-time. "HOME(E: 113.9, N: 22.5)" yields home longitude
// 113.9 and latitude 22.5; 'W' and 'S' flip the sign.
void home_line(std::string_view line, Tags& out) {
  const std::size_t close = line.find(')');
  if (close == std::string_view::npos) return;
  const std::string_view inner = line.substr(5, close - 5);
  const std::string_view rest = trim(line.substr(close + 1));
  const auto parts = split_all(inner, ',');
  // Home coordinates are taken only when exactly two comma-separated parts sit inside the
  // brackets; any other count keeps only the trailing date-time.
  if (parts.size() == 2) {
    for (std::string_view p : parts) {
      const auto lx = lettered(p);
      if (!lx) continue;
      const auto [c, x] = *lx;
      const auto add = [&](const char* name, const char* desc, double v) {
        out.push_back(mk_stream(name, desc, Value::string(thermal::fixed(v, 6))));
      };
      if (c == 'E' || c == 'W') add("GPSHomeLongitude", "GPS Home Longitude", c == 'W' ? -x : x);
      if (c == 'N' || c == 'S') add("GPSHomeLatitude", "GPS Home Latitude", c == 'S' ? -x : x);
    }
  }
  // The trailing text becomes GPSDateTime with every '-' turned into ':', giving the colon form
  // the other date-times use.
  if (!rest.empty()) {
    std::string dt(rest);
    for (char& ch : dt)
      if (ch == '-') ch = ':';
    out.push_back(mk_gps_dt(std::move(dt)));
  }
}

// Unlike home_line any number of parts is accepted: a part with a colon is a lettered coordinate
// and one without that ends in 'm' is an altitude, so "GPS(E: 113.9, N: 22.5, 35.0m)" gives
// longitude, latitude and altitude 35.
void gps_line(std::string_view line, Tags& out) {
  const std::size_t close = line.find(')');
  if (close == std::string_view::npos) return;
  for (std::string_view part : split_all(line.substr(4, close - 4), ',')) {
    part = trim(part);
    if (part.find(':') != std::string_view::npos) {
      const auto lx = lettered(part);
      if (!lx) continue;
      const auto [c, x] = *lx;
      if (c == 'E' || c == 'W') out.push_back(mk_gps_lon(c == 'W' ? -x : x));
      if (c == 'N' || c == 'S') out.push_back(mk_gps_lat(c == 'S' ? -x : x));
    } else if (!part.empty() && part.back() == 'm') {
      if (auto v = parse_number(strip_trailing_m(part))) out.push_back(mk_gps_alt(*v));
    }
  }
}

// Turns a DDMM.MMMM value stored times 10000 into degrees: 22304500 gives q = 2230.45, d = 22 and
// 22 + 30.45 / 60 = 22.5075.
double video_coord(double x) {
  const double q = x / 10000.0;
  const double d = std::floor(q / 100.0);
  return d + (q - 100.0 * d) / 60.0;
}

bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// SCAL values: up to eight divisors, the rest of a long record ignored.
std::vector<double> scale_values(ByteSpan s, std::uint64_t at, std::uint8_t type, std::uint8_t size,
                                 std::uint16_t count) {
  std::vector<double> out;
  // Each value is read big-endian from the start of its size-byte element; an element too small
  // for its type adds nothing, which shifts later values to lower indices.
  for (std::uint64_t i = 0; i < count && out.size() < 8; ++i) {
    const std::uint64_t p = at + i * size;
    switch (type) {
      case 's': if (size >= 2) out.push_back(std::int16_t(*get_u16be(s, p))); break;
      case 'S': if (size >= 2) out.push_back(*get_u16be(s, p)); break;
      case 'l': if (size >= 4) out.push_back(std::int32_t(*get_u32be(s, p))); break;
      case 'L': if (size >= 4) out.push_back(*get_u32be(s, p)); break;
      case 'f': if (size >= 4) out.push_back(thermal::f32_from_bits(*get_u32be(s, p))); break;
      // An unknown type discards every value, so the records that follow fall back to their fixed
      // divisors.
      default: return {};
    }
  }
  return out;
}

// Element i's divisor: the SCAL value for it, the single SCAL value, or the fixed one.
double divisor(const std::vector<double>& scal, std::size_t i, double fixed) {
  // With SCAL {1e7, 1e7, 1000, 1000, 100}, index 2 uses 1000; with the single value {10}, every
  // index uses 10. An empty list, an index past a longer list, or a zero or non-finite value keeps
  // the fixed divisor.
  double d = fixed;
  if (scal.size() == 1) d = scal[0];
  else if (i < scal.size()) d = scal[i];
  return d == 0 || !std::isfinite(d) ? fixed : d;
}

// One GPS5, GPSU, ACCL or GYRO record at `p` (payload at body); true when it made tags.
bool gpmf_record(ByteSpan s, std::uint64_t p, std::uint64_t end, const std::vector<double>& scal, Tags& out) {
  // The 8-byte header holds the four-character key, a type character, the size of one element and
  // a big-endian element count; the walker has checked that the padded payload of size × count
  // bytes fits the level.
  const std::string_view key = as_chars(s.subspan(static_cast<std::size_t>(p), 4));
  const std::uint8_t type = s[p + 4], size = s[p + 5];
  const std::uint16_t count = *get_u16be(s, p + 6);
  const std::uint64_t m = std::uint64_t(size) * count;
  const std::uint64_t body = p + 8;
  // GPS5 elements are five signed 32-bit values, of which four are read: raw latitude 225000000 /
  // 1e7 gives 22.5, and speed 500 / 100 = 5 m/s times 3.6 gives 18 km/h. Every element makes its
  // own four tags, stopping at the first whose 20 bytes would pass the level end.
  if (key == "GPS5" && type == 'l' && size >= 20 && count >= 1 && body + 20 <= end) {
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint64_t at = body + i * size;
      if (at + 20 > end) break;
      const auto v = [&](unsigned k) { return double(std::int32_t(*get_u32be(s, at + 4 * k))); };
      out.push_back(mk_gps_lat(v(0) / divisor(scal, 0, 1e7)));
      out.push_back(mk_gps_lon(v(1) / divisor(scal, 1, 1e7)));
      out.push_back(mk_gps_alt(v(2) / divisor(scal, 2, 100)));
      out.push_back(mk_gps_spd(v(3) / divisor(scal, 3, 100) * 3.6));
    }
    return true;
  }
  // Since m exceeds 15 and the record fits its level, the 16 bytes taken from body lie inside the
  // data.
  if (key == "GPSU" && type == 'U' && m > 15) {
    const ByteSpan u = s.subspan(static_cast<std::size_t>(body), 16);
    if (!encoding::is_valid_utf8(u)) return false;
    std::string_view t = as_chars(u);
    while (!t.empty() && t.back() == '\0') t.remove_suffix(1);
    // After trailing NULs are stripped at least 12 characters must remain, enough for the six
    // two-digit fields.
    if (t.size() <= 11) return false;
    // Cut by byte position; each piece is decoded on its own.
    const auto pc = [&](std::size_t from, std::size_t n) { return text_of(t.substr(from, n)); };
    // "YYMMDDhhmmss.sss" becomes "20YY:MM:DD hh:mm:ss.sssZ"; the seconds piece takes everything
    // from position 10, fractions included.
    out.push_back(mk_gps_dt("20" + pc(0, 2) + ":" + pc(2, 2) + ":" + pc(4, 2) + " " + pc(6, 2) + ":" + pc(8, 2) +
                            ":" + pc(10, std::string_view::npos) + "Z"));
    return true;
  }
  // Only the first element is read whatever the count: three signed 16-bit axes, each divided by
  // its own divisor (default 100), so raw 981 with SCAL 100 gives 9.81 before formatting.
  if ((key == "ACCL" || key == "GYRO") && type == 's' && size >= 6 && count >= 1 && body + 6 <= end) {
    std::string text;
    for (unsigned k = 0; k < 3; ++k) {
      if (k) text += ' ';
      text += thermal::fixed(std::int16_t(*get_u16be(s, body + 2 * k)) / divisor(scal, k, 100), 4);
    }
    out.push_back(key == "ACCL" ? mk_stream("Accelerometer", "Accelerometer", Value::string(text))
                                : mk_stream("AngularVelocity", "Angular Velocity", Value::string(text)));
    return true;
  }
  return false;
}

}  // namespace

// Walked with an explicit stack of levels: a sample may nest thousands of containers.
bool process_gpmf_klv(ByteSpan s, std::uint64_t start, std::uint64_t end, Tags& out) {
  // p is the offset of the level's next record and end its limit. A new level starts with no
  // divisors, so SCAL values are never inherited by child containers.
  struct Level {
    std::uint64_t p, end;
    std::vector<double> scal;  // the divisors of the level's last SCAL record
  };
  bool made = false;
  std::vector<Level> levels;
  // The outer level is clipped to the data size, so every bound later checked against a level end
  // also lies inside s.
  levels.push_back({start, std::min<std::uint64_t>(end, s.size()), {}});
  while (!levels.empty()) {
    Level& lv = levels.back();
    const std::uint64_t p = lv.p;
    if (p + 8 > lv.end) { levels.pop_back(); continue; }
    const std::uint8_t type = s[p + 4], size = s[p + 5];
    const std::uint16_t count = *get_u16be(s, p + 6);
    const std::uint64_t m = std::uint64_t(size) * count;
    // Payloads are padded to a multiple of four: size 1 with count 5 gives m = 5 and the next
    // record at p + 16.
    const std::uint64_t next = p + 8 + ((m + 3) & ~std::uint64_t(3));
    // A record overrunning its level ends that whole level; the records after it are never read.
    if (next > lv.end) { levels.pop_back(); continue; }
    // The cursor moves before any push_back because a push may reallocate levels and leave lv
    // dangling; the branches below use lv only where nothing is pushed.
    lv.p = next;
    if (type == 0) {
      // Containers are read whatever their structure size: GoPro writes DEVC and STRM with 1.
      if (levels.size() <= kMaxGpmfDepth) levels.push_back({p + 8, p + 8 + m, {}});
    } else if (has_bytes_at(s, p, "SCAL")) {
      // A SCAL record sets the divisors for the records after it at this same level, replacing any
      // earlier SCAL there.
      lv.scal = scale_values(s, p + 8, type, size, count);
    } else if (gpmf_record(s, p, lv.end, lv.scal, out)) {
      made = true;
    }
  }
  return made;
}


// The little-endian type at offset 2 picks the layout; the two bytes before it are not read. Types
// 0, 2, 3 and 7 carry three floats at 4, 8 and 12, type 5 three doubles at 4, 12 and 20, and type
// 6 doubles at 16 and 24 with floats at 32, 44 and 48. Other types give nothing.
void decode_camm(ByteSpan s, Tags& out) {
  if (s.size() < 4) return;
  const std::uint16_t type = *get_u16le(s, 2);
  const auto triple = [&](const char* name, const char* desc) {
    if (s.size() >= 16)
      out.push_back(mk_stream(name, desc, Value::string(three(f32le(s, 4), f32le(s, 8), f32le(s, 12)))));
  };
  switch (type) {
    case 0: triple("AngleAxis", "Angle Axis"); break;
    case 2: triple("AngularVelocity", "Angular Velocity"); break;
    case 3: triple("Accelerometer", "Accelerometer"); break;
    case 7: triple("MagneticField", "Magnetic Field"); break;
    case 5:
      // 28 bytes cover the double at offset 20, the bound get_f64_le leaves to its caller.
      if (s.size() < 28) break;
      out.push_back(mk_gps_lat(get_f64_le(s, 4)));
      out.push_back(mk_gps_lon(get_f64_le(s, 12)));
      out.push_back(mk_gps_alt(get_f64_le(s, 20)));
      break;
    case 6: {
      if (s.size() < 60) break;
      out.push_back(mk_gps_lat(get_f64_le(s, 16)));
      out.push_back(mk_gps_lon(get_f64_le(s, 24)));
      out.push_back(mk_gps_alt(f32le(s, 32)));
      const float e = f32le(s, 44), n = f32le(s, 48);
      // Speed is the length of the horizontal vector from the floats at 44 and 48, times 3.6:
      // values 3 and 4 give 5 and then 18.
      const float sq = e * e + n * n;
      out.push_back(mk_gps_spd(std::sqrt(double(sq)) * 3.6));
      break;
    }
    default: break;
  }
}

// Each item is a big-endian 32-bit total size, a four-byte key and size − 8 value bytes; an item
// makes a tag, keyed by its trimmed key as both name and description, only when its value is valid
// UTF-8 and the key is not empty. The walk stops at the first size below 8 or one running past the
// sample.
bool decode_mebx(ByteSpan s, Tags& out) {
  if (s.size() < 9) return false;
  bool made = false;
  for (std::uint64_t p = 0;;) {
    const std::uint64_t size = *get_u32be(s, p);
    if (size < 8 || !in_range(s.size(), p, size)) break;
    const ByteSpan value = s.subspan(static_cast<std::size_t>(p + 8), static_cast<std::size_t>(size - 8));
    if (encoding::is_valid_utf8(value)) {
      const std::string key(trim(text_of(s.subspan(static_cast<std::size_t>(p + 4), 4))));
      if (!key.empty()) {
        out.push_back(mk_stream(key, key, Value::string(std::string(trim(as_chars(value))))));
        made = true;
      }
    }
    p += size;
    // Another item is read only while more than 8 bytes remain, so the size read at the top always
    // has its four bytes.
    if (p + 8 >= s.size()) break;
  }
  return made;
}

// Skips the two leading bytes and decodes the rest. Text starting "HOME(" is read as HOME and GPS
// lines; otherwise "Lat:", "Lon:" and "Alt:" tokens are tried, and only when none gives a tag is
// the text kept as Text and tried as NMEA.
void decode_tx3g(ByteSpan s, Tags& out) {
  if (s.size() < 2) return;
  const std::string decoded = text_of(s.subspan(2));
  const std::string_view text = trim(decoded);
  if (text.empty()) return;
  if (text.size() > 4 && text.starts_with("HOME(")) {
    for (std::string_view line : split_all(text, '\n')) {
      line = trim(line);
      if (line.size() > 4 && line.starts_with("HOME(")) home_line(line, out);
      else if (line.size() >= 4 && line.starts_with("GPS(")) gps_line(line, out);
    }
    return;
  }
  const std::size_t before = out.size();
  for (std::string_view line : split_all(text, '\n')) {
    for (std::string_view tok : encoding::split_whitespace(line)) {
      // A token counts only when its first colon is at index 3, as in "Lat:22.5"; "Alt:35m" loses
      // its trailing 'm' before parsing.
      if (tok.size() < 4 || tok.find(':') != 3) continue;
      const std::string_view name = tok.substr(0, 3), rest = tok.substr(4);
      if (name == "Lat") {
        if (auto v = parse_number(rest)) out.push_back(mk_gps_lat(*v));
      } else if (name == "Lon") {
        if (auto v = parse_number(rest)) out.push_back(mk_gps_lon(*v));
      } else if (name == "Alt") {
        if (auto v = parse_number(strip_trailing_m(rest))) out.push_back(mk_gps_alt(*v));
      }
    }
  }
  // Comparing sizes rather than checking emptiness matters because out may already hold tags from
  // earlier samples.
  if (out.size() != before) return;
  out.push_back(mk_stream("Text", "Text", Value::string(std::string(text))));
  if (!parse_nmea_rmc(text, out)) parse_nmea_gga(text, out);
}

// NMEA is tried first, then a "GPS (" or "GPS(" summary; only text with neither falls through to
// the binary PNDM layout, read from the raw bytes.
void decode_plain_text(ByteSpan s, Tags& out) {
  const std::string decoded = text_of(s);
  const std::string_view text = trim(decoded);
  if (text.empty()) return;
  if (parse_nmea_rmc(text, out) || parse_nmea_gga(text, out)) return;
  std::size_t gps = text.find("GPS (");
  if (gps == std::string_view::npos) gps = text.find("GPS(");
  if (gps != std::string_view::npos) {
    const std::size_t open = text.find('(', gps);
    const std::size_t close = text.find(')', open);
    if (close != std::string_view::npos) {
      // The first number is the longitude and the second the latitude: "GPS (113.9, 22.5, 35)"
      // gives latitude 22.5, longitude 113.9 and altitude 35. Both must parse for either
      // coordinate to be kept.
      const auto parts = split_all(text.substr(open + 1, close - open - 1), ',');
      if (parts.size() >= 2) {
        const auto a = parse_number(trim(parts[0])), b = parse_number(trim(parts[1]));
        if (a && b) {
          out.push_back(mk_gps_lat(*b));
          out.push_back(mk_gps_lon(*a));
        }
        if (parts.size() >= 3)
          if (auto c = parse_number(trim(parts[2]))) out.push_back(mk_gps_alt(*c));
      }
    }
    // "H.S 5 m/s" gives 5 × 3.6 = 18 km/h.
    if (const std::size_t hs = text.find("H.S "); hs != std::string_view::npos) {
      const std::string_view after = text.substr(hs + 4);
      const std::size_t unit = after.find("m/s");
      if (unit != std::string_view::npos)
        if (auto v = parse_number(trim(after.substr(0, unit)))) out.push_back(mk_gps_spd(*v * 3.6));
    }
    // Only the run of digits right after "ISO " is kept, so "ISO 400," gives "400"; no digits
    // gives no tag.
    if (const std::size_t iso = text.find("ISO "); iso != std::string_view::npos) {
      std::size_t e = iso + 4;
      while (e < text.size() && is_digit(std::uint8_t(text[e]))) ++e;
      if (e > iso + 4)
        out.push_back(mk_stream("ISO", "ISO", Value::string(std::string(text.substr(iso + 4, e - iso - 4)))));
    }
    // A GPS summary ends the text path here even when it yielded no tags.
    return;
  }
  if (s.size() < 20) return;
  std::uint64_t base = 0;
  // The "PNDM" signature may sit at offset 0 or 4, and the fields are read relative to it, so 20
  // bytes must follow base.
  if (has_bytes_at(s, 4, "PNDM") && !has_bytes_at(s, 0, "PNDM")) base = 4;
  else if (!has_bytes_at(s, 0, "PNDM")) return;
  if (s.size() < base + 20) return;
  // Signed 32-bit values map onto ±180 degrees, 2^30 giving 90; the 16-bit value at base + 8 is
  // multiplied by 1.60934, the kilometres in a mile.
  constexpr double kScale = 180.0 / 2147483648.0;
  out.push_back(mk_gps_lat(std::int32_t(*get_u32be(s, base + 12)) * kScale));
  out.push_back(mk_gps_lon(std::int32_t(*get_u32be(s, base + 16)) * kScale));
  out.push_back(mk_gps_spd(*get_u16be(s, base + 8) * 1.60934));
}

// "sReV" holds three little-endian int16 axes in thousandths, 981 giving 0.981; "gReV" holds int32
// latitude and longitude in millionths, a speed in tenths at 16 and a track at 18 in steps of two
// degrees, 90 giving 180. Other signatures give nothing.
void decode_rvmi(ByteSpan s, Tags& out) {
  if (s.size() < 20) return;
  const auto i16 = [&](std::uint64_t at) { return std::int16_t(*get_u16le(s, at)); };
  if (has_bytes_at(s, 0, "sReV")) {
    out.push_back(mk_stream("GSensor", "G Sensor",
                            Value::string(shortest(i16(4) / 1000.0) + " " + shortest(i16(6) / 1000.0) + " " +
                                          shortest(i16(8) / 1000.0))));
  } else if (has_bytes_at(s, 0, "gReV")) {
    out.push_back(mk_gps_lat(std::int32_t(*get_u32le(s, 4)) / 1e6));
    out.push_back(mk_gps_lon(std::int32_t(*get_u32le(s, 8)) / 1e6));
    out.push_back(mk_gps_spd(i16(16) / 10.0));
    out.push_back(mk_gps_trk(*get_u16le(s, 18) * 2.0));
  }
}

// From each two-byte 0xFE marker at p: 14 digits at p + 2 are the date-time, p + 32 holds N or S,
// the latitude runs from p + 33 to the next E or W, digits after that are the longitude, and a
// 9-byte tail may carry altitude and speed.
void decode_video_records(ByteSpan s, Tags& out) {
  if (s.size() < 5 || !has_bytes_at(s, 0, "VIDEO")) return;
  const std::string_view t = as_chars(s);
  // A marker at offset 0 does not count; without one later the sample is not read.
  if (t.find("\xFE\xFE"sv, 1) == std::string_view::npos) return;
  std::size_t ew = 0;  // the next "E"/"W" at or after the latitude start, found once per pass
  for (std::size_t from = 0;;) {
    const std::size_t p = t.find("\xFE\xFE"sv, from);
    if (p == std::string_view::npos || p + 42 > t.size()) return;
    const auto date = try_ascii_digits(s.subspan(p + 2, 14));
    const char ns = t[p + 32];
    // The E/W position is searched again only when the cached one lies before this record's
    // latitude; once none is left, ew stays at t.size() and no later record yields tags.
    if (ew < p + 33) {
      ew = t.find_first_of("EW", p + 33);
      if (ew == std::string_view::npos) ew = t.size();
    }
    // The date must be all 14 digits; "YYYYMMDDhhmmss" becomes "YYYY:MM:DD hh:mm:ss".
    if (date && date->size() == 14 && (ns == 'N' || ns == 'S') && ew < t.size()) {
      std::size_t lon_end = ew + 1;
      while (lon_end < t.size() && is_digit(std::uint8_t(t[lon_end]))) ++lon_end;
      const std::string_view lat_text = t.substr(p + 33, ew - p - 33);
      const std::string_view lon_text = t.substr(ew + 1, lon_end - ew - 1);
      const auto lat = encoding::is_valid_utf8(lat_text) ? parse_number(lat_text) : std::nullopt;
      const auto lon = parse_number(lon_text);
      if (lat && lon) {
        const std::string& d = *date;
        out.push_back(mk_gps_dt(d.substr(0, 4) + ":" + d.substr(4, 2) + ":" + d.substr(6, 2) + " " +
                                d.substr(8, 2) + ":" + d.substr(10, 2) + ":" + d.substr(12, 2)));
        out.push_back(mk_gps_lat(ns == 'S' ? -video_coord(*lat) : video_coord(*lat)));
        out.push_back(mk_gps_lon(t[ew] == 'W' ? -video_coord(*lon) : video_coord(*lon)));
        const std::string_view tail = t.substr(lon_end, 9);
        // The tail is used only when it starts with a sign: its first 5 characters are the
        // altitude and the other 4 the speed, passed on without unit change.
        if (tail.size() == 9 && encoding::is_valid_utf8(tail) && (tail[0] == '-' || tail[0] == '+')) {
          if (auto a = parse_number(text_of(tail.substr(0, 5)))) out.push_back(mk_gps_alt(*a));
          if (auto v = parse_number(text_of(tail.substr(5)))) out.push_back(mk_gps_spd(*v));
        }
      }
    }
    // The next search starts 42 bytes past this marker; the walk ends once no more than 44 bytes
    // remain from p.
    if (p + 44 >= t.size()) return;
    from = p + 42;
  }
}

}  // namespace metaweft::formats::quicktime_stream
