// The core's own steps of a read: detection, the calendar, text statistics, the whole road.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "base/local_date.hpp"
#include "engine/text_stats.hpp"
#include "metaweft/metaweft.hpp"

namespace {

// Reads a corpus file whole; if it cannot be opened, the iterator range is empty and the benchmark
// runs on zero bytes.
std::vector<std::uint8_t> corpus_file(const char* rel) {
  std::ifstream f(std::filesystem::path(MW_CORPUS_DIR) / rel, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

static void BM_DetectJpeg(benchmark::State& state) {
  const auto data = corpus_file("camera-samples/jpg/Canon_40D.jpg");
  for (auto _ : state) benchmark::DoNotOptimize(metaweft::Metaweft::detect_file_type(data, "a.jpg"));
}
BENCHMARK(BM_DetectJpeg);

static void BM_DetectUnknownByExtension(benchmark::State& state) {
  // 4096 copies of one byte carry no format signature, so this measures detection when the content
  // matches nothing and only the name is left.
  const std::vector<std::uint8_t> data(4096, 'x');
  for (auto _ : state) benchmark::DoNotOptimize(metaweft::Metaweft::detect_file_type(data, "a.lif"));
}
BENCHMARK(BM_DetectUnknownByExtension);

// The calendar costs the same for any year.
static void BM_UtcDate(benchmark::State& state) {
  // Arg 0 uses a present-day timestamp and Arg 1 the largest int64 second, so the two runs show
  // whether cost grows with the year.
  const std::int64_t s = state.range(0) ? std::numeric_limits<std::int64_t>::max() : 1700000000;
  for (auto _ : state) benchmark::DoNotOptimize(metaweft::local_date::format_with_offset(s, 3600));
}
BENCHMARK(BM_UtcDate)->Arg(0)->Arg(1);

static void BM_TextStats1MiB(benchmark::State& state) {
  std::string text;
  while (text.size() < (1u << 20)) text += "The quick brown fox jumps over the lazy dog.\n";
  const std::vector<std::uint8_t> data(text.begin(), text.end());
  for (auto _ : state) benchmark::DoNotOptimize(metaweft::text_stats::compute_text_tags(data, false));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
}
BENCHMARK(BM_TextStats1MiB);

static void BM_ReadTextFile(benchmark::State& state) {
  const std::string path = std::string(MW_CORPUS_DIR) + "/camera-samples/jpg/invalid/README.txt";
  const auto data = corpus_file("camera-samples/jpg/invalid/README.txt");
  // The handle is built once outside the loop, so only the read itself is timed.
  const metaweft::Metaweft handle;
  for (auto _ : state) benchmark::DoNotOptimize(handle.extract_info_from_bytes(data, path));
}
BENCHMARK(BM_ReadTextFile);
