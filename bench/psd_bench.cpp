// The Photoshop resource walker on 100,000 alternating altitude/angle resources: every angle
// but the last is dropped, which must stay linear.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "base/read_budget.hpp"
#include "formats/psd.hpp"

static void BM_PsdAlternatingAngles(benchmark::State& state) {
  std::vector<std::uint8_t> d;
  for (int i = 0; i < 100000; ++i)
    for (std::uint8_t id : {0x19, 0x0D})
      d.insert(d.end(), {'8', 'B', 'I', 'M', 0x04, id, 0, 0, 0, 0, 0, 4, 0, 0, 0, 7});
  for (auto _ : state) {
    metaweft::read_budget::start(d.size());
    std::vector<metaweft::Tag> tags;
    metaweft::formats::psd::read_irb_resources(d, 0, d.size(), tags);
    benchmark::DoNotOptimize(tags.data());
  }
}
BENCHMARK(BM_PsdAlternatingAngles)->Unit(benchmark::kMillisecond);
