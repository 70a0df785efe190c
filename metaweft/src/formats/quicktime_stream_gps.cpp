// NMEA sentences and the "freeGPS " blocks of dash cameras.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "formats/quicktime_stream_internal.hpp"

namespace metaweft::formats::quicktime_stream {
namespace {

using namespace std::string_view_literals;

// At most `max` pieces; the last holds the rest of the text.
std::vector<std::string_view> split(std::string_view s, char sep, std::size_t max) {
  // For example, split("a,b,c", ',', 2) gives {"a", "b,c"}. A max of 0 or 1 returns the whole text
  // as one piece.
  std::vector<std::string_view> out;
  while (out.size() + 1 < max) {
    const std::size_t at = s.find(sep);
    if (at == std::string_view::npos) break;
    out.push_back(s.substr(0, at));
    s.remove_prefix(at + 1);
  }
  out.push_back(s);
  return out;
}

// Bytes [from, from + n) of a text, decoded on their own: a piece never fails.
std::string piece(std::string_view s, std::size_t from, std::size_t n = std::string_view::npos) {
  // from is clamped to the text length, so a field shorter than expected gives an empty or short
  // piece instead of throwing.
  return text_of(s.substr(std::min(from, s.size()), n));
}

std::optional<double> field_number(std::string_view s) { return s.empty() ? std::nullopt : parse_number(s); }

// A byte past the end reads as 0, which matches none of the hemisphere letters.
char hemisphere(ByteSpan b, std::uint64_t at) { return static_cast<char>(get_u8(b, at).value_or(0)); }
bool is_ns(char c) { return c == 'N' || c == 'S'; }
bool is_ew(char c) { return c == 'E' || c == 'W'; }

// Formats a UTC date/time. The buffer holds six values of any 32-bit size, so the output is never
// cut off.
std::string date_time(std::uint32_t y, std::uint32_t mo, std::uint32_t d, std::uint32_t h, std::uint32_t mi,
                      std::uint32_t s) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04u:%02u:%02u %02u:%02u:%02uZ", y, mo, d, h, mi, s);
  return buf;
}

// "YYYY:MM:DD HH:MM:SS" from 14 digits, with `tail` after it.
std::string digits_date(std::string_view d, std::string_view tail) {
  return std::string(d.substr(0, 4)) + ":" + std::string(d.substr(4, 2)) + ":" + std::string(d.substr(6, 2)) +
         " " + std::string(d.substr(8, 2)) + ":" + std::string(d.substr(10, 2)) + ":" +
         std::string(d.substr(12, 2)) + std::string(tail);
}

// The camera stores this layout's text XOR 0xAA.
bool masked_text(ByteSpan b, Tags& out) {
  // More than 83 bytes leaves at least 66 unmasked characters, enough for every fixed index read
  // below. The unmasked text starts at byte 18 and is capped at 257 characters.
  if (b.size() <= 83) return false;
  std::string t;
  for (std::size_t i = 18; i < b.size() && t.size() < 257; ++i) t.push_back(char(b[i] ^ 0xAA));
  const auto all_digits = [&](std::size_t from, std::size_t to) {
    if (to > t.size()) return false;
    for (std::size_t i = from; i < to; ++i)
      if (t[i] < '0' || t[i] > '9') return false;
    return true;
  };
  // Accepts the layout only if characters 8-21 are digits, 37 is N/S, 38-45 are digits, 46 is E/W
  // and 47-55 are digits.
  if (!all_digits(8, 22) || !is_ns(t[37]) || !is_ew(t[46]) || !all_digits(38, 46) || !all_digits(47, 56))
    return false;
  const auto coord = [&](std::size_t from, std::size_t n, bool negate) {
    // The digits carry four implied decimals of ddmm.mmmm. For example, "48070380" gives 4807.038
    // and then 48.1173 degrees.
    const double v = nmea_degrees(parse_number(std::string_view(t).substr(from, n)).value_or(0) / 10000.0);
    return negate ? -v : v;
  };
  out.push_back(mk_gps_dt(digits_date(std::string_view(t).substr(8, 14), "Z")));
  out.push_back(mk_gps_lat(coord(38, 8, t[37] == 'S')));
  out.push_back(mk_gps_lon(coord(47, 9, t[46] == 'W')));
  // The speed field has its leading zeros dropped and is parsed only if it is valid UTF-8.
  std::string_view spd = std::string_view(t).substr(56, 8);
  if (encoding::is_valid_utf8(spd)) {
    while (!spd.empty() && spd.front() == '0') spd.remove_prefix(1);
    if (auto v = parse_number(spd)) out.push_back(mk_gps_spd(*v));
  }
  return true;
}

// How a layout stores coordinates: as f32 degrees, or in ddmm form as f32 or as f64.
enum class Num : std::uint8_t { F32, F32Nmea, F64Nmea };

// A fixed layout holding one fix. All offsets are relative to a base, and the integers are
// little-endian u32.
struct OneFix {
  std::uint64_t min_size;
  std::uint64_t hms, ymd;  // offsets of hour and year; minute/second and month/day follow
  bool year_2000;          // a stored year below 2000 has 2000 added
  bool day_check;
  std::uint64_t ns, ew;    // hemisphere bytes
  Num coords;
  std::uint64_t lat, lon;
  bool f64_motion;         // speed and track as f64
  std::uint64_t speed;
  double speed_factor;
  std::uint64_t track;     // 0: none
  std::uint64_t alt;       // 0: none
};

// Each row gives the minimum size, the time and date offsets, the year and day rules, the
// hemisphere bytes, the coordinate form and offsets, and the speed offset and factor, followed by
// the track and altitude offsets (0 when absent).
constexpr OneFix kNovatek{92, 48, 60, true, true, 73, 74, Num::F32Nmea, 76, 80, false, 84, 1.852, 88, 0};
constexpr OneFix kAkaso{97, 48, 84, false, false, 68, 76, Num::F32, 64, 72, false, 80, 1.0, 0, 0};
constexpr OneFix kVantrue{112, 80, 68, false, true, 65, 66, Num::F32, 96, 92, false, 100, 1.852, 104, 108};
constexpr OneFix kType12{136, 48, 112, true, false, 72, 88, Num::F64Nmea, 64, 80, true, 96, 1.852, 104, 0};

// Decodes a single fix using layout l at base. A month outside 1-12, or a day outside 1-31 where
// the layout checks it, rejects the block with no tags added.
bool one_fix(ByteSpan b, const OneFix& l, std::uint64_t base, Tags& out) {
  if (b.size() < l.min_size + base) return false;
  const auto u = [&](std::uint64_t at) { return get_u32le(b, base + at).value_or(0); };
  std::uint32_t year = u(l.ymd);
  const std::uint32_t month = u(l.ymd + 4), day = u(l.ymd + 8);
  if (l.year_2000 && year < 2000) year += 2000;
  if (month < 1 || month > 12) return false;
  if (l.day_check && (day < 1 || day > 31)) return false;
  const auto num = [&](std::uint64_t at, bool f64) {
    return f64 ? get_f64_le(b, base + at) : double(f32le(b, base + at));
  };
  double lat = num(l.lat, l.coords == Num::F64Nmea), lon = num(l.lon, l.coords == Num::F64Nmea);
  if (l.coords != Num::F32) {
    lat = nmea_degrees(lat);
    lon = nmea_degrees(lon);
  }
  // The hemisphere letters flip the sign of the value as stored; for F32 layouts the stored sign
  // is not cleared first.
  if (hemisphere(b, base + l.ns) == 'S') lat = -lat;
  if (hemisphere(b, base + l.ew) == 'W') lon = -lon;
  out.push_back(mk_gps_dt(date_time(year, month, day, u(l.hms), u(l.hms + 4), u(l.hms + 8))));
  out.push_back(mk_gps_lat(lat));
  out.push_back(mk_gps_lon(lon));
  // Speed is multiplied by the layout's factor, while track and altitude are emitted as read.
  // Altitude is always read as f32.
  out.push_back(mk_gps_spd(num(l.speed, l.f64_motion) * l.speed_factor));
  if (l.track) out.push_back(mk_gps_trk(num(l.track, l.f64_motion)));
  if (l.alt) out.push_back(mk_gps_alt(num(l.alt, false)));
  return true;
}

// Viofo: the same fields at a base of 0 or 48.
constexpr OneFix kViofo{60, 16, 28, true, true, 41, 42, Num::F32, 44, 48, false, 52, 1.852, 56, 0};

// A layout of f64 coordinates and motion values. Only the month is validated. Coordinates take
// their absolute value, and the sign comes from the letters at bytes 40 and 56.
bool double_layout(ByteSpan b, Tags& out) {
  if (b.size() < 92) return false;
  const auto u = [&](std::uint64_t at) { return *get_u32le(b, at); };
  if (u(84) < 1 || u(84) > 12) return false;
  const double lat = std::fabs(get_f64_le(b, 32)), lon = std::fabs(get_f64_le(b, 48));
  out.push_back(mk_gps_dt(date_time(u(80), u(84), u(88), u(16), u(20), u(24))));
  out.push_back(mk_gps_lat(b[40] == 'S' ? -lat : lat));
  out.push_back(mk_gps_lon(b[56] == 'W' ? -lon : lon));
  out.push_back(mk_gps_spd(get_f64_le(b, 64) * 1.852));
  out.push_back(mk_gps_trk(get_f64_le(b, 72)));
  return true;
}

// Reads 32-byte records from byte 16 onward. Each record must start with 'A', a N/S letter, an E/W
// letter and a zero byte, and the first record that does not match ends the list. Each record adds
// latitude, longitude, speed and track, but no time.
bool innovv(ByteSpan b, Tags& out) {
  bool any = false;
  for (std::uint64_t at = 16; at + 32 <= b.size(); at += 32) {
    if (b[at] != 'A' || !is_ns(char(b[at + 1])) || !is_ew(char(b[at + 2])) || b[at + 3] != 0) break;
    const double lat = nmea_degrees(std::fabs(double(f32le(b, at + 4))));
    const double lon = nmea_degrees(std::fabs(double(f32le(b, at + 8))));
    out.push_back(mk_gps_lat(b[at + 1] == 'S' ? -lat : lat));
    out.push_back(mk_gps_lon(b[at + 2] == 'W' ? -lon : lon));
    out.push_back(mk_gps_spd(double(f32le(b, at + 12)) * 1.852));
    out.push_back(mk_gps_trk(double(f32le(b, at + 16))));
    any = true;
  }
  return any;
}

// Reads big-endian 32-byte records from byte 50 onward. Each record needs 21 bytes: speed and
// track in hundredths, date, time with tenths of a second, one skipped byte, and coordinates in
// units of 1e-7 degrees. The first record with an out-of-range date or time ends the list.
bool record_list(ByteSpan b, Tags& out) {
  bool any = false;
  for (std::uint64_t o = 50; o + 21 <= b.size(); o += 32) {
    ByteReader r(b.subspan(static_cast<std::size_t>(o)), Endian::Big);
    const std::uint16_t speed = r.u16();
    const std::int16_t track = r.i16();
    const std::uint16_t year = r.u16();
    const std::uint8_t month = r.u8(), day = r.u8(), hour = r.u8(), minute = r.u8();
    const std::uint16_t sec10 = r.u16();
    r.skip(1);
    const std::int32_t lat = r.i32(), lon = r.i32();
    if (year < 2000 || year > 2200 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 59 ||
        minute > 59 || sec10 > 600)
      break;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04u:%02u:%02u %02u:%02u:%04.1fZ", year, month, day, hour, minute,
                  sec10 / 10.0);
    out.push_back(mk_gps_dt(buf));
    out.push_back(mk_gps_lat(lat / 1e7));
    out.push_back(mk_gps_lon(lon / 1e7));
    out.push_back(mk_gps_spd(speed / 100.0 * 3.6));
    // A negative track is wrapped into the positive range; for example, -9000 gives -90.00 + 360 =
    // 270.00.
    out.push_back(mk_gps_trk(track < 0 ? track / 100.0 + 360.0 : track / 100.0));
    any = true;
    if (o + 62 > b.size()) break;
  }
  return any;
}

