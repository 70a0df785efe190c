#include "commands/matching.hpp"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "engine/matching_engine.hpp"
#include "metaweft/allowed_cpus.hpp"
#include "metaweft/file_io.hpp"
#include "engine/metadata_engine.hpp"
#include "logging.hpp"

namespace Snapmender_lib::commands::matching {

namespace me = engine::metadata_engine;
using models::photo::PhotoInfo;

std::size_t reader_count(std::size_t photos) {
  return std::max<std::size_t>(1, std::min(photos, metaweft::allowed_cpus()));
}

namespace {

// The summaries are read by threads of their own (the command's thread is one of the command
// pool's and waits here); results and log lines keep the order of the paths. An unreadable photo
// counts as one without metadata: every record null, no fields.
std::vector<PhotoInfo> read_photos(const std::vector<std::string>& paths, bool log) {
  std::vector<std::optional<me::Outcome<models::metadata::PhotoMetadata>>> read(paths.size());
  std::atomic<std::size_t> next{0};
  // The helpers reach no more files than the call that started them.
  auto gate = metaweft::current_open_gate();
  auto work = [&] {
    metaweft::ScopedOpenGate same(gate);
    for (std::size_t i; (i = next.fetch_add(1)) < paths.size();) read[i].emplace(me::read_metadata(paths[i]));
  };
  const std::size_t workers = reader_count(paths.size());
  {
    std::vector<std::jthread> pool;
    for (std::size_t t = 1; t < workers; ++t) pool.emplace_back(work);
    work();
  }
  std::vector<PhotoInfo> photos;
  photos.reserve(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    auto& m = *read[i];
    if (log) logging::debug(kTarget, "Reading metadata for: {}", paths[i]);
    models::metadata::PhotoMetadata summary;
    if (m) {
      summary = std::move(m.value());
      if (log) logging::debug(kTarget, "  -> has_camera_metadata: {}", models::photo::has_camera_metadata(summary));
    } else if (log) {
      logging::warn(kTarget, "  -> metadata read failed: {}", m.error().display());
    }
    photos.push_back(PhotoInfo::from_path(paths[i], std::move(summary)));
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
