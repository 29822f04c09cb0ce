// The cost of each whole frame kind, headless, against a plain copy of one
// frame (BM_PlainFrameCopy): an intro pass, a magazine pass at rest, one
// while the page scrolls, one in the wipe between two pages. Each includes
// its present (headless: a copy of the picture and the frame's audio).
// The "Shown" cases are the same passes as the program shows them without a
// GPU: a bare headless present, and in its place the window surface's work
// (the rows compared with the last picture, the changed ones scaled into a
// buffer of the screen's size), at 800x600 and at 1920x1080.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/program.h"
#include "bench/baseline.h"
#include "display/keys.h"
#include "gfx/frame.h"
#include "host/input.h"
#include "host/scale.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_loop.h"
#include "reader/scroll.h"
#include "reader/state.h"

namespace {

// Start-up once for the whole run; the reader cases hand over first.
void StartOnce() {
    static int started = 0;
    if (started) return;
    HeadlessReset();
    StartUp();
    started = 1;
}

void EnterReader() {
    static int handedOver = 0;
    StartOnce();
    if (handedOver) return;
    BeginHandOver();
    FinishHandOver();
    handedOver = 1;
}

void BM_IntroFrame(benchmark::State& state) {
    StartOnce();
    for (auto _ : state) {
        IntroPass();
        HeadlessShowPass();
    }
}

void BM_ReaderFrameAtRest(benchmark::State& state) {
    EnterReader();
    while (ReaderState.transitionState > 0) {
        MagazinePass();
        HeadlessShowPass();
    }
    for (auto _ : state) {
        MagazinePass();
        HeadlessShowPass();
    }
}

// Down held, then Up, 200 frames each, on the longest page.
void BM_ReaderFrameScrolling(benchmark::State& state) {
    EnterReader();
    BeginPageChange(2);
    while (ReaderState.transitionState > 0) {
        MagazinePass();
        HeadlessShowPass();
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame % 200 == 0) {
            const int down = frame / 200 % 2 == 0;
            InputKeyEvent(VK_DOWN, down, 0);
            InputKeyEvent(VK_UP, !down, 0);
        }
        ++frame;
        MagazinePass();
        HeadlessShowPass();
    }
    InputKeyEvent(VK_DOWN, 0, 0);
    InputKeyEvent(VK_UP, 0, 0);
}

// Always inside a page change: a new one begins as soon as one ends.
void BM_ReaderFrameWipe(benchmark::State& state) {
    EnterReader();
    int page = 1;
    for (auto _ : state) {
        if (ReaderState.transitionState == 0) {
            page = page % 10 + 1;
            BeginPageChange(page);
        }
        MagazinePass();
        HeadlessShowPass();
    }
}

// The window surface of the SDL backend, in plain memory.
struct ScreenRecord {
    ScreenRect target;
    int width;
    ScalePlan plan;
    std::vector<uint32_t> pixels, kept;
    std::vector<uint8_t> changed, changedOut;
    int whole;
};
ScreenRecord screen;

void ShowOnScreen(int, const uint32_t*) {
    // The pass presents FrameBuffer; the bare present keeps no copy of it.
    TakeChangedRows(screen.kept.data(), FrameBuffer, kScreenWidth, kScreenHeight, screen.whole,
                    TrackedFrameRows(), screen.changed.data());
    screen.whole = 0;
    uint32_t* out = screen.pixels.data() + screen.target.y * screen.width + screen.target.x;
    ScaleChangedRows(screen.plan, screen.kept.data(), screen.changed.data(), out, screen.width,
                     screen.changedOut.data());
}

template <void (*Pass)(benchmark::State&)> void BM_Shown(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    screen.target = FitPicture(w, h, kScreenWidth, kScreenHeight);
    screen.width = w;
    PlanScale(screen.plan, kScreenWidth, kScreenHeight, screen.target.w, screen.target.h);
    screen.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    screen.kept.assign(kScreenPixels + 1, 0);
    screen.changed.assign(kScreenHeight, 0);
    screen.changedOut.assign(static_cast<size_t>(screen.target.h), 0);
    screen.whole = 1;
    StartOnce();
    HeadlessSetBarePresent(1);
    HeadlessSetFrameHook(ShowOnScreen);
    Pass(state);
    HeadlessSetFrameHook(nullptr);
    HeadlessSetBarePresent(0);
}

} // namespace

BENCHMARK(BM_PlainFrameCopy);
BENCHMARK(BM_IntroFrame);
BENCHMARK(BM_ReaderFrameAtRest);
BENCHMARK(BM_ReaderFrameScrolling);
BENCHMARK(BM_ReaderFrameWipe);
BENCHMARK(BM_Shown<BM_IntroFrame>)
    ->Name("BM_IntroFrameShown")
    ->Args({800, 600})
    ->Args({1920, 1080});
BENCHMARK(BM_Shown<BM_ReaderFrameAtRest>)
    ->Name("BM_ReaderFrameAtRestShown")
    ->Args({800, 600})
    ->Args({1920, 1080});
BENCHMARK(BM_Shown<BM_ReaderFrameScrolling>)
    ->Name("BM_ReaderFrameScrollingShown")
    ->Args({800, 600})
    ->Args({1920, 1080});
BENCHMARK(BM_Shown<BM_ReaderFrameWipe>)
    ->Name("BM_ReaderFrameWipeShown")
    ->Args({800, 600})
    ->Args({1920, 1080});
BENCHMARK_MAIN();
