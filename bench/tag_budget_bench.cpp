// Reads of 20 MB files made of millions of tiny metadata items: time and the read's peak memory
// above what was resident before it (the file itself is built beforehand). The peak must stay
// near the copy budget (4 x the file, at most 256 MiB), not grow with the item count.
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
  static const char* const kPaths[] = {"c.gif", "c.jpg", "t.png", "i.wav"};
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
BENCHMARK(BM_TinyItems)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