// A byte missing past the end counts as nonzero, so a short block never passes this check.
bool zero(ByteSpan b, std::uint64_t from, std::uint64_t to) {
  for (std::uint64_t i = from; i < to; ++i)
    if (get_u8(b, i).value_or(1) != 0) return false;
  return true;
}

}  // namespace

// Only the first prefix found in list order is used, not the earliest in the text. The fields
// after it are time, status, latitude, N/S, longitude, E/W, speed, track and date, and the last
// piece holds the rest.
bool parse_nmea_rmc(std::string_view text, Tags& out) {
  std::size_t at = std::string_view::npos;
  for (std::string_view p : {"$GPRMC,"sv, "$GNRMC,"sv, "$GBRMC,"sv})
    if ((at = text.find(p)) != std::string_view::npos) break;
  if (at == std::string_view::npos) return false;
  const auto f = split(text.substr(at + 7), ',', 13);
  if (f.size() < 12) return false;
  const auto lat = field_number(f[2]), lon = field_number(f[4]);
  if (!lat || !lon) return false;
  // The date/time is added only when both the time and date fields exceed five characters. For
  // example, time "123519" with date "230394" gives "1994:03:23 12:35:19Z", since two-digit years
  // below 70 map to 20xx.
  if (f[0].size() > 5 && f[8].size() > 5) {
    std::uint32_t year = misc::parse_u32_decimal(f[8].substr(4, 2)).value_or(0);
    year += year < 70 ? 2000 : 1900;
    char y[16];
    std::snprintf(y, sizeof y, "%04u", year);
    out.push_back(mk_gps_dt(std::string(y) + ":" + piece(f[8], 2, 2) + ":" + piece(f[8], 0, 2) + " " +
                            piece(f[0], 0, 2) + ":" + piece(f[0], 2, 2) + ":" + piece(f[0], 4, 2) + "Z"));
  }
  const double la = nmea_degrees(*lat), lo = nmea_degrees(*lon);
  out.push_back(mk_gps_lat(f[3] == "S" ? -la : la));
  out.push_back(mk_gps_lon(f[5] == "W" ? -lo : lo));
  if (auto v = field_number(f[6])) out.push_back(mk_gps_spd(*v * 1.852));
  if (auto v = field_number(f[7])) out.push_back(mk_gps_trk(*v));
  return true;
}

// Tries the GP prefix and then the GN prefix; a sentence with too few fields or empty coordinates
// moves on to the next prefix. The fields after the prefix are time, latitude, N/S, longitude,
// E/W, quality, satellites, HDOP and altitude, and no date/time is produced.
bool parse_nmea_gga(std::string_view text, Tags& out) {
  for (std::string_view p : {"$GPGGA,"sv, "$GNGGA,"sv}) {
    const std::size_t at = text.find(p);
    if (at == std::string_view::npos) continue;
    const auto f = split(text.substr(at + 7), ',', 11);
    if (f.size() < 10) continue;
    const auto lat = field_number(f[1]), lon = field_number(f[3]);
    if (!lat || !lon) continue;
    const double la = nmea_degrees(*lat), lo = nmea_degrees(*lon);
    out.push_back(mk_gps_lat(f[2] == "S" ? -la : la));
    out.push_back(mk_gps_lon(f[4] == "W" ? -lo : lo));
    if (auto v = field_number(f[8])) out.push_back(mk_gps_alt(*v));
    if (auto n = misc::parse_u32_decimal(f[6]))
      out.push_back(mk_stream("GPSSatellites", "GPS Satellites", Value::string(std::to_string(*n))));
    return true;
  }
  return false;
}

// Identifies a block's layout from bytes at fixed offsets. The first test that matches decides, so
// the order matters. Each size test guards the offsets its layout reads, and the record list is
// the last resort.
bool process_freegps(ByteSpan b, Tags& out) {
  const std::uint64_t n = b.size();
  if (n < 82) return false;
  const auto c = [&](std::uint64_t at) { return hemisphere(b, at); };
  // A fixed eight-byte signature at offset 18 marks the masked text layout.
  if (has_bytes_at(b, 18, "\xAA\xAA\xF2\xE1\xF0\xEE\x54\x54"sv)) return masked_text(b, out);
  // With 14 digits at offset 52, CameraDateTime is added even if no NMEA sentence follows. A false
  // result then makes callers drop it together with the other tags.
  if (auto d = try_ascii_digits(b.subspan(52, 14)); d && d->size() == 14) {
    out.push_back(mk_stream("CameraDateTime", "Camera Date/Time", Value::string(digits_date(*d, ""))));
    const std::string text = text_of(b);
    return parse_nmea_rmc(text, out) || parse_nmea_gga(text, out);
  }
  if (c(72) == 'A' && is_ns(c(73)) && is_ew(c(74)) && c(75) == 0) return one_fix(b, kNovatek, 0, out);
  if (zero(b, 37, 40) && c(40) == 'A' && is_ns(c(41)) && is_ew(c(42))) return one_fix(b, kViofo, 0, out);
  if (n > 92 && zero(b, 85, 88) && c(88) == 'A' && is_ns(c(89)) && is_ew(c(90)))
    return one_fix(b, kViofo, 48, out);
  if (n > 96 && c(60) == 'A' && zero(b, 61, 64) && is_ns(c(68)) && is_ew(c(76))) return one_fix(b, kAkaso, 0, out);
  if (n > 100 && c(64) == 'A' && is_ns(c(65)) && is_ew(c(66)) && c(67) == 0) return one_fix(b, kVantrue, 0, out);
  if (n > 135 && c(60) == 'A' && c(61) == 0 && is_ns(c(72)) && c(73) == 0 && is_ew(c(88)) && c(89) == 0)
    return one_fix(b, kType12, 0, out);
  if (c(16) == 'A' && is_ns(c(17)) && is_ew(c(18)) && c(19) == 0) return innovv(b, out);
  if (c(28) == 'A' && is_ns(c(40)) && is_ew(c(56))) return double_layout(b, out);
  return record_list(b, out);
}

}  // namespace metaweft::formats::quicktime_stream
