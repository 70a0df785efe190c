/*
 * Turns seconds since 1970 into "YYYY:MM:DD hh:mm:ss" text, followed by a "+hh:mm" offset from the
 * machine's zone, a named ICU zone, or whole hours parsed from TZ. Dates come from integer
 * calendar arithmetic, so any 64-bit instant formats. Only the offset look-ups go to the C library
 * or ICU, and the instants passed to them are clamped to a range they answer for. The C library
 * re-reads its zone through tzset only when TZ or /etc/localtime looks changed, tracked under a
 * mutex.
 */
#include "base/local_date.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "base/encoding.hpp"

namespace metaweft::local_date {
namespace {

// Instants the zone libraries answer for; beyond them the offset of the nearest one serves.
constexpr std::int64_t kZoneRange = 180'000'000'000'000;  // about 5.7 million years

std::int64_t clamp_instant(std::int64_t s) { return std::clamp(s, -kZoneRange, kZoneRange); }

std::int64_t sat_add(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  // The sum can only overflow in the direction of b's sign, so that sign picks the bound.
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return r;
}

struct Civil {
  std::int64_t year;
  unsigned month, day, hour, minute, second;
};

// Proleptic Gregorian calendar over whole 400-year cycles: cost independent of the year.
Civil civil_from_seconds(std::int64_t s) {
  // Division truncates toward zero, so a negative time leaves a negative remainder; borrowing a
  // day keeps rem in [0, 86399], e.g. -18000 becomes day -1 at 68400 (19:00:00).
  std::int64_t days = s / 86400;
  std::int64_t rem = s % 86400;
  if (rem < 0) {
    rem += 86400;
    --days;
  }
  // Traced for s = 0: z = 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, giving day 1, month
  // 1, year 369 + 1600 + 1 = 1970.
  const std::int64_t z = days + 719468;  // days since 0000-03-01
  // 146097 is the number of days in 400 Gregorian years; subtracting 146096 first makes the
  // division floor for negative z.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;                                   // [0, 146096]
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);            // [0, 365]
  const std::int64_t mp = (5 * doy + 2) / 153;                                 // March = 0
  Civil c{};
  c.day = unsigned(doy - (153 * mp + 2) / 5 + 1);
  // Months count from March, so January and February (mp 10 and 11) fall in the next calendar
  // year, hence the +1 to the year.
  c.month = unsigned(mp < 10 ? mp + 3 : mp - 9);
  c.year = yoe + era * 400 + (c.month <= 2 ? 1 : 0);
  c.hour = unsigned(rem / 3600);
  c.minute = unsigned(rem % 3600 / 60);
  c.second = unsigned(rem % 60);
  return c;
}

std::string format_civil(const Civil& c) {
  char buf[64];
  // Astronomical year 0 prints as "-0001" and year -1 as "-0002".
  if (c.year >= 1)
    std::snprintf(buf, sizeof buf, "%04lld:%02u:%02u %02u:%02u:%02u", static_cast<long long>(c.year),
                  c.month, c.day, c.hour, c.minute, c.second);
  else  // no year 0: astronomical year 0 is 1 BC
    std::snprintf(buf, sizeof buf, "-%04llu:%02u:%02u %02u:%02u:%02u",
                  static_cast<unsigned long long>(1 - c.year), c.month, c.day, c.hour, c.minute,
                  c.second);
  return buf;
}

// What the machine's zone was last read from: TZ, and the file /etc/localtime as its status
// showed it.
struct ZoneSource {
  std::optional<std::string> tz;
  bool file = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  std::int64_t mtime_ns = 0;
  bool operator==(const ZoneSource&) const = default;
};

// /etc/localtime is looked at again at most this often; TZ on every call.
constexpr auto kFileRecheck = std::chrono::seconds(1);

// Makes the C library read the zone again (tzset) only when TZ or /etc/localtime changed: a
// batch of photos asks for offsets often, and each re-read costs many file look-ups.
void refresh_machine_zone() {
  static std::mutex mutex;
  static std::optional<ZoneSource> seen;
  static std::chrono::steady_clock::time_point file_checked;
  const std::lock_guard lock(mutex);
  // Starting from the last snapshot keeps the file fields unchanged between rechecks, so only TZ
  // can differ then.
  ZoneSource now = seen.value_or(ZoneSource{});
  const char* tz = std::getenv("TZ");
  now.tz = tz ? std::optional<std::string>(tz) : std::nullopt;
  const auto clock = std::chrono::steady_clock::now();
  // The first call always looks at the file; since seen is empty, the comparison below fails and
  // tzset runs.
  if (!seen || clock - file_checked >= kFileRecheck) {
    file_checked = clock;
    struct stat st {};
    now.file = ::stat("/etc/localtime", &st) == 0;
    now.dev = now.file ? st.st_dev : 0;
    now.ino = now.file ? st.st_ino : 0;
    now.size = now.file ? st.st_size : 0;
    now.mtime_ns = now.file ? std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec : 0;
  }
  if (seen == now) return;
  ::tzset();
  seen = std::move(now);
}

}  // namespace

