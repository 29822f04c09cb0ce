// One intro pass against the plain frame copy, in the same run: with the
// headless present (itself a frame copy), and beside it with a bare present
// that keeps no picture, which leaves the pass's drawing and its clear.
// Dense synthetic art: every logo pixel and every font pixel is ink, so no
// pixel is skipped.
#include <string>

#include "app/program.h"
#include "bench/baseline.h"
#include "gfx/images.h"
#include "intro/intro.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_loop.h"

namespace {

void SetUpDenseIntro() {
    HeadlessReset();
    OpenScreen();
    SetUpIntroTexts();
    for (auto& p : LogoPalette)
        p = 0x808080;
    for (auto& p : LogoImage)
        p = 1;
    for (auto& p : IntroFontPalette)
        p = 0xFFFFFF;
    for (auto& p : IntroFont)
        p = 1;
    PrepareIntroArt();
    static const std::string full(44, 'W');
    for (int n = 1; n <= 5; ++n)
        IntroState.introLines[n] = full;
    static const std::string scroll(600, 'W');
    IntroState.scrollText = scroll;
}

void BM_IntroFrame(benchmark::State& state) {
    SetUpDenseIntro();
    for (auto _ : state) {
        IntroPass();
        HeadlessShowPass();
        benchmark::ClobberMemory();
    }
}

void BM_IntroDrawing(benchmark::State& state) {
    SetUpDenseIntro();
    HeadlessSetBarePresent(1);
    for (auto _ : state) {
        IntroPass();
        HeadlessShowPass();
        benchmark::ClobberMemory();
    }
    HeadlessSetBarePresent(0);
}

} // namespace

BENCHMARK(BM_PlainFrameCopy);
BENCHMARK(BM_IntroFrame);
BENCHMARK(BM_IntroDrawing);
BENCHMARK_MAIN();
