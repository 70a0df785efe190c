// Full reads (extract_info_from_bytes) of every JPEG of the shared corpus, one benchmark per
// file, plus trailer searches over hostile layouts whose cost must grow linearly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <cstring>
#include <random>

#include "base/read_budget.hpp"
#include "formats/jpeg.hpp"
#include "formats/jpeg_trailers.hpp"
#include "metaweft/metaweft.hpp"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes load(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void read_file(benchmark::State& state, const fs::path& path) {
  const Bytes data = load(path);
  const metaweft::Metaweft handle;
  std::size_t tags = 0;
  for (auto _ : state) {
    auto r = handle.extract_info_from_bytes(data, path.string());
    tags = r.ok() ? r->size() : 0;
    benchmark::DoNotOptimize(tags);
  }
  state.counters["tags"] = double(tags);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
}

// The 24-megapixel camera original first, then every other corpus JPEG.
const bool registered = [] {
  const fs::path root = MW_CORPUS_DIR;
  std::error_code ec;
  if (!fs::exists(root, ec)) return false;
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    if (it->is_regular_file() && (ext == ".jpg" || ext == ".jpeg")) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  std::stable_partition(files.begin(), files.end(), [](const fs::path& p) {
    return p.filename() == "exif-0.6.0-sony-alpha-6000.jpg";
  });
  for (const fs::path& f : files)
    benchmark::RegisterBenchmark(("JpegRead/" + fs::relative(f, root).string()).c_str(),
                                 [f](benchmark::State& s) { read_file(s, f); })
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

std::vector<Bytes> corpus_jpegs() {
  std::vector<Bytes> out;
  const fs::path root = MW_CORPUS_DIR;
  std::error_code ec;
  if (!fs::exists(root, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    if (it->is_regular_file() && (ext == ".jpg" || ext == ".jpeg")) out.push_back(load(it->path()));
  }
  return out;
}

// Every corpus JPEG read once; next to it the trailer searches alone over the same files: their
// ratio is the searches' share of a read.
void BM_CorpusJpegReads(benchmark::State& state) {
  const auto files = corpus_jpegs();
  const metaweft::Metaweft handle;
  std::int64_t bytes = 0;
  for (const Bytes& f : files) bytes += std::int64_t(f.size());
  for (auto _ : state)
    for (const Bytes& f : files) {
      auto r = handle.extract_info_from_bytes(f, "x.jpg");
      benchmark::DoNotOptimize(r);
    }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_CorpusJpegReads)->Unit(benchmark::kMillisecond);

void BM_CorpusJpegTrailerSearches(benchmark::State& state) {
  const auto files = corpus_jpegs();
  std::int64_t bytes = 0;
  for (const Bytes& f : files) bytes += std::int64_t(f.size());
  for (auto _ : state)
    for (const Bytes& f : files) {
      metaweft::formats::jpeg::IptcHandoff handoff(f.size());
      auto places = metaweft::formats::jpeg::find_trailer_places(f, {}, handoff);
      benchmark::DoNotOptimize(places);
    }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_CorpusJpegTrailerSearches)->Unit(benchmark::kMillisecond);

// The way the searches ran before the one pass: each signature on its own over the whole file
// (the first scan header and the later Photoshop block, every FotoStation footer, the last of
// the others), for the before-and-after share.
void BM_CorpusJpegSixSearches(benchmark::State& state) {
  using namespace std::string_view_literals;
  const auto files = corpus_jpegs();
  std::int64_t bytes = 0;
  for (const Bytes& f : files) bytes += std::int64_t(f.size());
  for (auto _ : state)
    for (const Bytes& f : files) {
      const std::string_view s(reinterpret_cast<const char*>(f.data()), f.size());
      std::size_t found = s.find("cbipcbbl"sv);
      for (auto at = s.find("\xA1\xB2\xC3\xD4"sv); at != s.npos; at = s.find("\xA1\xB2\xC3\xD4"sv, at + 4)) found += at;
      if (auto scan = s.find("\xFF\xDA"sv); scan != s.npos) found += s.find("Photoshop 3.0\0"sv, scan);
      found += s.rfind("CANON OPTIONAL DATA\0"sv) + s.rfind("QDIOBS"sv) + s.rfind("\x7E\x10\x04\xFE"sv);
      benchmark::DoNotOptimize(found);
    }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_CorpusJpegSixSearches)->Unit(benchmark::kMillisecond);

// A small JPEG followed by 50 MB of random bytes (a video or a panorama appended by a phone),
// read whole; and one plain memchr over the same bytes, the pace of a single memory pass. The
// bytes lack one value, so that memchr runs to the end.
constexpr std::uint8_t kAbsent = 0x5A;
const Bytes& long_trailer_jpeg() {
  static const Bytes f = [] {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x04, 'h', 'i', 0xFF, 0xDA, 0x00, 0x02};
    b.resize(b.size() + (std::size_t{50} << 20));
    std::mt19937_64 rng(7);
    for (std::size_t i = 12; i + 8 <= b.size(); i += 8) {
      const std::uint64_t v = rng();
      std::memcpy(&b[i], &v, 8);
    }
    for (std::size_t i = 12; i < b.size(); ++i)
      if (b[i] == kAbsent) b[i] = kAbsent + 1;
    return b;
  }();
  return f;
}

void BM_JpegWith50MBTrailer(benchmark::State& state) {
  const Bytes& f = long_trailer_jpeg();
  for (auto _ : state) {
    metaweft::read_budget::start(f.size());
    auto r = metaweft::formats::jpeg::read_jpeg(f);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.size()));
}
BENCHMARK(BM_JpegWith50MBTrailer)->Unit(benchmark::kMillisecond);

void BM_Memchr50MB(benchmark::State& state) {
  const Bytes& f = long_trailer_jpeg();
  for (auto _ : state) {
    const void* hit = std::memchr(f.data(), kAbsent, f.size());
    benchmark::DoNotOptimize(hit);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.size()));
}
BENCHMARK(BM_Memchr50MB)->Unit(benchmark::kMillisecond);

void put_be(Bytes& b, std::uint32_t v, int n) {
  for (int i = n - 1; i >= 0; --i) b.push_back(std::uint8_t(v >> (8 * i)));
}

// N FotoStation footers that each name a record reaching back to the file's start.
Bytes overlapping_fotostation(std::size_t n) {
  Bytes f = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02};
  f.resize(f.size() + 4096, 0);
  for (std::uint8_t b : {0x1C, 0x02, 0x78, 0x00, 0x01, 0x78}) f.push_back(b);
  for (std::size_t i = 0; i < n; ++i) {
    put_be(f, 1, 2);
    put_be(f, std::uint32_t(f.size() + 8), 4);
    for (std::uint8_t b : {0xA1, 0xB2, 0xC3, 0xD4}) f.push_back(b);
  }
  return f;
}

void BM_OverlappingFotoStationFooters(benchmark::State& state) {
  const Bytes f = overlapping_fotostation(std::size_t(state.range(0)));
  for (auto _ : state) {
    metaweft::read_budget::start(f.size());
    auto r = metaweft::formats::jpeg::read_jpeg(f);
    benchmark::DoNotOptimize(r);
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.size()));
}
BENCHMARK(BM_OverlappingFotoStationFooters)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace
