#pragma once
// Tags derived from the tags a reader produced.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "composite/geolocation.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::composite {

// The composite tags of a read, from its reader and File-group tags; never fails.
std::vector<Tag> compute_composite_tags(const std::vector<Tag>& tags);
// The MWG tags, from the list with its composite tags; never fails.
std::vector<Tag> compute_mwg_composites(const std::vector<Tag>& tags);

// A GPS coordinate as "{sign}{degrees, 6 decimals} deg"; empty when the value has no usable shape.
std::string format_gps_coord(const Value& value, std::string_view ref);
// Signed decimal degrees; absent unless degrees, minutes and seconds all read.
std::optional<double> parse_gps_decimal(const Value& value, std::string_view ref);

namespace compute_geolocation {
// The city database of the process, loaded on first use from the installed places only.
class DbCell {
 public:
  const geolocation::GeolocationDb* get();
};
extern DbCell DB;
}  // namespace compute_geolocation

}  // namespace metaweft::composite
