// Exposure, image-size and sub-second date composites.

#include <cmath>

#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/text_number.hpp"
#include "composite/common.hpp"

namespace metaweft::composite {

using formats::misc::parse_u64_decimal;
using text_number::contains;
using text_number::fixed;
using text_number::parse_f64;

namespace {

// FNumber, else 2^(ApertureValue / 2); a FNumber of 0 or below ends the search.
std::optional<double> f_number(const TagView& list) {
  if (auto n = find_tag_f64(list, "FNumber")) {
    if (*n > 0) return n;
    return std::nullopt;
  }
  // ApertureValue 6 gives 2^3 = 8.
  if (auto a = find_tag_f64(list, "ApertureValue")) return std::exp2(*a / 2);
  return std::nullopt;
}

// The raw integer code is preferred; otherwise the print value is parsed as an unsigned decimal.
// `trimmed` chooses whether surrounding white space is stripped first.
std::optional<std::uint64_t> dimension(const Tag* t, bool trimmed) {
  if (!t) return std::nullopt;
  if (auto c = int_code(t->raw_value)) return *c;
  return parse_u64_decimal(trimmed ? encoding::trim_whitespace(t->print_value) : std::string_view(t->print_value));
}

// Size is the high border minus the low one, clamped to 0 when not larger: right 6024 and left 84
// give "5940". Both borders need integer raw values.
std::optional<Tag> border_size(const TagView& in, const char* high, const char* low,
                               const char* name, const char* description) {
  const Tag* h = in.find(high);
  const Tag* l = in.find(low);
  if (!h || !l) return std::nullopt;
  auto hv = int_code(h->raw_value);
  auto lv = int_code(l->raw_value);
  if (!hv || !lv) return std::nullopt;
  const std::uint32_t size = *hv > *lv ? *hv - *lv : 0;
  return mk_text(name, description, std::to_string(size));
}

std::optional<double> time_from_shutter_text(std::string_view text) {
  while (text.size() >= 2 && text.substr(text.size() - 2) == " s") text.remove_suffix(2);
  text = encoding::trim_whitespace(text);
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return parse_f64(text);
  std::string_view rest = text.substr(slash + 1);
  auto num = parse_f64(text.substr(0, slash));
  // The denominator stops at any second slash.
  auto den = parse_f64(rest.substr(0, rest.find('/')));
  if (!num || !den) return std::nullopt;
  return *num / *den;
}

// Where the time zone a date text ends with (+hh:mm, -hh:mm or Z) begins; the text's size
// when it has none.
std::size_t zone_start(std::string_view d) {
  // Only a sign at index 11 or later can start a zone, so the hyphens of a ten-character date part
  // never match. For "YYYY-MM-DD hh:mm:ss+02:00" the zone starts at 19. A trailing sign, or one
  // followed by anything other than digits and colons, means no zone.
  if (d.size() > 10 && d.back() == 'Z') return d.size() - 1;
  const std::size_t sign = d.find_last_of("+-");
  if (sign == std::string_view::npos || sign < 11 || sign + 1 == d.size()) return d.size();
  for (char c : d.substr(sign + 1))
    if ((c < '0' || c > '9') && c != ':') return d.size();
  return sign;
}

std::optional<Tag> make_subsec_date(const TagView& in, std::string_view date_name,
                                    std::string_view subsec_name, std::string_view offset_name,
                                    std::string_view composite_name) {
  // Returns a tag only when it added sub-seconds or an offset, or both. Example: a date ending
  // "hh:mm:05", sub-seconds "123" and offset "+02:00" give "hh:mm:05.123+02:00".
  const Tag* date = in.find(date_name);
  if (!date || date->print_value.empty()) return std::nullopt;
  std::string text = date->print_value;
  bool changed = false;
  const Tag* sub = in.find(subsec_name);
  // A date already holding a '.' keeps its own fraction.
  if (sub && !sub->print_value.empty() && !contains(text, ".")) {
    // The sub-seconds belong to the time, before any zone the date carries.
    text.insert(zone_start(text), "." + std::string(encoding::trim_whitespace(sub->print_value)));
    changed = true;
  }
  const Tag* off = in.find(offset_name);
  if (off && !off->print_value.empty()) {
    const std::string& d = date->print_value;
    std::size_t pos = 0;
    // The first ten code points are skipped, so the hyphens of the date part are not taken for a
    // negative zone. Any '+' counts. The check reads the original date, not `text`.
    for (int k = 0; k < 10 && pos < d.size(); ++k) encoding::next_code_point(d, pos);
    const bool zoned = contains(d, "+") || d.find('-', pos) != std::string::npos;
    if (!zoned) {
      text += encoding::trim_whitespace(off->print_value);
      changed = true;
    }
  }
  if (!changed) return std::nullopt;
  return mk_text(std::string(composite_name), std::string(composite_name), text);
}

}  // namespace

// These look-ups see only the input view, so ShutterSpeed pushed just before is not visible to the
// present() check. An ExposureTime tag still suppresses the derived value.
void compute_exposure(const TagView& in, std::vector<Tag>& out) {
  if (const Tag* t = in.find("ExposureTime"))
    out.push_back(mk_text("ShutterSpeed", "Shutter Speed", t->print_value));
  if (auto n = f_number(in)) out.push_back(mk_text("Aperture", "Aperture", fixed(*n, 1)));
  if (!present(in, "ShutterSpeed") && !present(in, "ExposureTime")) {
    if (auto v = find_tag_f64(in, "ShutterSpeedValue")) {
      // t = 2^−v: v = 8 gives 1/256 s, printed as "1/256 s", and v = −1 gives "2 s".
      const double t = std::exp2(-*v);
      std::string text;
      if (t >= 1) text = fixed(t, 0) + " s";
      else if (t > 0) text = "1/" + fixed(1 / t, 0) + " s";
      else text = "0";
      out.push_back(mk_text("ShutterSpeed", "Shutter Speed", text));
    }
  }
  if (auto t = border_size(in, "SensorRightBorder", "SensorLeftBorder", "ImageWidth", "Image Width"))
    out.push_back(std::move(*t));
  if (auto t = border_size(in, "SensorBottomBorder", "SensorTopBorder", "ImageHeight", "Image Height"))
    out.push_back(std::move(*t));
}

namespace {

// The first width or height tag that is not the thumbnail's (IFD1): where the main image has
// none in its EXIF data, the one the frame header gave comes next.
const Tag* main_image_dimension(const TagView& list, std::string_view name) {
  const std::string want = lower_name(name);
  return list.find_if([&](const Tag& t) { return t.group.family1 != "IFD1" && lower_name(t.name) == want; });
}

}  // namespace

void compute_image_size(const TagView& combined, std::vector<Tag>& out) {
  auto w = dimension(main_image_dimension(combined, "ImageWidth"), true);
  auto h = dimension(main_image_dimension(combined, "ImageHeight"), true);
  if (!w || !h) return;
  out.push_back(mk_text("ImageSize", "Image Size", std::to_string(*w) + "x" + std::to_string(*h)));
  out.back().describes_file = true;  // the stored pixels' count, not the photo's
}

// Reuses ImageSize's print value when present; otherwise builds one from the dimensions. The first
// two digit runs are multiplied: "6000x4000" gives "24.0". Results below 1 get three decimals
// (640x480 gives "0.307"), and results below 0.001 get six.
void compute_megapixels(const TagView& combined, std::vector<Tag>& out) {
  std::string size;
  if (const Tag* s = combined.find("ImageSize")) {
    size = s->print_value;
  } else {
    auto w = dimension(main_image_dimension(combined, "ImageWidth"), false);
    auto h = dimension(main_image_dimension(combined, "ImageHeight"), false);
    if (!w || !h) return;
    size = std::to_string(*w) + "x" + std::to_string(*h);
  }
  std::vector<double> numbers;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= size.size() && numbers.size() < 2; ++i) {
    if (i == size.size() || size[i] < '0' || size[i] > '9') {
      if (auto x = parse_f64(std::string_view(size).substr(start, i - start))) numbers.push_back(*x);
      start = i + 1;
    }
  }
  if (numbers.size() < 2) return;
  const double m = numbers[0] * numbers[1] / 1000000.0;
  const int decimals = m >= 1 ? 1 : (m >= 0.001 ? 3 : 6);
  out.push_back(mk_text("Megapixels", "Megapixels", fixed(m, decimals)));
  out.back().describes_file = true;
}

