/*
 * Checks the date formatter against fixed instants and against a slow reference. The fixed
 * instants are UTC instants with and without offsets. The slow reference, slow_utc, counts years
 * one at a time and is run on random instants. Named zones go through zoned_datetime, and the
 * machine's zone is read from the TZ environment variable. The process-wide TZ value is the one
 * piece of shared state. Each machine-zone check runs inside a TzGuard scope, so a test's zone is
 * undone before the next scope or test runs.
 */
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "base/local_date.hpp"
#include "formats/gzip.hpp"
#include "formats/plist.hpp"

namespace ld = metaweft::local_date;

namespace {

// Sets TZ for one scope and puts the old value back.
class TzGuard {
 public:
  // Copies the old TZ into old_ before setenv runs, because setenv may invalidate the pointer
  // getenv returned. A null tz removes TZ instead of setting an empty value.
  explicit TzGuard(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    if (tz) ::setenv("TZ", tz, 1);
    else ::unsetenv("TZ");
  }
  // An unset starting TZ is unset again rather than set to an empty string, which the C library
  // would treat differently.
  ~TzGuard() {
    if (old_) ::setenv("TZ", old_->c_str(), 1);
    else ::unsetenv("TZ");
  }

 private:
  // Empty means TZ was absent at construction, which is distinct from TZ holding an empty string.
  std::optional<std::string> old_;
};

// The calendar counted one year at a time from 1970, as a slow reference.
std::string slow_utc(std::int64_t s) {
  // Division truncates toward zero, so a negative s leaves a negative remainder. The next line
  // borrows one day: s = -1 gives days 0 and rem -1, which become days -1 and rem 86399, that is
  // 1969-12-31 23:59:59.
  std::int64_t days = s / 86400, rem = s % 86400;
  if (rem < 0) rem += 86400, --days;
  // The Gregorian rule: 2000 is a leap year, 2100 is not.
  auto leap = [](std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
  // Steps back a year at a time while days is negative, decrementing y first so the earlier year's
  // length is added. It then steps forward while days covers the whole current year, which makes
  // the cost linear in the year count.
  std::int64_t y = 1970;
  while (days < 0) days += leap(--y) ? 366 : 365;
  while (days >= (leap(y) ? 366 : 365)) days -= leap(y++) ? 366 : 365;
  // February's length depends on the year just found. The loop below subtracts whole months until
  // days falls inside one.
  const int len[] = {31, leap(y) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int m = 0;
  while (days >= len[m]) days -= len[m++];
  char buf[64];
  // The output has no offset suffix, to match utc_datetime. days is zero-based, hence the +1. The
  // values are cast to long long to fit %lld.
  std::snprintf(buf, sizeof buf, "%04lld:%02d:%02lld %02lld:%02lld:%02lld", (long long)y, m + 1,
                (long long)days + 1, (long long)rem / 3600, (long long)rem % 3600 / 60, (long long)rem % 60);
  return buf;
}

}  // namespace

// The cases cover the epoch, the 2000 leap day, the last 32-bit second, the non-leap 2100 and the
// second before the epoch. They also cover year 1 and the second before it, printed as -0001, and
// both int64 extremes.
TEST(LocalDate, CalendarInUtc) {
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, "1970:01:01 00:00:00+00:00"},
      {951782400, "2000:02:29 00:00:00+00:00"},
      {4294967295, "2106:02:07 06:28:15+00:00"},
      {4107499200, "2100:02:28 12:00:00+00:00"},
      {4107542400, "2100:03:01 00:00:00+00:00"},  // 2100 is not a leap year
      {-1, "1969:12:31 23:59:59+00:00"},
      {-62135596800, "0001:01:01 00:00:00+00:00"},
      {-62135596801, "-0001:12:31 23:59:59+00:00"},  // 1 BC
      {std::numeric_limits<std::int64_t>::max(), "292277026596:12:04 15:30:07+00:00"},
      {std::numeric_limits<std::int64_t>::min(), "-292277022658:01:27 08:29:52+00:00"},
  };
  for (const auto& [s, want] : cases) EXPECT_EQ(ld::format_with_offset(s, 0), want) << s;

