// The software present against the plain frame copy, at the screen sizes a
// desktop is likely to have: 800x600 (the picture as it is), 1366x768 and
// 1920x1080 (the sharp form at 1024x768 and 1440x1080), 1600x1200 (twice)
// and 640x480 (the area shrink). Each case scales a whole frame (the first
// present, or one after the window was uncovered), or only the rows a
// magazine frame at rest changes (the ticker and the status panel's clock),
// after the row comparison that finds them.
#include <cstdint>
#include <vector>

#include "bench/baseline.h"
#include "host/scale.h"

namespace {

constexpr int kW = 800, kH = 600;

const std::vector<uint32_t>& Picture() {
    static std::vector<uint32_t> p = [] {
        std::vector<uint32_t> v(kW * kH);
        for (int i = 0; i < kW * kH; ++i)
            v[static_cast<size_t>(i)] = (static_cast<uint32_t>(i) * 2654435761u) & 0xFFFFFF;
        return v;
    }();
    return p;
}

void BM_ScaleWholeFrame(benchmark::State& state) {
    const int ow = static_cast<int>(state.range(0)), oh = static_cast<int>(state.range(1));
    const ScreenRect r = FitPicture(ow, oh, kW, kH);
    ScalePlan plan;
    PlanScale(plan, kW, kH, r.w, r.h);
    std::vector<uint32_t> screen(static_cast<size_t>(ow) * static_cast<size_t>(oh));
    std::vector<uint8_t> changed(kH, 1), outChanged(static_cast<size_t>(r.h));
    uint32_t* target = screen.data() + r.y * ow + r.x;
    for (auto _ : state) {
        ScaleChangedRows(plan, Picture().data(), changed.data(), target, ow, outChanged.data());
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
}

// Rows 569..580 (the ticker) and 141..152 (the clock line) differ in every
// frame; the comparison reads all 600.
void BM_PresentReaderAtRest(benchmark::State& state) {
    const int ow = static_cast<int>(state.range(0)), oh = static_cast<int>(state.range(1));
    const ScreenRect r = FitPicture(ow, oh, kW, kH);
    ScalePlan plan;
    PlanScale(plan, kW, kH, r.w, r.h);
    std::vector<uint32_t> screen(static_cast<size_t>(ow) * static_cast<size_t>(oh)), kept(kW * kH);
    std::vector<uint32_t> frame = Picture();
    std::vector<uint8_t> changed(kH), outChanged(static_cast<size_t>(r.h));
    uint32_t* target = screen.data() + r.y * ow + r.x;
    TakeChangedRows(kept.data(), frame.data(), kW, kH, 1, nullptr, changed.data());
    ScaleChangedRows(plan, kept.data(), changed.data(), target, ow, outChanged.data());
    uint32_t tick = 0;
    for (auto _ : state) {
        ++tick;
        for (int y : {141, 569})
            for (int k = 0; k < 12; ++k)
                frame[static_cast<size_t>((y + k) * kW + 300)] = tick;
        TakeChangedRows(kept.data(), frame.data(), kW, kH, 0, nullptr, changed.data());
        ScaleChangedRows(plan, kept.data(), changed.data(), target, ow, outChanged.data());
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_PlainFrameCopy);
BENCHMARK(BM_ScaleWholeFrame)
    ->Args({800, 600})
    ->Args({1366, 768})
    ->Args({1920, 1080})
    ->Args({1600, 1200})
    ->Args({640, 480});
BENCHMARK(BM_PresentReaderAtRest)->Args({800, 600})->Args({1366, 768})->Args({1920, 1080});
