// A 200 MB transport stream: a real 2-s libx264/AC-3 stream from ffmpeg followed by null
// packets. Without extract-embedded the read looks at a bounded number of packets.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/read_budget.hpp"
#include "formats/m2ts.hpp"

namespace {

// Builds the input once: the encoder writes a 2-second clip to a temporary file, its bytes are
// read back, and 188-byte null packets are appended until the size reaches 200,000,000 bytes. If
// the command fails, d stays empty and the stream is null packets only.
std::vector<std::uint8_t> big_stream() {
  // The process id in the name keeps concurrent runs from writing the same file.
  const std::filesystem::path p =
      std::filesystem::temp_directory_path() / ("mw_m2ts_bench_" + std::to_string(::getpid()) + ".ts");
  const std::string cmd =
      "ffmpeg -v error -y -f lavfi -i testsrc=size=1920x1080:rate=25:duration=2 -f lavfi -i sine=duration=2 "
      "-c:v libx264 -preset ultrafast -c:a ac3 '" + p.string() + "' >/dev/null 2>&1";
  std::vector<std::uint8_t> d;
  if (std::system(cmd.c_str()) == 0) {
    std::ifstream f(p, std::ios::binary);
    d.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  std::filesystem::remove(p);
  std::vector<std::uint8_t> null(188, 0xFF);
  // Each packet starts with sync byte 0x47 and carries PID 0x1FFF, the transport-stream null PID;
  // the rest is 0xFF stuffing.
  null[0] = 0x47, null[1] = 0x1F, null[2] = 0xFF, null[3] = 0x10;
  while (d.size() < 200u * 1000 * 1000) d.insert(d.end(), null.begin(), null.end());
  return d;
}

}  // namespace

static void BM_M2tsRead200MB(benchmark::State& state) {
  // A function-local static is built on the first call, outside the timed loop, and is reused by
  // later calls.
  static const std::vector<std::uint8_t> data = big_stream();
  for (auto _ : state) {
    metaweft::read_budget::start(data.size());
    benchmark::DoNotOptimize(metaweft::formats::m2ts::read_m2ts(data, false));
  }
}
BENCHMARK(BM_M2tsRead200MB)->Unit(benchmark::kMillisecond);
