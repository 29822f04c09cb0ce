// One intro frame against the plain frame copy, in the same run. The frame
// includes the headless present (itself a frame copy) and the clear; the
// drawing alone is measured beside it. Dense synthetic art: every logo pixel
// and every font pixel is ink, so no pixel is skipped.
#include <cstring>
#include <string>

#include "app/program.h"
#include "bench/baseline.h"
#include "display/headless.h"
#include "gfx/images.h"
#include "intro/intro.h"

namespace {

void SetUpDenseIntro() {
    HeadlessReset();
    OpenScreen();
    SetUpIntroTexts();
    for (auto& p : LogoPalette) p = 0x808080;
    for (auto& p : LogoImage) p = 1;
    for (auto& p : IntroFontPalette) p = 0xFFFFFF;
    for (auto& p : IntroFont) p = 1;
    static const std::string full(44, 'W');
    for (int n = 1; n <= 5; ++n) IntroState.introLines[n] = full;
    static const std::string scroll(600, 'W');
    IntroState.scrollText = scroll;
}

void BM_IntroFrame(benchmark::State& state) {
    SetUpDenseIntro();
    for (auto _ : state) {
        IntroFrame();
        benchmark::ClobberMemory();
    }
}

void BM_IntroDrawing(benchmark::State& state) {
    SetUpDenseIntro();
    for (auto _ : state) {
        UpdateLogoBounce();
        DrawRasterBars();
        DrawIntroScene();
        DrawScroller();
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_PlainFrameCopy);
BENCHMARK(BM_IntroFrame);
BENCHMARK(BM_IntroDrawing);
BENCHMARK_MAIN();
