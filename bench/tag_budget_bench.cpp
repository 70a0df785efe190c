// Reads of 20 MB files made of millions of tiny metadata items, of values that each copy most of
// the file, and of both: time and the read's peak memory above what was resident before it (the
// file itself is built beforehand). The peak must stay near the bounds it spends (each 4 x the
// file, at most 256 MiB), not grow with the item or value count. Run each case in its own process
// (--benchmark_filter='TinyItems/N/'): pages an earlier case freed can hide a later one's peak.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/metaweft.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kTarget = 20u << 20;

Bytes repeated(Bytes out, const Bytes& item, const Bytes& tail) {
  while (out.size() < kTarget) out.insert(out.end(), item.begin(), item.end());
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

void put_be32(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(std::uint8_t(v >> s));
}
void put_le(Bytes& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

// A JPEG that starts with an MPF index of `entries` large thumbnails, each naming the whole
// file; the frame header and scan follow, or first the tiny COM segments up to kTarget.
Bytes jpeg_with_mpf_index(std::uint32_t entries, bool comments) {
  Bytes mpf = {'M', 'P', 'F', 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 3, 0};
  put_le(mpf, 0xB000, 2), put_le(mpf, 7, 2), put_le(mpf, 4, 4), mpf.insert(mpf.end(), {'0', '1', '0', '0'});
  put_le(mpf, 0xB001, 2), put_le(mpf, 4, 2), put_le(mpf, 1, 4), put_le(mpf, entries, 4);
  put_le(mpf, 0xB002, 2), put_le(mpf, 7, 2), put_le(mpf, 16 * entries, 4), put_le(mpf, 50, 4), put_le(mpf, 0, 4);
  for (std::uint32_t i = 0; i < entries; ++i)
    put_le(mpf, 0x010001, 4), put_le(mpf, kTarget, 4), put_le(mpf, 2, 4), put_le(mpf, 0, 4);
  Bytes file = {0xFF, 0xD8, 0xFF, 0xE2, std::uint8_t((mpf.size() + 2) >> 8), std::uint8_t(mpf.size() + 2)};
  file.reserve(kTarget + 64);
  file.insert(file.end(), mpf.begin(), mpf.end());
  if (comments) file = repeated(std::move(file), {0xFF, 0xFE, 0, 3, 'x'}, {});
  file.insert(file.end(), {0xFF, 0xC0, 0, 17, 8, 1, 0xE0, 2, 0x80, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1,
                           0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 0x3F, 0});
  file.resize(std::max<std::size_t>(file.size(), kTarget), 0);
  file.insert(file.end(), {0xFF, 0xD9});
  return file;
}

// A CRW heap whose 5,000 JpgFromRaw entries all name one 200 KB value.
Bytes crw_of_shared_value() {
  constexpr std::uint32_t kValue = 200 << 10;
  Bytes file = {'I', 'I', 14, 0, 0, 0, 'H', 'E', 'A', 'P', 'C', 'C', 'D', 'R'};
  file.resize(file.size() + kValue, 0x5A);
  put_le(file, 5000, 2);
  for (int i = 0; i < 5000; ++i) put_le(file, 0x2007, 2), put_le(file, kValue, 4), put_le(file, 0, 4);
  put_le(file, kValue, 4);
  return file;
}

Bytes png_chunk(std::string_view type, std::string_view data) {
  Bytes out;
  put_be32(out, std::uint32_t(data.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  put_be32(out, 0);
  return out;
}

Bytes make(int kind) {
  switch (kind) {
    case 0:
      return repeated({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, {0x21, 0xFE, 1, 'x', 0}, {0x3B});
    case 1:
      return repeated({0xFF, 0xD8}, {0xFF, 0xFE, 0, 3, 'x'}, {0xFF, 0xD9});
    case 2: {
      Bytes head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
      const Bytes ihdr = png_chunk("IHDR", std::string_view("\0\0\0\1\0\0\0\1\10\0\0\0\0", 13));
      head.insert(head.end(), ihdr.begin(), ihdr.end());
      return repeated(head, png_chunk("tEXt", std::string_view("Comment\0x", 9)), png_chunk("IEND", {}));
    }
    case 4:
      return jpeg_with_mpf_index(4000, false);
    case 5:
      return crw_of_shared_value();
    case 6:
      return jpeg_with_mpf_index(4, true);
    default: {
      Bytes file = repeated({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'L', 'I', 'S', 'T', 0, 0, 0, 0,
                             'I', 'N', 'F', 'O'},
                            {'I', 'N', 'A', 'M', 2, 0, 0, 0, 'x', 0}, {});
      const std::uint32_t riff = std::uint32_t(file.size() - 8), list = std::uint32_t(file.size() - 20);
      for (int i = 0; i < 4; ++i) {
        file[4 + i] = std::uint8_t(riff >> (8 * i));
        file[16 + i] = std::uint8_t(list >> (8 * i));
      }
      return file;
    }
  }
}

// A field of /proc/self/status in kB.
long status_kb(std::string_view field) {
  std::ifstream f("/proc/self/status");
  for (std::string line; std::getline(f, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

void BM_TinyItems(benchmark::State& state) {
  static const char* const kPaths[] = {"c.gif", "c.jpg", "t.png", "i.wav", "mpf.jpg", "h.crw", "mpf+c.jpg"};
  const Bytes file = make(int(state.range(0)));
  state.SetLabel(kPaths[state.range(0)]);
  std::size_t tags = 0;
  long peak_kb = 0;
  for (auto _ : state) {
    // Resets the peak resident size to the current one.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = status_kb("VmRSS:");
    {
      metaweft::Metaweft mw;
      auto r = mw.extract_info_from_bytes(file, kPaths[state.range(0)]);
      tags = r.ok() ? r->size() : 0;
    }
    peak_kb = std::max(peak_kb, status_kb("VmHWM:") - before);
  }
  state.counters["tags"] = double(tags);
  state.counters["peak_MiB"] = double(peak_kb) / 1024;
  state.counters["file_MiB"] = double(file.size()) / (1 << 20);
}
BENCHMARK(BM_TinyItems)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
