// The frame loop's side of the music on the real SDL output: how long the
// calls a click makes keep the main thread (a tune tab: Stop then
// PlayModule; the mute tab: Stop), while SDL's thread keeps rendering.
// The longest single call is reported as max_ms beside the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/program.h"
#include "audio/audio_out.h"
#include "audio/sid_player.h"
#include "audio/xm_player.h"
#include "bench/baseline.h"
#include "content/blobs.h"
#include "gfx/frame.h"
#include "host/backend.h"
#include "platform/sdl/sdl_window.h"
#include "reader/tunes.h"

namespace {

double Now() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PlayTuneN(int n) {
    XmPlayer::Stop();
    XmPlayer::PlayModule(BlobTunes[n - 1], static_cast<int32_t>(BlobTunesSizes[n - 1]));
}

// The first play of each tune loads its module.
void BM_FirstPlayOfEachTune(benchmark::State& state) {
    double most = 0;
    for (auto _ : state) {
        for (int n = 1; n <= BlobTunesCount; ++n) {
            double t = Now();
            PlayTuneN(n);
            most = std::max(most, Now() - t);
        }
        state.PauseTiming();
        XmPlayer::Stop();
        state.ResumeTiming();
    }
    state.counters["max_ms"] = most;
}

void BM_TuneTabSwitch(benchmark::State& state) {
    int n = 1;
    double most = 0;
    PlayTuneN(1);
    for (auto _ : state) {
        n = n % BlobTunesCount + 1;
        double t = Now();
        PlayTuneN(n);
        most = std::max(most, Now() - t);
    }
    state.counters["max_ms"] = most;
    XmPlayer::Stop();
}

void BM_MuteAndUnmute(benchmark::State& state) {
    double most = 0;
    PlayTuneN(2);
    for (auto _ : state) {
        double t = Now();
        XmPlayer::Stop();
        PlayTuneN(2);
        most = std::max(most, Now() - t);
    }
    state.counters["max_ms"] = most;
    XmPlayer::Stop();
}

void BM_SidStopThenTuneOne(benchmark::State& state) {
    double most = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SidPlayer::StartTune(BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize), 2);
        SidPlayer::Resume();
        state.ResumeTiming();
        double t = Now();
        SidPlayer::Stop();
        PlayTuneN(1);
        most = std::max(most, Now() - t);
    }
    state.counters["max_ms"] = most;
    XmPlayer::Stop();
}

// Whole magazine frames on the real screen (needs a display, e.g. Xvfb):
// every 30th frame a tune tab or the mute tab acts, as a click would, and
// the longest frame within two frames of an action is max_ms, beside the
// longest quiet frame, and the longest action call itself as call_max_ms.
void BM_MagazineFramesAroundSwitches(benchmark::State& state) {
    static int up = StartUp();
    if (!up) {
        state.SkipWithError("no display");
        return;
    }
    static int started = 0;
    if (!started) {
        BeginHandOver();
        FinishHandOver();
        started = 1;
    }
    int frame = 0, lastAction = -100, tune = 1;
    double most = 0, quiet = 0, action = 0;
    for (auto _ : state) {
        ++frame;
        double t = Now();
        if (frame % 30 == 0) {
            if (frame % 90 == 0)
                ToggleMute();
            else
                SelectTune(tune = tune % BlobTunesCount + 1);
            lastAction = frame;
            action = std::max(action, Now() - t);
        }
        // The pass as the SDL host's loop runs it (platform/sdl/sdl_loop.cpp).
        TakePassInput();
        MagazinePass();
        PresentFrame(FrameBuffer);
        SdlAwaitNextPass();
        PauseMs(kMagazineRestMs);
        double took = Now() - t;
        if (frame - lastAction <= 2)
            most = std::max(most, took);
        else
            quiet = std::max(quiet, took);
    }
    state.counters["max_ms"] = most;
    state.counters["quiet_max_ms"] = quiet;
    state.counters["call_max_ms"] = action;
}

} // namespace

BENCHMARK(BM_PlainFrameCopy);
BENCHMARK(BM_MagazineFramesAroundSwitches)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPlayOfEachTune)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TuneTabSwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MuteAndUnmute)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SidStopThenTuneOne)->Iterations(20)->Unit(benchmark::kMicrosecond);

// Google Benchmark's CSV output takes its counter columns from the first
// benchmark it reports and stops the run at a counter it has no column for
// (the plain copy has none, the frame case has three). This one holds every
// run back and reports them in one go at the end, so the columns are those
// of all runs, and a run without one of them leaves its field empty. (The
// library marks its CSV reporter deprecated; --benchmark_format=csv goes
// with it.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
class OneTableCsvReporter : public benchmark::CSVReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        held.insert(held.end(), runs.begin(), runs.end());
    }
    void Finalize() override {
        if (!held.empty()) CSVReporter::ReportRuns(held);
        CSVReporter::Finalize();
    }

  private:
    std::vector<Run> held;
};
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!AudioOutputOpen()) {
        std::fprintf(stderr, "no audio output: %s\n", AudioOutputError());
        return 1;
    }
    int csv = 0;
    for (int i = 1; i < argc; ++i)
        csv |= std::strcmp(argv[i], "--benchmark_format=csv") == 0;
    benchmark::Initialize(&argc, argv);
    if (csv) {
        OneTableCsvReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
