#pragma once
// Dates of file formats that store seconds since 1970 and are shown in local time, with the
// local zone's offset at that instant.

#include <cstdint>
#include <string>
#include <string_view>

namespace metaweft::local_date {

// "YYYY:MM:DD hh:mm:ss+hh:mm" in the machine's zone as the C library defines it (TZ when set,
// else /etc/localtime). The zone is read again when TZ changed (seen at once) or /etc/localtime
// changed (seen within a second).
std::string local_datetime(std::int64_t unix_seconds);

// The same in a named zone (e.g. "America/New_York"); an unknown name acts as UTC.
std::string zoned_datetime(std::int64_t unix_seconds, std::string_view zone_id);

// UTC offset in seconds at an instant: of the machine's zone, and of a named zone.
std::int32_t machine_offset(std::int64_t unix_seconds);
std::int32_t zone_offset(std::string_view zone_id, std::int64_t unix_seconds);

// The proleptic Gregorian date of (unix_seconds + offset) followed by the offset. Sums
// saturate; years before 1 print as "-" and the year before Christ ("-0001" is 1 BC).
std::string format_with_offset(std::int64_t unix_seconds, std::int32_t offset_seconds);

// The one fixed offset some formats take from TZ: the digits after its last "+" or "-" as whole
// hours, POSIX sense ("UTC+5" is -05:00), no daylight saving. 0 when TZ is unset, not UTF-8, has
// no such number, or the hours do not fit a 32-bit count of seconds.
std::int32_t tz_fixed_offset();
std::int32_t tz_fixed_offset(std::string_view tz);

// "YYYY:MM:DD hh:mm:ss" in UTC, no offset.
std::string utc_datetime(std::int64_t unix_seconds);

}  // namespace metaweft::local_date
