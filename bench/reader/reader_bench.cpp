// One whole magazine pass with a bare present (it keeps no picture and
// renders no audio), on the magazine's longest page: mid-scroll, in the middle of a wipe, and in
// the first frame with all 21 hotspots glowing. Quote each as a ratio to BM_PlainFrameCopy.
//
// Medians on the 15-core build machine (Release, shared with other builds,
// so the spread is wide): plain copy 58..64 us; mid-scroll 4.4..5.7 times
// the copy, during a wipe 4.2..5.3, all glows 4.6..5.2. About a third of a
// frame is glyph drawing and a sixth the background copy.
#include "app/program.h"
#include "audio/sid_player.h"
#include "bench/baseline.h"
#include "gfx/frame.h"
#include "host/input.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_loop.h"
#include "reader/content.h"
#include "reader/mouse.h"
#include "reader/render.h"
#include "reader/scroll.h"
#include "reader/state.h"

namespace {

int32_t longestPage = 1;

void Start() {
    static bool started = false;
    if (started) return;
    started = true;
    HeadlessReset();
    StartUp();
    SidPlayer::Stop(); // the intro tune would play on beside the frames
    HeadlessSetBarePresent(1);
    int32_t most = 0;
    for (int32_t p = 1; p <= PageCount; ++p) {
        LoadPage(p);
        if (ReaderState.lineCount > most) {
            most = ReaderState.lineCount;
            longestPage = p;
        }
    }
}

void ShowLongestMidScroll() {
    ReaderState.selectedPage = ReaderState.shownPage = longestPage;
    LoadPage(longestPage);
    ReaderState.firstLine = (ReaderState.lineCount - kViewLinesHeld) / 2;
    ReaderState.fineOffset = -5;
    InputPostMessage(WindowMessage{MsgMouseMove, 400, 300, 0});
    InputTakeMessage();
}

void BM_FrameMidScroll(benchmark::State& state) {
    Start();
    ShowLongestMidScroll();
    for (int i = 1; i <= HotspotCount; ++i)
        Hotspots[i].glow = 0;
    for (auto _ : state) {
        MagazinePass();
        HeadlessShowPass();
        benchmark::DoNotOptimize(FrameBuffer);
    }
}

void BM_FrameDuringWipe(benchmark::State& state) {
    Start();
    ShowLongestMidScroll();
    for (auto _ : state) {
        ReaderState.transitionState = 1;
        ReaderState.wipeExtent = 193; // half closed
        ReaderState.selectedPage = longestPage == 1 ? 2 : 1;
        MagazinePass();
        HeadlessShowPass();
        benchmark::DoNotOptimize(FrameBuffer);
    }
    ReaderState.transitionState = 0;
    ReaderState.selectedPage = longestPage;
}

void BM_FrameAllGlows(benchmark::State& state) {
    Start();
    ShowLongestMidScroll();
    for (auto _ : state) {
        for (int i = 1; i <= HotspotCount; ++i)
            Hotspots[i].glow = 125;
        MagazinePass();
        HeadlessShowPass();
        benchmark::DoNotOptimize(FrameBuffer);
    }
}

} // namespace

BENCHMARK(BM_PlainFrameCopy);
BENCHMARK(BM_FrameMidScroll);
BENCHMARK(BM_FrameDuringWipe);
BENCHMARK(BM_FrameAllGlows);
