// Frame primitives against the plain frame copy: the background restore (of
// the whole picture, and of the page view only), a glow over one menu entry,
// and one full 80-character line of page text.
#include "bench/baseline.h"
#include "gfx/frame.h"
#include "gfx/images.h"
#include "gfx/primitives.h"
#include "gfx/text.h"

namespace {

void SetUpPictures() {
    static bool done = false;
    if (done) return;
    DecodeBackground();
    SetUpTextFont();
    done = true;
}

// The whole picture, as after the intro.
void BM_RestoreBackgroundWhole(benchmark::State& state) {
    SetUpPictures();
    for (auto _ : state) {
        MarkAllDrawn();
        RestoreBackground();
        benchmark::DoNotOptimize(FrameBuffer);
        benchmark::ClobberMemory();
    }
}

// Under a full page of text: every row of the page view.
void BM_RestoreBackgroundPageView(benchmark::State& state) {
    SetUpPictures();
    for (auto _ : state) {
        MarkDrawn(169, 555, 24, 752);
        RestoreBackground();
        benchmark::DoNotOptimize(FrameBuffer);
        benchmark::ClobberMemory();
    }
}

void BM_BlendBoxMenuEntry(benchmark::State& state) {
    SetUpPictures();
    RestoreBackground();
    for (auto _ : state) {
        BlendBox(72, 58, 169, 17, 100, 140, 140, 255);
        benchmark::DoNotOptimize(FrameBuffer);
        benchmark::ClobberMemory();
    }
}

void BM_DrawTextFullLine(benchmark::State& state) {
    SetUpPictures();
    // 80 characters: the widest line the page view shows.
    static constexpr char kLine[] = "Monthly Chart: 01 (+3) Group Release Stats, 98% of the votes; "
                                    "see page 5   \xb3\xdb\xb2\xb1\xb0";
    static_assert(sizeof kLine - 1 == 80);
    const std::string_view line(kLine, 80);
    for (auto _ : state) {
        DrawText(24, 301, line, 24, 752, 169, 555, 1);
        benchmark::DoNotOptimize(FrameBuffer);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_PlainFrameCopy);
BENCHMARK(BM_RestoreBackgroundWhole);
BENCHMARK(BM_RestoreBackgroundPageView);
BENCHMARK(BM_BlendBoxMenuEntry);
BENCHMARK(BM_DrawTextFullLine);
