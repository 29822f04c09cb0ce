// CPU per second of audio: each XM tune and the intro's SID song rendered
// through the headless sink (60 frames of 735 stereo samples).
#include <benchmark/benchmark.h>

#include "audio/sid_player.h"
#include "audio/xm_player.h"
#include "bench/baseline.h"
#include "content/blobs.h"
#include "platform/headless/headless_audio.h"

namespace {

void RenderOneSecond() {
    // 60 times 735 samples is 44100, one second at the players' rate.
    for (int i = 0; i < 60; ++i)
        HeadlessAudioFrame();
}

void BM_XmOneSecond(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    HeadlessAudioReset(0);
    HeadlessAudioListen(1);
    SidPlayer::Stop();
    XmPlayer::PlayModule(BlobTunes[n - 1], static_cast<int32_t>(BlobTunesSizes[n - 1]));
    for (auto _ : state)
        RenderOneSecond();
    XmPlayer::Stop();
}

void BM_SidOneSecond(benchmark::State& state) {
    HeadlessAudioReset(0);
    HeadlessAudioListen(1);
    XmPlayer::Stop();
    // The sub-tune counts from 0, so 2 is the third. StartTune leaves it paused; without Resume,
    // SidRender would return 0 at once.
    SidPlayer::StartTune(BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize), 2);
    SidPlayer::Resume();
    // The song plays on between iterations, so each times a later second.
    for (auto _ : state)
        RenderOneSecond();
    SidPlayer::Stop();
}

} // namespace

BENCHMARK(BM_PlainFrameCopy);
BENCHMARK(BM_XmOneSecond)->DenseRange(1, BlobTunesCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidOneSecond)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
