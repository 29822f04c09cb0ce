// The cost of each whole frame kind, headless, against a plain copy of one
// frame (BM_PlainFrameCopy): an intro pass, a magazine pass at rest, one
// while the page scrolls, one in the wipe between two pages. Each includes
// its present (headless: a copy of the picture and the frame's audio).
#include <benchmark/benchmark.h>

#include "app/program.h"
#include "bench/baseline.h"
#include "display/headless.h"
#include "display/input.h"
#include "display/keys.h"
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
    HandOver();
    handedOver = 1;
}

void BM_IntroFrame(benchmark::State& state) {
    StartOnce();
    for (auto _ : state) IntroPass();
}

void BM_ReaderFrameAtRest(benchmark::State& state) {
    EnterReader();
    while (ReaderState.transitionState > 0) MagazinePass();
    for (auto _ : state) MagazinePass();
}

// Down held, then Up, 200 frames each, on the longest page.
void BM_ReaderFrameScrolling(benchmark::State& state) {
    EnterReader();
    BeginPageChange(2);
    while (ReaderState.transitionState > 0) MagazinePass();
    int frame = 0;
    for (auto _ : state) {
        if (frame % 200 == 0) {
            const int down = frame / 200 % 2 == 0;
            InputKeyEvent(VK_DOWN, down, 0);
            InputKeyEvent(VK_UP, !down, 0);
        }
        ++frame;
        MagazinePass();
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
    }
}

}  // namespace

BENCHMARK(BM_PlainFrameCopy);
BENCHMARK(BM_IntroFrame);
BENCHMARK(BM_ReaderFrameAtRest);
BENCHMARK(BM_ReaderFrameScrolling);
BENCHMARK(BM_ReaderFrameWipe);
BENCHMARK_MAIN();
