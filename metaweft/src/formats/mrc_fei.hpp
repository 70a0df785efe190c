#pragma once
// The FEI1/FEI2 extended header of MRC files: one metadata record per frame.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::mrc {

struct FeiField {
  enum class Kind : std::uint8_t {
    U32, F64, Text, Mask, Days, Usecs, Flag, FlagAlways, Instrument, Projection, Probe, ScanMode
  };
  std::uint8_t mask;  // 1 to 4: present when that bit mask has `bit` set; 0: always read
  std::uint8_t bit;
  std::uint16_t offset;
  std::uint8_t size;
  Kind kind;
  const char* name;
};

// The record's fields in the order they are emitted.
std::span<const FeiField> fei_fields();

// Appends the tags of one record (the bytes from the extended header's start, cut to the record).
void process_fei12_header(std::span<const std::uint8_t> record, std::vector<Tag>& tags);

// "YYYY:MM:DD hh:mm:ss" in UTC; empty for a negative time.
std::string unix_to_exif_datetime(std::int64_t seconds);
// A count of microseconds since 1970: the date, its fraction when not zero, and "Z".
std::string usecs_to_datetime(std::uint64_t usecs);
// Days since 1899-12-30 as a date, rounded to the second; empty when out of range.
std::string days_to_datetime(double days);

// Text field: up to the first NUL, trailing white space removed; empty when it does not fit.
std::string read_str(std::span<const std::uint8_t> d, std::uint64_t limit, std::uint64_t offset, std::uint64_t size);
// A float printed with 15 significant digits (NaN and the infinities as the engine spells them).
std::string g15(double x);
Tag mk_print(const std::string& name, Value raw, std::string print, const char* family2 = "Image");

}  // namespace metaweft::formats::mrc
