#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metadata/makernotes_canon_fields.hpp"
#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::canon_vrd {

// A Canon VRD recipe ("CANON OPTIONAL DATA" header).
Result<std::vector<Tag>> read_vrd(std::span<const std::uint8_t> data);
// A Canon DR4 recipe.
Result<std::vector<Tag>> read_dr4(std::span<const std::uint8_t> data);

// A recipe tag: group (group, group, "Image"), description and text id the name, priority 5.
Tag mktag(std::string_view group, std::string_view name, Value raw, std::string print);
// A curve field of 21 values: "(x,y) ..." when the first is a point count of 2 to 10, else
// every value.
std::string tone_curve_print_u16(const std::vector<std::uint16_t>& values);
// Value names of the version-1 record's coded fields, which the JPEG reader's own decoding of
// VRD trailers shares.
using Codes = std::span<const metadata::makernotes::canon_fields::Code>;
Codes white_balance_names();
Codes raw_color_adj_names();
Codes tone_curve_property_names();
Codes work_color_space_names();

// Seven decimals, trailing zeros and then a trailing point removed; NaN, inf and -inf by name.
std::string seven_decimals_trimmed(double x);

}  // namespace metaweft::formats::canon_vrd
