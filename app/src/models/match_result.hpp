#pragma once
// Pairings of originals with edited copies, and the analysis of a set of photos.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json_io.hpp"
#include "models/photo.hpp"

namespace Snapmender_lib::models::match_result {

using json_io::Json;

enum class ConfidenceLevel : std::uint8_t { High, Medium, Low };

struct MatchPair {
  std::string original_path;
  std::string edited_path;
  double confidence = 0;
  std::string match_reason;
  ConfidenceLevel confidence_level = ConfidenceLevel::Low;
};

struct AnalysisResult {
  std::vector<photo::PhotoInfo> photos;
  std::vector<MatchPair> matches;
};

std::string_view to_string(ConfidenceLevel c);
Json to_json(const MatchPair& m);
Json to_json(const std::vector<MatchPair>& list);
Json to_json(const AnalysisResult& r);

}  // namespace Snapmender_lib::models::match_result
