/*
 * Pairs camera originals with edited copies. find_matches splits the photos by whether they carry
 * camera metadata. For each edited copy, in input order, it scores every original not yet taken as
 * 0.7 times a file-name score plus 0.3 times a modification-time score. The file-name score
 * compares stems after stripping at most one known edit suffix and falls back to normalized edit
 * distance; the time score decays with the hours between the two files. Each original is used at
 * most once, copies scoring below 0.3 stay unmatched, and the pairs are then stably sorted by
 * descending confidence.
 */
#include "engine/matching_engine.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sys/stat.h>

#include "json_io.hpp"
#include "metaweft/file_io.hpp"
#include "path_rules.hpp"
#include "text_case.hpp"

namespace Snapmender_lib::engine::matching_engine {

using models::match_result::ConfidenceLevel;

namespace {

// Entries must be lower case because they are tested against the lower-cased stem. Only the first
// entry in this order that the stem ends with is removed.
constexpr std::array<std::string_view, 15> kEditSuffixes = {
    "_edited", "_enhanced", "_ai",     "-output",  "_upscaled", "_copy", "_retouched", "_processed",
    "-enhanced", "-edited", " (1)",    " (2)",     " copy",     "-1",    "-2"};

// Folds only ASCII A–Z, so the bytes of multi-byte UTF-8 sequences must match exactly. Texts of
// different byte lengths never match.
bool equal_ascii_ci(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// The byte length of `s` without its last `n` code points.
std::size_t drop_code_points(std::string_view s, std::size_t n) {
  std::size_t end = s.size();
  // Suffix lengths are ASCII byte counts, which equal their code-point counts. Dropping code
  // points from the original stem keeps the cut on a code-point boundary. Example: "Bild (1)"
  // without 4 code points ends at byte 4, leaving "Bild".
  while (n > 0 && end > 0) {
    --end;
    // Step back over continuation bytes to the start of the code point.
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    --n;
  }
  return end;
}

// Seconds and nanoseconds are kept apart so that temporal_score can take their difference exactly.
struct MTime {
  long long sec;
  long nsec;
};

// Empty when metaweft::stat_admitted declines the path; the time score then becomes 0.
std::optional<MTime> mtime_of(const std::string& path) {
  struct stat st {};
  if (!metaweft::stat_admitted(path, st)) return std::nullopt;
  return MTime{static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec};
}

double temporal_score(const std::optional<MTime>& a, const std::optional<MTime>& b) {
  if (!a || !b) return 0.0;
  // Whole seconds of the exact difference; 128 bits so hostile timestamps cannot overflow.
  __int128 ns = (static_cast<__int128>(a->sec) - b->sec) * 1'000'000'000 + (a->nsec - b->nsec);
  if (ns < 0) ns = -ns;
  // Integer division truncates to whole seconds before the conversion to double. Example: 2 hours
  // apart is 7200 s, and exp(-0.5 * 7200 / 3600) ≈ 0.368. Identical times give 1.
  const double seconds = static_cast<double>(ns / 1'000'000'000);
  return std::exp(-0.5 * seconds / 3600.0);
}

// The filename score picks the text first; time is cited only when the name scored 0.4 or less.
// Example: f = 0.3 and t = 0.9 give "Close modification time".
const char* reason_of(double f, double t) {
  if (f > 0.7) return "Filename pattern match";
  if (f > 0.4) return "Similar filename";
  if (t > 0.7) return "Close modification time";
  return "Low confidence match";
}

}  // namespace

// Empty names give an empty stem. The stem is passed through sanitize_utf8 before the code-point
// comparisons that follow.
std::string extract_stem(std::string_view file_name) {
  if (file_name.empty()) return {};
  return json_io::sanitize_utf8(path_rules::stem(file_name));
}

std::string strip_known_suffixes(std::string_view stem) {
  const std::string lower = text_case::to_lower(stem);
  for (auto suffix : kEditSuffixes) {
    // The test runs on the lower-cased copy, but the result is cut from the original stem, so the
    // stem keeps its letter case.
    if (!std::string_view(lower).ends_with(suffix)) continue;
    return std::string(stem.substr(0, drop_code_points(stem, suffix.size())));
  }
  return std::string(stem);
}

double normalized_levenshtein(std::string_view a, std::string_view b) {
  const std::u32string x = text_case::code_points(a), y = text_case::code_points(b);
  if (x.empty() && y.empty()) return 1.0;
  // Keeps one row of the dynamic-programming table: row[j] is the distance between the first i
  // code points of x and the first j of y, and diag holds the previous row's row[j-1]. Example:
  // "img_1" vs "img_12" has distance 1 and longer length 6, giving 1 - 1/6 ≈ 0.833. An empty text
  // against a non-empty one gives 0.
  std::vector<std::size_t> row(y.size() + 1);
  for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= x.size(); ++i) {
    std::size_t diag = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= y.size(); ++j) {
      std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return 1.0 - static_cast<double>(row[y.size()]) / static_cast<double>(std::max(x.size(), y.size()));
}

// An exact match after suffix stripping scores 1. An exact match of the unstripped stems scores
// 0.95, e.g. "shot_copy.jpg" vs "shot_copy.png", where stripping removed "_copy" from only one
// side. Anything else falls back to edit distance on the lower-cased stems.
double score_filename(std::string_view original_name, std::string_view edited_name) {
  const std::string so = extract_stem(original_name);
  const std::string se = extract_stem(edited_name);
  const std::string ss = strip_known_suffixes(se);
  if (equal_ascii_ci(ss, so)) return 1.0;
  if (equal_ascii_ci(se, so)) return 0.95;
  return normalized_levenshtein(text_case::to_lower(so), text_case::to_lower(ss));
}

double score_temporal(const std::string& original_path, const std::string& edited_path) {
  return temporal_score(mtime_of(original_path), mtime_of(edited_path));
}

ConfidenceLevel level_of(double c) {
  if (c >= 0.8) return ConfidenceLevel::High;
  if (c >= 0.5) return ConfidenceLevel::Medium;
  return ConfidenceLevel::Low;
}

std::vector<MatchPair> find_matches(const std::vector<PhotoInfo>& photos) {
  std::vector<const PhotoInfo*> originals, edited;
  // A photo with camera metadata counts as an original; every other photo counts as an edited
  // copy.
  for (const auto& p : photos) (p.has_camera_metadata ? originals : edited).push_back(&p);
  std::vector<MatchPair> pairs;
  if (originals.empty() || edited.empty()) return pairs;

  // Each file's time is looked up once, not once for every pair it is part of.
  std::vector<std::optional<MTime>> original_times;
  for (const PhotoInfo* o : originals) original_times.push_back(mtime_of(o->path));
  // Marks originals already paired. An earlier edited copy can therefore claim an original that a
  // later copy would score higher with.
  std::vector<bool> taken(originals.size(), false);
  for (const PhotoInfo* e : edited) {
    const std::optional<MTime> edited_time = mtime_of(e->path);
    std::optional<std::size_t> best;
    double best_confidence = 0.0;
    const char* best_reason = "";
    for (std::size_t i = 0; i < originals.size(); ++i) {
      if (taken[i]) continue;
      const double f = score_filename(originals[i]->filename, e->filename);
      const double t = temporal_score(original_times[i], edited_time);
      // The weights sum to 1, so c stays within [0, 1]. Example: f = 1 and t = 0.368 give 0.81,
      // which is High.
      const double c = 0.7 * f + 0.3 * t;
      // Strict > keeps the first original on ties. Because best_confidence starts at 0, a copy
      // that scores 0 against every original leaves best empty.
      if (c > best_confidence) {
        best = i;
        best_confidence = c;
        best_reason = reason_of(f, t);
      }
    }
    // A copy below 0.3 stays unmatched, and its best original remains free for later copies.
    if (!best || best_confidence < 0.3) continue;
    taken[*best] = true;
    pairs.push_back(MatchPair{originals[*best]->path, e->path, best_confidence, best_reason,
                              level_of(best_confidence)});
  }
  // The stable sort keeps the greedy order among equal confidences.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const MatchPair& a, const MatchPair& b) { return a.confidence > b.confidence; });
  return pairs;
}

}  // namespace Snapmender_lib::engine::matching_engine
