// A million mixed look-ups per table: hits with and without wording, unknown values, unknown
// ids and unknown names, in a fixed pseudo-random order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "tags/print_conv_generated.hpp"

namespace pcg = metaweft::tags::print_conv_generated;

namespace {

// The number of queries built for each table, and so the number of look-ups in one iteration.
constexpr std::size_t kLookups = 1'000'000;

// Xorshift generator with shifts 13, 7 and 17. The fixed seed makes every run build the same query
// list.
struct Rng {
  std::uint64_t s = 0x9E3779B97F4A7C15ull;
  std::uint64_t next() {
    s ^= s << 13, s ^= s >> 7, s ^= s << 17;
    return s;
  }
};

struct ModuleQuery {
  std::string_view module;
  std::uint16_t id;
  std::uint64_t value;
};

struct NameQuery {
  std::string_view name;
  std::uint64_t value;
};

// Built once. Each query picks a module, then a key inside the module's range [first_key,
// first_key + key_count), then a row inside the key's rows. The modulo steps require every module
// to have at least one key and every key at least one row. rng % 8 sets the mix. Case 0 (1/8)
// shifts the value by 1000, case 1 (1/8) flips bits of the id, and case 2 (1/8) uses a name from
// kMisses. These miss unless the table happens to hold the altered entry. The remaining 5/8 are
// exact rows.
const std::vector<ModuleQuery>& module_queries() {
  static const std::vector<ModuleQuery> q = [] {
    std::vector<ModuleQuery> out;
    out.reserve(kLookups);
    Rng rng;
    const auto modules = pcg::module_entries();
    const auto keys = pcg::module_keys();
    const auto rows = pcg::module_rows();
    static const std::string_view kMisses[] = {"Google", "MakerNotes", "canon", "Kodak"};
    while (out.size() < kLookups) {
      const auto& m = modules[rng.next() % modules.size()];
      const auto& k = keys[m.first_key + rng.next() % m.key_count];
      const auto& r = rows[k.first_row + rng.next() % k.row_count];
      switch (rng.next() % 8) {
        case 0: out.push_back({m.name, k.tag_id, static_cast<std::uint64_t>(r.value) + 1000}); break;
        case 1: out.push_back({m.name, static_cast<std::uint16_t>(k.tag_id ^ 0x5A5A), 1}); break;
        case 2: out.push_back({kMisses[rng.next() % 4], k.tag_id, 1}); break;
        default: out.push_back({m.name, k.tag_id, static_cast<std::uint64_t>(r.value)});
      }
    }
    return out;
  }();
  return q;
}

const std::vector<NameQuery>& name_queries() {
  // Names used in place of real ones for 1/8 of the queries.
  static const std::vector<std::string> kMisses = {"Tag0x0112", "orientation", "ExposureTime",
                                                   "Make", "LensModel"};
  static const std::vector<NameQuery> q = [] {
    std::vector<NameQuery> out;
    out.reserve(kLookups);
    Rng rng;
    const auto names = pcg::name_entries();
    const auto rows = pcg::name_rows();
    // Same mix as the module queries: 1/8 shifted values, 1/8 names from kMisses, and 5/8 exact
    // rows. The modulo requires every name to have at least one row.
    while (out.size() < kLookups) {
      const auto& n = names[rng.next() % names.size()];
      const auto& r = rows[n.first_row + rng.next() % n.row_count];
      switch (rng.next() % 8) {
        case 0: out.push_back({n.name, static_cast<std::uint64_t>(r.value) + 1000}); break;
        case 1: out.push_back({kMisses[rng.next() % kMisses.size()], 1}); break;
        default: out.push_back({n.name, static_cast<std::uint64_t>(r.value)});
      }
    }
    return out;
  }();
  return q;
}

void BM_PrintConvByModule(benchmark::State& state) {
  const auto& q = module_queries();
  for (auto _ : state) {
    std::size_t found = 0;
    // has_value() adds 0 or 1, so found counts the hits. Passing it to DoNotOptimize keeps the
    // look-ups from being removed.
    for (const auto& x : q) found += pcg::print_conv(x.module, x.id, x.value).has_value();
    benchmark::DoNotOptimize(found);
  }
  // With one million queries per iteration, items per second reports look-ups per second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * q.size()));
}
BENCHMARK(BM_PrintConvByModule)->Unit(benchmark::kMillisecond);

void BM_PrintConvByName(benchmark::State& state) {
  const auto& q = name_queries();
  for (auto _ : state) {
    std::size_t found = 0;
    for (const auto& x : q) found += pcg::print_conv_by_name(x.name, x.value).has_value();
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * q.size()));
}
BENCHMARK(BM_PrintConvByName)->Unit(benchmark::kMillisecond);

}  // namespace
