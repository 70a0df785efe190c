// CZI, LIF and XISF readers on hostile headers: each must stay well under a second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/read_budget.hpp"
#include "formats/czi.hpp"
#include "formats/lif.hpp"
#include "formats/xisf.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends v as four bytes, least significant first.
void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

// Builds a minimal CZI-shaped buffer: the magic padded to 92 bytes, two words, a 16-byte segment
// id, 16 zero bytes, the XML length, 252 zero bytes, then the XML. The 100 written at byte 92
// equals the id's offset, since 92 + 4 + 4 = 100.
Bytes czi(const std::string& xml) {
  Bytes b{'Z', 'I', 'S', 'R', 'A', 'W', 'F', 'I', 'L', 'E'};
  b.resize(92, 0);
  put32(b, 100);
  put32(b, 0);
  const std::string id("ZISRAWMETADATA\0\0", 16);
  b.insert(b.end(), id.begin(), id.end());
  b.resize(b.size() + 16, 0);
  put32(b, std::uint32_t(xml.size()));
  b.resize(b.size() + 252, 0);
  b.insert(b.end(), xml.begin(), xml.end());
  return b;
}

std::string repeat(const std::string& s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

// Each entity a1 to a9 repeats the previous one ten times, so a1 expands to 100 characters and a9
// to 10^10 if nothing stops the expansion.
std::string laughs() {
  std::string x = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
  std::string prev = "a";
  for (int i = 1; i < 10; ++i) {
    const std::string name = "a" + std::to_string(i);
    x += "<!ENTITY " + name + " \"" + repeat("&" + prev + ";", 10) + "\">";
    prev = name;
  }
  return x + "]>";
}

// Restarting the read budget at the input size before each read gives every iteration the same
// budget.
template <class Read>
void run(benchmark::State& state, const Bytes& data, Read read) {
  for (auto _ : state) {
    metaweft::read_budget::start(data.size());
    auto r = read(data);
    benchmark::DoNotOptimize(r);
  }
}

void BM_CziDeepLongNames(benchmark::State& state) {
  std::string x = "<Metadata>";
  // Opens 200 nested elements, each named with 999 'N' plus a letter cycling a to z, so every name
  // is 1000 characters long; 10,000 leaves then sit beneath them.
  for (int i = 0; i < 200; ++i) x += "<" + std::string(999, 'N') + char('a' + i % 26) + ">";
  x += repeat("<L>x</L>", 10000);
  for (int i = 199; i >= 0; --i) x += "</" + std::string(999, 'N') + char('a' + i % 26) + ">";
  run(state, czi(x + "</Metadata>"), metaweft::formats::czi::read_czi);
}
BENCHMARK(BM_CziDeepLongNames)->Unit(benchmark::kMillisecond);

// Leaves below one element whose name fills the path limit with text the shortening works
// hardest on: a run the fold rules remove one unit at a time, or one letter many rules start with.
void BM_CziLongRuleNames(benchmark::State& state) {
  static const char* const kUnits[] = {"Interval", "ApoTomeDepthInfo", "D"};
  // range(0) is 0, 1 or 2, from DenseRange. It picks a unit that is repeated to about 4000
  // characters: "Interval" (8 characters) 500 times, "ApoTomeDepthInfo" (16) 250 times, or "D"
  // 4000 times.
  std::string name = repeat(kUnits[state.range(0)], 4000 / std::string(kUnits[state.range(0)]).size());
  if (state.range(0) == 1) name += "Element";
  run(state, czi("<Metadata><" + name + ">" + repeat("<a>1</a>", 20000) + "</" + name + "></Metadata>"),
      metaweft::formats::czi::read_czi);
}
BENCHMARK(BM_CziLongRuleNames)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_CziEntityChain(benchmark::State& state) {
  run(state, czi(laughs() + "<Metadata><A>&a9;</A></Metadata>"), metaweft::formats::czi::read_czi);
}
BENCHMARK(BM_CziEntityChain)->Unit(benchmark::kMillisecond);

void BM_LifEntityChain(benchmark::State& state) {
  const std::string xml = laughs() + "<R><Element Name=\"&a9;\"/></R>";
  Bytes b;
  // The second word is twice the character count, which is the byte length of the UTF-16 text
  // written below.
  put32(b, 0x70);
  put32(b, std::uint32_t(2 * xml.size()));
  b.push_back(0x2A);
  put32(b, std::uint32_t(xml.size()));
  // Writes each character as UTF-16LE: the byte followed by a zero.
  for (char c : xml) b.insert(b.end(), {std::uint8_t(c), 0});
  run(state, b, metaweft::formats::lif::read_lif);
}
BENCHMARK(BM_LifEntityChain)->Unit(benchmark::kMillisecond);

void BM_XisfUnclosedProperties(benchmark::State& state) {
  // None of the 200,000 Property elements is closed, so each one nests inside the one before it.
  const std::string header = "<Metadata>" + repeat("<Property id=\"Other\">v", 200000);
  // An 8-byte signature, then the header length and a zero word, then the header itself.
  Bytes b{'X', 'I', 'S', 'F', '0', '1', '0', '0'};
  put32(b, std::uint32_t(header.size()));
  put32(b, 0);
  b.insert(b.end(), header.begin(), header.end());
  run(state, b, metaweft::formats::xisf::read_xisf);
}
BENCHMARK(BM_XisfUnclosedProperties)->Unit(benchmark::kMillisecond);

}  // namespace
