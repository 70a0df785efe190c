// analyze_photos over 1,000 camera JPEGs (the corpus's camera JPEGs, each path used again until
// there are 1,000), as the page's caller would send them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "command_handler.hpp"
#include "commands/matching.hpp"
#include "json_io.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> thousand_camera_jpegs() {
  std::vector<std::string> found;
  const fs::path root = fs::path(MW_CORPUS_DIR) / "camera-samples/jpg";
  if (!fs::is_directory(root)) return found;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const auto ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".jpg" || ext == ".JPG")) found.push_back(e.path().string());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  for (std::size_t i = 0; !found.empty() && paths.size() < 1000; ++i) paths.push_back(found[i % found.size()]);
  return paths;
}

void BM_AnalyzeThousandCameraJpegs(benchmark::State& state) {
  const auto paths = thousand_camera_jpegs();
  if (paths.empty()) {
    state.SkipWithError("corpus folder missing");
    return;
  }
  const Snapmender_lib::json_io::Json args{{"paths", paths}};
  for (auto _ : state) {
    auto reply = Snapmender_lib::run_command("analyze_photos", args);
    if (!reply || !reply->ok) state.SkipWithError("analyze_photos failed");
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(paths.size()));
  // The reader threads analyze_photos starts: one for each CPU the process may use (taskset).
  state.counters["workers"] = static_cast<double>(Snapmender_lib::commands::matching::reader_count(paths.size()));
}
BENCHMARK(BM_AnalyzeThousandCameraJpegs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
