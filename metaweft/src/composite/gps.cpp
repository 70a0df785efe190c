// GPS position, altitude and nearest-city composites.

#include "base/text_number.hpp"
#include "composite/common.hpp"
#include "composite/composite.hpp"

#include <mutex>

namespace metaweft::composite {

using text_number::contains;
using text_number::fixed;

namespace {

// Matches only these exact spellings, case included. Any other reference, or none, leaves the
// value positive.
bool southern_or_western(std::string_view ref) {
  return ref == "S" || ref == "W" || ref == "South" || ref == "West";
}

// Reads degrees, minutes and seconds from the first three entries: [40, 26, 46] gives 40 + 26/60 +
// 46/3600 = 40.446111. With all_needed false, a missing minute or second counts as 0.
std::optional<double> degrees_of_list(const Value& v, bool all_needed) {
  const auto* list = v.get_if<Value::List>();
  if (!list || list->size() < 3) return std::nullopt;
  auto d = single_number((*list)[0]);
  auto m = single_number((*list)[1]);
  auto s = single_number((*list)[2]);
  if (!d) return std::nullopt;
  if (all_needed && (!m || !s)) return std::nullopt;
  return *d + m.value_or(0) / 60.0 + s.value_or(0) / 3600.0;
}

std::optional<double> degrees_of_urational(const Value& v) {
  const auto* r = v.get_if<Value::URational>();
  // A zero denominator gives nothing rather than infinity.
  if (!r || r->den == 0) return std::nullopt;
  return double(r->num) / double(r->den);
}

}  // namespace

// This is the lenient display form: a southern 40.446111 prints as "-40.446111 deg", and an
// unreadable value gives an empty string.
std::string format_gps_coord(const Value& value, std::string_view ref) {
  auto deg = degrees_of_urational(value);
  if (!deg) deg = degrees_of_list(value, false);
  if (!deg) return {};
  return (southern_or_western(ref) ? "-" : "") + fixed(*deg, 6) + " deg";
}

// This is the strict form used for the city look-up: a list must supply degrees, minutes and
// seconds.
std::optional<double> parse_gps_decimal(const Value& value, std::string_view ref) {
  auto deg = degrees_of_urational(value);
  if (!deg) deg = degrees_of_list(value, true);
  if (!deg) return std::nullopt;
  return southern_or_western(ref) ? -*deg : *deg;
}

void compute_gps(const TagView& in, std::vector<Tag>& out) {
  const Tag* lat = in.find("GPSLatitude");
  const Tag* lon = in.find("GPSLongitude");
  if (lat && lon) {
    const std::string lat_text = format_gps_coord(lat->raw_value, print_or_empty(in, "GPSLatitudeRef"));
    const std::string lon_text = format_gps_coord(lon->raw_value, print_or_empty(in, "GPSLongitudeRef"));
    // GPSPosition needs both coordinates to be readable; one alone adds nothing.
    if (!lat_text.empty() && !lon_text.empty())
      out.push_back(mk_text("GPSPosition", "GPS Position", lat_text + ", " + lon_text));
  }
  if (const Tag* alt = in.find("GPSAltitude")) {
    if (auto x = single_number(alt->raw_value)) {
      // An altitude reference whose print contains "Below" makes the value negative, so 12.34
      // prints as "-12.3 m".
      const bool below = contains(print_or_empty(in, "GPSAltitudeRef"), "Below");
      out.push_back(mk_text("GPSAltitude", "GPS Altitude", (below ? "-" : "") + fixed(*x, 1) + " m"));
    }
  }
}

void compute_geolocation_group(const TagView& in, const DbSource& source, std::vector<Tag>& out) {
  const Tag* lat_tag = in.find("GPSLatitude");
  const Tag* lon_tag = in.find("GPSLongitude");
  if (!lat_tag || !lon_tag) return;
  auto lat = parse_gps_decimal(lat_tag->raw_value, print_or_empty(in, "GPSLatitudeRef"));
  auto lon = parse_gps_decimal(lon_tag->raw_value, print_or_empty(in, "GPSLongitudeRef"));
  if (!lat || !lon) return;
  // The source is called only here, after both coordinates parse, so the database loads only for
  // files that need it.
  const geolocation::GeolocationDb* db = source ? source() : nullptr;
  if (!db) return;
  auto city = db->find_nearest(*lat, *lon);
  if (!city) return;
  out.push_back(mk_text("GPSCity", "GPS City", city->name));
  out.push_back(mk_text("GPSCountryCode", "GPS Country Code", city->country_code));
  out.push_back(mk_text("GPSCountry", "GPS Country", city->country));
  // City, country code and country are always added; region, subregion and timezone are added only
  // when the database names them.
  if (!city->region.empty()) out.push_back(mk_text("GPSRegion", "GPS Region", city->region));
  if (!city->subregion.empty()) out.push_back(mk_text("GPSSubregion", "GPS Subregion", city->subregion));
  if (!city->timezone.empty()) out.push_back(mk_text("GPSTimezone", "GPS Timezone", city->timezone));
}

namespace compute_geolocation {

DbCell DB;

const geolocation::GeolocationDb* DbCell::get() {
  // A function-local static is initialised once; other threads wait for the first load.
  static const std::optional<geolocation::GeolocationDb> db = geolocation::GeolocationDb::load_default();
  return db ? &*db : nullptr;
}

}  // namespace compute_geolocation

}  // namespace metaweft::composite
