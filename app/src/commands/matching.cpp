#include "commands/matching.hpp"

#include "engine/matching_engine.hpp"
#include "engine/metadata_engine.hpp"
#include "logging.hpp"

namespace Snapmender_lib::commands::matching {

namespace me = engine::metadata_engine;
using models::photo::PhotoInfo;

namespace {

// An unreadable photo counts as one without metadata: every record null, no fields.
std::vector<PhotoInfo> read_photos(const std::vector<std::string>& paths, bool log) {
  std::vector<PhotoInfo> photos;
  for (const auto& path : paths) {
    if (log) logging::debug(kTarget, "Reading metadata for: {}", path);
    auto m = me::read_metadata(path);
    models::metadata::PhotoMetadata summary;
    if (m) {
      summary = std::move(m.value());
      if (log) logging::debug(kTarget, "  -> has_camera_metadata: {}", models::photo::has_camera_metadata(summary));
    } else if (log) {
      logging::warn(kTarget, "  -> metadata read failed: {}", m.error().display());
    }
    photos.push_back(PhotoInfo::from_path(path, std::move(summary)));
  }
  return photos;
}

}  // namespace

Reply cmd_find_matches(const Payload& payload) {
  Args args("find_matches", payload);
  auto paths = args.text_list("paths");
  auto photos = read_photos(paths, false);
  return Reply::resolve(models::match_result::to_json(engine::matching_engine::find_matches(photos)));
}

Reply cmd_analyze_photos(const Payload& payload) {
  Args args("analyze_photos", payload);
  auto paths = args.text_list("paths");
  logging::info(kTarget, "analyze_photos called with {} files", paths.size());
  models::match_result::AnalysisResult result;
  result.photos = read_photos(paths, true);
  result.matches = engine::matching_engine::find_matches(result.photos);
  logging::info(kTarget, "Found {} matches for {} photos", result.matches.size(), result.photos.size());
  return Reply::resolve(models::match_result::to_json(result));
}

}  // namespace Snapmender_lib::commands::matching