  // 1700000000 is 22:13:20 UTC. +3600 gives 23:13:20+01:00, and -18000 (five hours) gives
  // 17:13:20-05:00.
  EXPECT_EQ(ld::format_with_offset(1700000000, 3600), "2023:11:14 23:13:20+01:00");
  EXPECT_EQ(ld::format_with_offset(1700000000, -18000), "2023:11:14 17:13:20-05:00");
  EXPECT_EQ(ld::format_with_offset(1, 32400), "1970:01:01 09:00:01+09:00");
  // 19800 s is 5 h 30 min, printed as +05:30.
  EXPECT_EQ(ld::format_with_offset(0, 19800), "1970:01:01 05:30:00+05:30");
  // Sums saturate instead of wrapping.
  EXPECT_EQ(ld::format_with_offset(std::numeric_limits<std::int64_t>::max(), 3600),
            "292277026596:12:04 15:30:07+01:00");
  // Adding -3600 to the minimum would overflow. The wall time stays at the offset-0 value and only
  // the suffix changes to -01:00.
  EXPECT_EQ(ld::format_with_offset(std::numeric_limits<std::int64_t>::min(), -3600),
            "-292277022658:01:27 08:29:52-01:00");
  // utc_datetime omits the offset. 1709251199 is the last second of 2024-02-29.
  EXPECT_EQ(ld::utc_datetime(1709251199), "2024:02:29 23:59:59");

  // The fixed seed makes the 2000 random instants the same on every run.
  std::mt19937_64 rng(99);
  for (int i = 0; i < 2000; ++i) {
    // Instants fall between -6e10 and just under 1.4e11 seconds.
    const std::int64_t s = static_cast<std::int64_t>(rng() % 200'000'000'000ull) - 60'000'000'000;
    // -62135596800 is 0001-01-01 00:00:00, the first instant slow_utc prints in the same form.
    if (s < -62135596800) continue;  // the reference has no BC form
    ASSERT_EQ(ld::utc_datetime(s), slow_utc(s)) << s;
  }
}

// Named zones give different offsets in January and July. An unknown zone name falls back to UTC
// with +00:00.
TEST(LocalDate, ExplicitZonesFollowDaylightSaving) {
  const std::int64_t jan = 1673784000;   // 2023-01-15 12:00:00 UTC
  const std::int64_t jul = 1689422400;   // 2023-07-15 12:00:00 UTC
  const std::vector<std::tuple<std::int64_t, const char*, std::string>> cases = {
      {jan, "America/New_York", "2023:01:15 07:00:00-05:00"},
      {jul, "America/New_York", "2023:07:15 08:00:00-04:00"},
      {jan, "Asia/Kolkata", "2023:01:15 17:30:00+05:30"},
      {jan, "Europe/London", "2023:01:15 12:00:00+00:00"},
      {jul, "Europe/London", "2023:07:15 13:00:00+01:00"},
      {jul, "Asia/Tokyo", "2023:07:15 21:00:00+09:00"},
      {jan, "No/Such_Zone", "2023:01:15 12:00:00+00:00"},
  };
  for (const auto& [s, zone, want] : cases) EXPECT_EQ(ld::zoned_datetime(s, zone), want) << zone;
  // Far outside the zone data: the nearest instant's offset, and a text at once.
  const auto far = ld::zoned_datetime(std::numeric_limits<std::int64_t>::max(), "Asia/Tokyo");
  // int64 max lies beyond any transition table. The call must still return, using Tokyo's +09:00.
  EXPECT_EQ(far.substr(far.size() - 6), "+09:00");
}

// Each call must read TZ afresh, so changing the variable between calls changes the result. The
// gzip and plist converters follow the same machine zone.
TEST(LocalDate, MachineZoneIsReadOnEveryCall) {
  const std::int64_t jul = 1689422400;
  {
    // POSIX TZ strings invert the sign: "JST-9" means nine hours east of UTC.
    TzGuard tz("JST-9");
    EXPECT_EQ(ld::local_datetime(jul), "2023:07:15 21:00:00+09:00");
    EXPECT_EQ(metaweft::formats::gzip::gzip_unix_to_datetime(1), "1970:01:01 09:00:01+09:00");
    EXPECT_EQ(metaweft::formats::plist::unix_ts_to_exif_date(1), "1970:01:01 09:00:01+09:00");
  }
  {
    TzGuard tz("America/New_York");
    EXPECT_EQ(ld::local_datetime(jul), "2023:07:15 08:00:00-04:00");
    EXPECT_EQ(ld::local_datetime(1673784000), "2023:01:15 07:00:00-05:00");
  }
  {
    TzGuard tz("IST-5:30");
    // "IST-5:30" is 5.5 hours east, which is 19800 seconds.
    EXPECT_EQ(ld::machine_offset(jul), 19800);
  }
  {
    TzGuard tz("UTC0");
    EXPECT_EQ(ld::local_datetime(0), "1970:01:01 00:00:00+00:00");
    // The minimum instant under UTC0 prints the same text as format_with_offset(min, 0).
    const auto far = ld::local_datetime(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(far, "-292277022658:01:27 08:29:52+00:00");
  }
}
