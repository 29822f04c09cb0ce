// The yardstick for every frame benchmark: a plain copy of 480000 32-bit
// words, the size of one frame. Register it beside the measured cases with
//   BENCHMARK(BM_PlainFrameCopy);
// and quote the others as ratios to it, measured in the same run.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

inline void BM_PlainFrameCopy(benchmark::State& state) {
    static std::vector<uint32_t> from(480000, 0x123456), to(480000);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