std::string format_with_offset(std::int64_t unix_seconds, std::int32_t offset_seconds) {
  std::string out = format_civil(civil_from_seconds(sat_add(unix_seconds, offset_seconds)));
  // The magnitude is taken in 64 bits so the lowest int32 negates without overflow; minutes
  // truncate, so -5400 prints "-01:30".
  const std::int64_t a = offset_seconds < 0 ? -std::int64_t(offset_seconds) : offset_seconds;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", offset_seconds < 0 ? '-' : '+',
                static_cast<long long>(a / 3600), static_cast<long long>(a % 3600 / 60));
  return out + buf;
}

std::int32_t tz_fixed_offset(std::string_view tz) {
  if (!encoding::is_valid_utf8(tz)) return 0;
  tz = encoding::trim_whitespace(tz);
  // The last sign wins: "UTC+5" gives -18000, "UTC-3" gives 10800, and "EST" with no sign gives 0.
  const auto sign = tz.find_last_of("+-");
  if (sign == std::string_view::npos) return 0;
  const std::string_view digits = tz.substr(sign + 1);
  std::int64_t hours = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), hours);
  // Rejects an empty number and trailing text such as "5:30"; from_chars would accept a minus
  // after the sign, so it is refused here.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || digits[0] == '-') return 0;
  std::int64_t seconds = 0;
  // Hours up to 596523 fit; 596524 hours exceed the int32 range of seconds and give 0.
  if (__builtin_mul_overflow(hours, std::int64_t{3600}, &seconds) ||
      seconds > std::numeric_limits<std::int32_t>::max())
    return 0;
  return static_cast<std::int32_t>(tz[sign] == '+' ? -seconds : seconds);
}

std::int32_t tz_fixed_offset() {
  const char* tz = std::getenv("TZ");
  return tz ? tz_fixed_offset(tz) : 0;
}

std::string utc_datetime(std::int64_t unix_seconds) {
  return format_civil(civil_from_seconds(unix_seconds));
}

std::int32_t machine_offset(std::int64_t unix_seconds) {
  refresh_machine_zone();
  // Beyond the clamp the offset of the nearest allowed instant is used instead.
  const std::time_t t = static_cast<std::time_t>(clamp_instant(unix_seconds));
  std::tm tm{};
  // A failed conversion gives offset 0.
  if (!::localtime_r(&t, &tm)) return 0;
  return static_cast<std::int32_t>(tm.tm_gmtoff);
}

std::int32_t zone_offset(std::string_view zone_id, std::int64_t unix_seconds) {
  std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(
      icu::UnicodeString::fromUTF8(icu::StringPiece(zone_id.data(), std::int32_t(zone_id.size())))));
  if (!tz) return 0;
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t raw = 0, dst = 0;
  // ICU takes milliseconds as a double; false means the instant is UTC, not local wall time.
  tz->getOffset(static_cast<UDate>(clamp_instant(unix_seconds)) * 1000.0, false, raw, dst, status);
  if (U_FAILURE(status)) return 0;
  // Standard offset plus daylight saving, converted from milliseconds to seconds.
  return (raw + dst) / 1000;
}

std::string local_datetime(std::int64_t unix_seconds) {
  return format_with_offset(unix_seconds, machine_offset(unix_seconds));
}

std::string zoned_datetime(std::int64_t unix_seconds, std::string_view zone_id) {
  return format_with_offset(unix_seconds, zone_offset(zone_id, unix_seconds));
}

}  // namespace metaweft::local_date
