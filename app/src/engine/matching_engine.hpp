#pragma once
// Pairing of camera originals with edited copies by file name and modification time.

#include <string>
#include <string_view>
#include <vector>

#include "models/match_result.hpp"
#include "models/photo.hpp"

namespace Snapmender_lib::engine::matching_engine {

using models::match_result::MatchPair;
using models::photo::PhotoInfo;

// The name without its last extension; a name without a dot, or with a leading dot only, whole.
std::string extract_stem(std::string_view file_name);
// The stem without the first known edit suffix it ends with (letter case ignored), at most one.
std::string strip_known_suffixes(std::string_view stem);
// 1 - edit distance / longer length, over code points; 1 for two empty texts.
double normalized_levenshtein(std::string_view a, std::string_view b);
double score_filename(std::string_view original_name, std::string_view edited_name);
// exp(-0.5 * hours apart) of the two files' modification times; 0 when either is unknown.
double score_temporal(const std::string& original_path, const std::string& edited_path);
models::match_result::ConfidenceLevel level_of(double confidence);

// Greedy in the order of the edited copies, then sorted by confidence (stable).
std::vector<MatchPair> find_matches(const std::vector<PhotoInfo>& photos);

}  // namespace Snapmender_lib::engine::matching_engine
