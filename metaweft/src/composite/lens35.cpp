// Crop factor and the 35 mm equivalent composites.

#include <cmath>

#include "base/misc.hpp"
#include "base/text_number.hpp"
#include "composite/common.hpp"

namespace metaweft::composite {

using formats::misc::parse_i64_decimal;
using text_number::contains;
using text_number::fixed;
using text_number::leading_number;

namespace {

constexpr double kFrameDiagonal = 43.2666;
constexpr double kFrameDiagonalExact = 43.266615305567875;
constexpr double kPi = 3.14159265358979323846;

// The crop factor is the frame diagonal divided by the sensor diagonal: a 28.8 mm diagonal gives
// 43.2666 / 28.8 = 1.502. Diagonals outside 1 to 100 mm are refused.
std::optional<double> from_diagonal(double d) {
  if (d > 1 && d < 100) return kFrameDiagonal / d;
  return std::nullopt;
}

// A sensor dimension: the number when below 100, else the first word of the print value.
std::optional<double> sensor_side(const TagView& in, const char* name) {
  if (auto x = find_tag_f64(in, name); x && *x < 100) return x;
  if (const Tag* t = in.find(name)) return leading_number(t->print_value);
  return std::nullopt;
}

// The first name that holds a readable number wins.
std::optional<double> first_f64(const TagView& in, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (auto x = find_tag_f64(in, n)) return x;
  return std::nullopt;
}

// The crop factor; the first rule that applies decides, also when it fails.
std::optional<double> crop_factor(const TagView& in, double f) {
  if (auto big = find_tag_f64(in, "FocalLengthIn35mmFormat")) {
    // A 75 mm equivalent at 50 mm real gives 1.5. A zero or negative equivalent fails without
    // trying the later rules.
    if (*big > 0) return *big / f;
    return std::nullopt;
  }
  if (auto d = find_tag_f64(in, "FocalPlaneDiagonal")) return from_diagonal(*d);
  if (const Tag* t = in.find("FocalPlaneDiagonal"))
    if (auto d = leading_number(t->print_value)) return from_diagonal(*d);
  if (auto x = sensor_side(in, "FocalPlaneXSize")) {
    auto y = sensor_side(in, "FocalPlaneYSize");
    if (!y) return std::nullopt;
    return from_diagonal(std::sqrt(*x * *x + *y * *y));
  }
  auto rx = find_tag_f64(in, "FocalPlaneXResolution");
  if (!rx) return std::nullopt;
  auto ry = find_tag_f64(in, "FocalPlaneYResolution");
  if (!ry) ry = rx;
  auto w = first_f64(in, {"RelatedImageWidth", "ExifImageWidth", "ImageWidth"});
  auto h = first_f64(in, {"RelatedImageHeight", "ExifImageHeight", "ImageHeight"});
  if (!w || !h) return std::nullopt;
  if (!(*rx > 0 && *ry > 0 && *w > 0 && *h > 0)) return std::nullopt;
  const auto unit_code = find_tag_f64(in, "FocalPlaneResolutionUnit");
  // Unit code 3 is centimetres, giving 10 mm per unit. Any other code, including a missing one, is
  // taken as inches at 25.4 mm.
  const double unit = unit_code && std::trunc(*unit_code) == 3 ? 10 : 25.4;
  // Each side is pixels times mm per unit divided by pixels per unit: 6000 pixels at 4000 per inch
  // gives 6000 × 25.4 / 4000 = 38.1 mm.
  const double sx = *w * unit / *rx;
  const double sy = *h * unit / *ry;
  const double d = std::sqrt(sx * sx + sy * sy);
  // Sides whose ratio exceeds 3 are rejected.
  if (std::max(sx / sy, sy / sx) > 3) return std::nullopt;
  return from_diagonal(d);
}

std::optional<Tag> lens_id(const TagView& in) {
  const Tag* type = in.find("LensType");
  if (!type) return std::nullopt;
  std::int64_t code = 0;
  // A non-integer raw value falls back to parsing its display text; unparsable text leaves the
  // code at 0.
  if (auto c = int_code(type->raw_value)) code = *c;
  else code = parse_i64_decimal(type->raw_value.to_display_string()).value_or(0);
  // These codes are named from the focal range: 18 and 55 give "Unknown 18-55mm", and a range of
  // 0.1 mm or less gives "Unknown 18mm".
  if (code == 65535 || code == -1) {
    auto min = find_tag_f64(in, "MinFocalLength");
    auto max = find_tag_f64(in, "MaxFocalLength");
    std::string text;
    if (!min || !(*min > 0) || !max) text = "Unknown";
    else if (*max > 0 && std::fabs(*max - *min) > 0.1)
      text = "Unknown " + fixed(*min, 0) + "-" + fixed(*max, 0) + "mm";
    else text = "Unknown " + fixed(*min, 0) + "mm";
    return mk_text("LensID", "Lens ID", text);
  }
  const std::string& p = type->print_value;
  // An empty, "0" or "n/a" print gives no LensID.
  if (p.empty() || p == "0" || p == "n/a") return std::nullopt;
  return mk_text("LensID", "Lens ID", p);
}

}  // namespace

void compute_35efl(const TagView& in, std::vector<Tag>& out) {
  const auto f = find_tag_f64(in, "FocalLength");
  std::optional<double> s;
  if (f && *f > 0) s = crop_factor(in, *f);
  // Without a crop factor, only the plain focal length is reported, and no LensID is made here. It
  // shows as 0.0 mm when FocalLength exists but holds no number.
  if (!s) {
    if (present(in, "FocalLength"))
      out.push_back(mk_text("FocalLength35efl", "Focal Length (35mm equiv)", fixed(f.value_or(0), 1) + " mm"));
    return;
  }
  out.push_back(mk_text("ScaleFactor35efl", "Scale Factor To 35 mm Equivalent", fixed(*s, 1)));
  out.push_back(mk_text("FocalLength35efl", "Focal Length (35mm equivalent)",
                        fixed(*f, 1) + " mm (35 mm equivalent: " + fixed(*f * *s, 1) + " mm)"));
  // The circle of confusion is the sensor diagonal over 1440: at a factor of 1.5 this gives
  // 43.2666 / 2160 = 0.020 mm.
  const double c = kFrameDiagonalExact / (*s * 1440);
  out.push_back(mk_composite_raw("CircleOfConfusion", "Circle of Confusion", Value::f64(c), fixed(c, 3) + " mm"));
  // Gives the angle across a 36 mm wide frame: f = 50 and a factor of 1 give 2 × atan(0.36) = 39.6
  // deg.
  const double fov = 2 * std::atan(36 / (2 * *f * *s)) * 180 / kPi;
  out.push_back(mk_text("FOV", "Field of View", fixed(fov, 1) + " deg"));
  auto min = find_tag_f64(in, "MinFocalLength");
  auto max = find_tag_f64(in, "MaxFocalLength");
  if (min && max && *min > 0 && *max > 0 && *max > *min) {
    out.push_back(mk_text("Lens", "Lens", fixed(*min, 1) + " - " + fixed(*max, 1) + " mm"));
    // The 35 mm equivalent range is added only when Make contains "Canon".
    if (contains(print_or_empty(in, "Make"), "Canon"))
      out.push_back(mk_text("Lens35efl", "Lens (35mm equivalent)",
                            fixed(*min, 1) + " - " + fixed(*max, 1) + " mm (35 mm equivalent: " +
                                fixed(*min * *s, 1) + " - " + fixed(*max * *s, 1) + " mm)"));
  }
  if (auto t = lens_id(in)) out.push_back(std::move(*t));
}

}  // namespace metaweft::composite
