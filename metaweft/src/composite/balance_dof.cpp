// White balance, depth of field and hyperfocal distance composites.

#include <cmath>
#include <cstdint>

#include "base/encoding.hpp"
#include "base/text_number.hpp"
#include "composite/common.hpp"

namespace metaweft::composite {

using text_number::contains;
using text_number::fixed;
using text_number::leading_number;
using text_number::parse_f64;

namespace {

// Collects the numbers of a levels value. A text is split at white space and its non-numeric words
// are skipped; a list keeps the elements single_number can read. Any other kind gives an empty
// vector, which level_balances treats as unusable.
std::vector<double> level_list(const Value& v) {
  std::vector<double> out;
  if (const auto* s = v.get_if<Value::String>()) {
    for (auto w : encoding::split_whitespace(*s))
      if (auto x = parse_f64(w)) out.push_back(*x);
  } else if (const auto* list = v.get_if<Value::List>()) {
    for (const Value& e : *list)
      if (auto x = single_number(e)) out.push_back(*x);
  }
  return out;
}

// Rounded to 6 decimals through a 64-bit integer, shortest form.
std::string round6(double x) {
  // The 0.5 makes truncation round halves up for positive values, so 0.6666667 scales to 666667.2
  // and truncates to 666667. NaN and out-of-range values are mapped to fixed integers first,
  // because casting them to int64 is undefined behaviour.
  const double scaled = x * 1000000 + 0.5;
  std::int64_t i = 0;
  if (std::isnan(scaled)) i = 0;
  else if (scaled >= 9223372036854775807.0) i = INT64_MAX;
  else if (scaled <= -9223372036854775808.0) i = INT64_MIN;
  else i = static_cast<std::int64_t>(scaled);
  // Scaling back by 0.000001 and printing with 15 significant digits gives 666667 as "0.666667".
  return value::format_g_prec(15, static_cast<double>(i) * 0.000001);
}

// Red and blue balance texts, each a channel level divided by green. The first of the three
// four-value names found wins, and WB_GRGBLevels is consulted only when none of them exists.
// Whenever the chosen source yields nothing, the separate WBRed/Green/BlueLevel tags are tried
// last.
std::optional<std::pair<std::string, std::string>> level_balances(const TagView& list) {
  const Tag* four = nullptr;
  for (const char* name : {"WB_RGGBLevels", "WB_RGBGLevels", "WB_RBLevels"})
    if ((four = list.find(name))) break;
  if (four) {
    const auto v = level_list(four->raw_value);
    if (v.size() >= 4) {
      // In RGBG order blue is at index 2 and the second green at index 3. For the other names both
      // ratios divide by v[1] and blue is v[3]. Example: RGGB "2048 1024 1024 1536" gives
      // "2.000000" and "1.500000".
      const bool rgbg = contains(four->name, "RGBG");
      const double g1 = v[1];
      const double g2 = rgbg ? v[3] : v[1];
      const double b = rgbg ? v[2] : v[3];
      // A zero or negative green does not return; it falls through to the separate level tags.
      if (g1 > 0 && g2 > 0) return std::make_pair(fixed(v[0] / g1, 6), fixed(b / g2, 6));
    } else if (v.size() == 2) {
      // Two values are scaled by 256, so "512 384" gives "2.000000" and "1.500000". One or three
      // values fall through.
      return std::make_pair(fixed(v[0] / 256, 6), fixed(v[1] / 256, 6));
    }
  } else if (const Tag* grgb = list.find("WB_GRGBLevels")) {
    const auto v = level_list(grgb->raw_value);
    if (v.size() >= 4) {
      // The greens at indexes 0 and 2 are averaged, with red at 1 and blue at 3. For example,
      // "1000 2000 1000 1500" gives g = 1000, so round6 prints "2" and "1.5".
      const double g = (v[0] + v[2]) * 0.5;
      if (g > 0) return std::make_pair(round6(v[1] / g), round6(v[3] / g));
    }
  }
  const Tag* r = list.find("WBRedLevel");
  const Tag* g = list.find("WBGreenLevel");
  const Tag* b = list.find("WBBlueLevel");
  if (!r || !g || !b) return std::nullopt;
  auto rv = single_number(r->raw_value), gv = single_number(g->raw_value), bv = single_number(b->raw_value);
  // Writing !(*gv > 0) rather than <= 0 also rejects a NaN green.
  if (!rv || !gv || !bv || !(*gv > 0)) return std::nullopt;
  return std::make_pair(round6(*rv / *gv), round6(*bv / *gv));
}

// find_tag_f64, else the first word of the print value.
std::optional<double> f64_or_leading(const TagView& list, const char* name) {
  if (auto x = find_tag_f64(list, name)) return x;
  if (const Tag* t = list.find(name)) return leading_number(t->print_value);
  return std::nullopt;
}

std::optional<double> positive(std::optional<double> x) {
  if (x && *x > 0) return x;
  return std::nullopt;
}

// Tries the sources in order, with the first hit winning. FocusDistance is taken even when zero or
// negative, while the other single distances must be positive. Upper and lower limits are
// averaged, so 2 and 4 give 3.
std::optional<double> focus_distance(const TagView& list) {
  if (auto d = f64_or_leading(list, "FocusDistance")) return d;
  if (auto d = positive(find_tag_f64(list, "SubjectDistance"))) return d;
  for (const char* name : {"ObjectDistance", "ApproximateFocusDistance"}) {
    if (auto d = positive(find_tag_f64(list, name))) return d;
    if (const Tag* t = list.find(name))
      if (auto d = positive(leading_number(t->print_value))) return d;
  }
  auto upper = f64_or_leading(list, "FocusDistanceUpper");
  auto lower = f64_or_leading(list, "FocusDistanceLower");
  if (upper && lower) return (*upper + *lower) * 0.5;
  return std::nullopt;
}

}  // namespace

void compute_balances(const TagView& combined, std::vector<Tag>& out) {
  auto pair = level_balances(combined);
  if (!pair) return;
  out.push_back(mk_text("RedBalance", "Red Balance", pair->first));
  out.push_back(mk_text("BlueBalance", "Blue Balance", pair->second));
}

// Near and far limits come from t = N·c·(1000·d − f)/f², with d in metres and f and c in
// millimetres. Example: f 50, N 8, c 0.03, d 5 gives t = 0.4752, near 3.39 and far 9.53, printed
// as "6.14 m (3.39 - 9.53 m)".
void compute_dof(const TagView& list, std::vector<Tag>& out) {
  auto f = find_tag_f64(list, "FocalLength");
  auto n = find_tag_f64(list, "FNumber");
  if (!f || !n) return;
  auto c = f64_or_leading(list, "CircleOfConfusion");
  if (!c || !(*f > 0 && *c > 0)) return;
  auto d = focus_distance(list);
  if (!d) return;
  // A zero distance stands for a very distant subject, which pushes t high so that far becomes
  // negative and the result reads as infinite.
  if (*d == 0) d = 1e10;
  const double t = *n * *c * (*d * 1000 - *f) / (*f * *f);
  const double near = *d / (1 + t);
  double far = *d / (1 - t);
  // When t exceeds 1, the far limit lies past infinity; clamping it to 0 selects the "inf" text.
  if (far < 0) far = 0;
  std::string text;
  if (far == 0) {
    text = "inf (" + fixed(near, 2) + " m - inf)";
  } else {
    const double dof = far - near;
    // Depths under 2 cm get three decimals, so they do not print as 0.00 or 0.01.
    const int k = dof > 0 && dof < 0.02 ? 3 : 2;
    text = fixed(dof, k) + " m (" + fixed(near, k) + " - " + fixed(far, k) + " m)";
  }
  out.push_back(mk_text("DOF", "Depth of Field", text));
}

// H = f²/(N·c·1000) in metres: f 50, N 8, c 0.03 gives 2500/240 ≈ 10.42, printed as "10.42 m". An
// unreadable print value becomes 0, which the next check rejects.
void compute_hyperfocal(const TagView& list, std::vector<Tag>& out) {
  auto f = find_tag_f64(list, "FocalLength");
  auto n = find_tag_f64(list, "FNumber");
  if (!f || !n || !(*f > 0) || !(*n > 0)) return;
  auto c = find_tag_f64(list, "CircleOfConfusion");
  if (!c) {
    if (const Tag* t = list.find("CircleOfConfusion")) c = leading_number(t->print_value).value_or(0);
  }
  if (!c || !(*c > 0)) return;
  const double h = *f * *f / (*n * *c * 1000);
  out.push_back(mk_text("HyperfocalDistance", "Hyperfocal Distance", fixed(h, 2) + " m"));
}

}  // namespace metaweft::composite
