// Composites joining a date and a time kept in separate tags.

#include <cmath>

#include "composite/common.hpp"

namespace metaweft::composite {
namespace {

bool iequals(std::string_view a, std::string_view b) { return lower_name(a) == lower_name(b); }

// Both tags present with non-empty print values: their texts joined by `sep`, then `tail`.
std::optional<Tag> join(const TagView& in, const char* first, const char* second, const char* sep,
                        const char* tail, const char* name, const char* description) {
  const Tag* a = in.find(first);
  const Tag* b = in.find(second);
  if (!a || !b || a->print_value.empty() || b->print_value.empty()) return std::nullopt;
  return mk_text(name, description, a->print_value + sep + b->print_value + tail);
}

// A time kept as three numbers (hours, minutes, seconds) as hh:mm:ss, the seconds with their
// fraction when it is not whole; nullopt for any other value.
std::optional<std::string> clock_time(const Value& raw) {
  const auto* parts = raw.get_if<Value::List>();
  if (!parts || parts->size() != 3) return std::nullopt;
  double v[3];
  for (int i = 0; i < 3; ++i) {
    const auto x = (*parts)[i].as_f64();
    if (!x || !(*x >= 0 && *x < 1e6)) return std::nullopt;
    v[i] = *x;
  }
  if (v[0] != std::floor(v[0]) || v[1] != std::floor(v[1])) return std::nullopt;
  auto two_digits = [](double x) {
    const std::string t = std::to_string(static_cast<long>(x));
    return t.size() < 2 ? "0" + t : t;
  };
  const std::string seconds = value::format_g_prec(15, v[2]);
  return two_digits(v[0]) + ":" + two_digits(v[1]) + ":" + (v[2] < 10 ? "0" : "") + seconds;
}

}  // namespace

std::optional<Tag> compute_date_time_created(const TagView& in) {
  if (present(in, "DateTimeCreated")) return std::nullopt;
  const Tag* date = in.find_if([](const Tag& t) {
    return iequals(t.name, "DateCreated") &&
           (iequals(t.group.family0, "IPTC") || iequals(t.group.family1, "IPTC"));
  });
  const Tag* time = in.find("TimeCreated");
  if (!date || !time || date->print_value.empty() || time->print_value.empty()) return std::nullopt;
  return mk_text("DateTimeCreated", "Date/Time Created", date->print_value + " " + time->print_value);
}

std::optional<Tag> compute_date_time_original(const TagView& in, const TagView& comp) {
  if (present(in, "DateTimeOriginal")) return std::nullopt;
  if (auto t = join(in, "DateCreated", "TimeCreated", " ", "", "DateTimeOriginal", "Date/Time Original"))
    return t;
  if (comp.find_exact("DateTimeOriginal")) return std::nullopt;
  const Tag* year = in.find_if([](const Tag& t) { return t.name == "Year" && t.group.family0 == "ID3"; });
  if (!year || year->print_value.empty()) return std::nullopt;
  return mk_text("DateTimeOriginal", "Date/Time Original", year->print_value);
}

std::optional<Tag> compute_gps_date_time(const TagView& in) {
  const Tag* date = in.find("GPSDateStamp");
  const Tag* time = in.find("GPSTimeStamp");
  if (!date || !time || time->print_value.empty()) return std::nullopt;
  // The time stamp's own print value is its raw list ("14, 27, 724/100"): read as a clock time.
  const std::string clock = clock_time(time->raw_value).value_or(time->print_value);
  return mk_text("GPSDateTime", "GPS Date/Time", date->print_value + " " + clock + "Z");
}

std::optional<Tag> compute_digital_creation_date_time(const TagView& in) {
  return join(in, "DigitalCreationDate", "DigitalCreationTime", " ", "", "DigitalCreationDateTime",
              "Digital Creation Date/Time");
}

std::optional<Tag> compute_date_created(const TagView& in) {
  return join(in, "YearCreated", "MonthDayCreated", ":", "", "DateCreated", "Date Created");
}

}  // namespace metaweft::composite
