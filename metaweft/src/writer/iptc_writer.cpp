#include "writer/iptc_writer.hpp"

#include "encoding.hpp"

namespace metaweft::writer::iptc_writer {

std::optional<std::pair<std::uint8_t, std::uint8_t>> tag_name_to_iptc(std::string_view name) {
  struct Row { std::string_view name; std::uint8_t dataset; };
  static constexpr Row kRows[] = {
      {"title", 5}, {"objectname", 5}, {"urgency", 10}, {"category", 15},
      {"supplementalcategories", 20}, {"keywords", 25}, {"specialinstructions", 40},
      {"datecreated", 55}, {"timecreated", 60}, {"author", 80}, {"byline", 80}, {"by-line", 80},
      {"bylinetitle", 85}, {"by-linetitle", 85}, {"authorsposition", 85}, {"city", 90},
      {"sublocation", 92}, {"sub-location", 92}, {"state", 95}, {"provincestate", 95},
      {"province-state", 95}, {"countrycode", 100}, {"country-primarylocationcode", 100},
      {"country", 101}, {"country-primarylocationname", 101}, {"headline", 105},
      {"credit", 110}, {"source", 115}, {"copyright", 116}, {"copyrightnotice", 116},
      {"contact", 118}, {"caption", 120}, {"description", 120}, {"caption-abstract", 120},
      {"writer-editor", 122}, {"captionwriter", 122},
  };
  const std::string l = encoding::to_lower(name);
  for (const auto& r : kRows)
    if (r.name == l) return std::pair<std::uint8_t, std::uint8_t>{2, r.dataset};
  return std::nullopt;
}

}  // namespace metaweft::writer::iptc_writer
