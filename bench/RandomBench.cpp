/*
 * Times single draws from one seeded generator, keeping each otherwise unused result alive.
 */
#include <benchmark/benchmark.h>

#include "rules/Random.h"

namespace {

void BM_RandomNext(benchmark::State& state) {
    hexalume::Random random(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.Next());
    }
}
BENCHMARK(BM_RandomNext);

}  // namespace
