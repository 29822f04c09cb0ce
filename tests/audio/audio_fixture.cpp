/*
 * Renders the players' sound through the headless sink and measures the recording. Samples are
 * interleaved left and right, so stereo frame n sits at indexes 2n and 2n + 1. StartFromSilence
 * brings players and sink to a known state with recording on; RenderFrames then advances the sink
 * and copies out just what that call added, for the other helpers to cut and measure.
 */
#include "tests/audio/audio_fixture.h"

#include <algorithm>
#include <cmath>

#include "audio/mixer.h"
#include "audio/sid_player.h"
#include "audio/xm_player.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"

std::vector<int16_t> RenderFrames(int frames) {
    int64_t from = HeadlessAudioFrames();
    for (int i = 0; i < frames; ++i)
        HeadlessAudioFrame();
    const int16_t* s = HeadlessAudioSamples();
    return std::vector<int16_t>(s + from * 2, s + HeadlessAudioFrames() * 2);
}

std::vector<int16_t> FreshModule(const unsigned char* data, int32_t size, int frames) {
    XmPlayer::Stop();
    RenderFrames(1); // whatever played has faded out
    XmPlayer::PlayModule(data, size);
    std::vector<int16_t> out = RenderFrames(frames);
    XmPlayer::Stop();
    return out;
}

std::vector<int16_t> Slice(const std::vector<int16_t>& all, int64_t fromFrame, int64_t frames) {
    // Both ends are clamped, so a window past the recording comes back shorter or empty: 100
    // frames from 700 of a 735-frame recording give 35.
    int64_t a = std::clamp<int64_t>(fromFrame * 2, 0, static_cast<int64_t>(all.size()));
    int64_t b = std::clamp<int64_t>((fromFrame + frames) * 2, 0, static_cast<int64_t>(all.size()));
    return std::vector<int16_t>(all.begin() + a, all.begin() + b);
}

std::vector<int16_t> AfterRamp(const std::vector<int16_t>& s) {
    return Slice(s, kRampFrames, static_cast<int64_t>(s.size() / 2));
}

int LargestStep(const std::vector<int16_t>& s, int64_t from, int64_t to) {
    int most = 0;
    for (int64_t i = std::max<int64_t>(from, 1);
         i < to && 2 * i + 1 < static_cast<int64_t>(s.size()); ++i)
        for (int c = 0; c < 2; ++c)
            most = std::max(most, std::abs(s[2 * i + c] - s[2 * (i - 1) + c]));
    return most;
}

double RmsDb(const std::vector<int16_t>& s, size_t from, size_t count) {
    // A count of 0 means up to the end; both arguments count single samples, not stereo frames.
    if (count == 0) count = s.size() - from;
    double sum = 0;
    for (size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    double rms = std::sqrt(sum / std::max<size_t>(count, 1)) / 32768.0;
    // Digital silence has no logarithm, so it reads -200; a constant 16384 reads about -6 dB.
    return rms > 0 ? 20 * std::log10(rms) : -200;
}

int Peak(const std::vector<int16_t>& s) {
    int p = 0;
    for (int16_t v : s)
        p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

bool Silent(const std::vector<int16_t>& s) {
    return std::all_of(s.begin(), s.end(), [](int16_t v) { return v == 0; });
}

void StartFromSilence() {
    XmPlayer::Stop();
    SidPlayer::Stop();
    SidPlayer::SetOpening(nullptr, 0);
    HeadlessReset();
    HeadlessAudioRecord(1);
}
