// The maker-note walker on a hostile note (500 entries of 100,000 SHORTs sharing one 200 KB
// block) and on a Canon-like note of ordinary size.

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/read_budget.hpp"
#include "metadata/exif.hpp"
#include "metadata/makernotes.hpp"

namespace mn = metaweft::metadata::makernotes;

namespace {

void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// `n` entries of (tag, SHORT, count) whose values all lie at the directory's end.
std::vector<std::uint8_t> note(std::uint16_t n, std::uint32_t count, std::uint16_t first_tag,
                               std::size_t value_bytes) {
  std::vector<std::uint8_t> d;
  put16(d, n);
  const std::uint32_t values = 2 + 12u * n + 4;
  for (std::uint16_t i = 0; i < n; ++i) {
    put16(d, static_cast<std::uint16_t>(first_tag + i));
    put16(d, 3);
    put32(d, count);
    put32(d, count * 2 <= 4 ? 0 : values);
  }
  put32(d, 0);
  d.resize(d.size() + value_bytes, 0x11);
  return d;
}

void BM_HostileSharedValues(benchmark::State& state) {
  const auto data = note(500, 100000, 0x1234, 200000);
  metaweft::metadata::exif::SHOW_UNKNOWN = 1;
  for (auto _ : state) {
    metaweft::read_budget::start(data.size());
    std::vector<metaweft::Tag> tags;
    mn::read_makernote_ifd_with_base(data, 0, false, mn::Manufacturer::Canon, tags, "", 0);
    benchmark::DoNotOptimize(tags);
  }
  metaweft::metadata::exif::SHOW_UNKNOWN = 0;
}
BENCHMARK(BM_HostileSharedValues)->Unit(benchmark::kMillisecond);

void BM_OrdinaryCanonNote(benchmark::State& state) {
  // Thirty named entries of a few words each, CameraSettings first.
  const auto data = note(30, 40, 0x0001, 80);
  for (auto _ : state) {
    metaweft::read_budget::start(data.size());
    std::vector<metaweft::Tag> tags;
    mn::read_makernote_ifd_with_base(data, 0, false, mn::Manufacturer::Canon, tags,
                                     "Canon EOS 40D", 0);
    benchmark::DoNotOptimize(tags);
  }
}
BENCHMARK(BM_OrdinaryCanonNote)->Unit(benchmark::kMicrosecond);

}  // namespace