void compute_light_value(const TagView& combined, std::vector<Tag>& out) {
  auto n = f_number(combined);
  if (!n) return;
  std::optional<double> t = find_tag_f64(combined, "ExposureTime");
  // Exposure time comes from ExposureTime, then 2^−ShutterSpeedValue, then the text of any
  // ShutterSpeed composite already in the combined view.
  if (!t) {
    if (auto v = find_tag_f64(combined, "ShutterSpeedValue")) t = std::exp2(-*v);
  }
  if (!t) {
    if (const Tag* s = combined.find("ShutterSpeed")) t = time_from_shutter_text(s->print_value);
  }
  if (!t) return;
  auto iso = find_tag_f64(combined, "ISO");
  if (!iso) return;
  if (!(*n > 0 && *t > 0 && *iso > 0)) return;
  // LV = 2·log2 N − log2 t − log2(ISO/100). Example: N 8, t 1/125, ISO 100 gives 6 + 6.97 − 0 ≈
  // 12.97, printed as "13.0".
  const double lv = 2 * std::log2(*n) - std::log2(*t) - std::log2(*iso / 100);
  out.push_back(mk_text("LightValue", "Light Value", fixed(lv, 1)));
}

void compute_subsec_dates(const TagView& in, std::vector<Tag>& out) {
  // Each row lists the date tag, its sub-second tag, its offset tag and the composite's name. The
  // rows are handled independently.
  static constexpr std::string_view kRows[3][4] = {
      {"DateTimeOriginal", "SubSecTimeOriginal", "OffsetTimeOriginal", "SubSecDateTimeOriginal"},
      {"CreateDate", "SubSecTimeDigitized", "OffsetTimeDigitized", "SubSecCreateDate"},
      {"ModifyDate", "SubSecTime", "OffsetTime", "SubSecModifyDate"},
  };
  for (const auto& row : kRows)
    if (auto t = make_subsec_date(in, row[0], row[1], row[2], row[3])) out.push_back(std::move(*t));
}

}  // namespace metaweft::composite
