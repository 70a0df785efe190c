/*
 * Writes the photo and match records as JSON objects with camel-case keys. An analysis result
 * becomes a "photos" array and a "matches" array, each element written in list order. A photo
 * without a metadata summary writes "metadata" as null. The confidence goes through
 * number_or_null, and the level is written as its name.
 */
#include "models/match_result.hpp"

#include <array>

namespace Snapmender_lib::models {

namespace photo {
json_io::Json to_json(const PhotoInfo& p) {
  return json_io::Json{
      {"path", p.path},
      {"filename", p.filename},
      {"extension", p.extension},
      {"sizeBytes", p.size_bytes},
      {"hasCameraMetadata", p.has_camera_metadata},
      {"metadata", p.metadata ? metadata::to_json(*p.metadata) : json_io::Json(nullptr)}};
}
}  // namespace photo

namespace match_result {

std::string_view to_string(ConfidenceLevel c) {
  // Indexed by the enum's underlying value, so the order must stay High, Medium, Low to match
  // ConfidenceLevel.
  static constexpr std::array<std::string_view, 3> names = {"high", "medium", "low"};
  return names[static_cast<std::size_t>(c)];
}

Json to_json(const MatchPair& m) {
  return Json{{"originalPath", m.original_path},
              {"editedPath", m.edited_path},
              {"confidence", json_io::number_or_null(m.confidence)},
              {"matchReason", m.match_reason},
              {"confidenceLevel", to_string(m.confidence_level)}};
}

Json to_json(const std::vector<MatchPair>& list) {
  Json a = Json::array();
  for (const auto& m : list) a.push_back(to_json(m));
  return a;
}

Json to_json(const AnalysisResult& r) {
  Json photos = Json::array();
  for (const auto& p : r.photos) photos.push_back(photo::to_json(p));
  return Json{{"photos", std::move(photos)}, {"matches", to_json(r.matches)}};
}

}  // namespace match_result
}  // namespace Snapmender_lib::models
