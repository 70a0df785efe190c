/*
 * Times turning doubles into display text, once through Value::f64 and once through format_g_prec
 * at precision 15. The input changes every iteration.
 */
#include <benchmark/benchmark.h>

#include "metaweft/value.hpp"

static void BM_FormatFloat(benchmark::State& state) {
  double x = 0.1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(metaweft::Value::f64(x).to_display_string());
    x += 1.25e-3;
  }
}
BENCHMARK(BM_FormatFloat);

static void BM_FormatGPrec(benchmark::State& state) {
  double x = 1.0 / 3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(metaweft::value::format_g_prec(15, x));
    x *= 1.001;
  }
}
BENCHMARK(BM_FormatGPrec);
