#include "tests/audio/audio_fixture.h"

#include <algorithm>
#include <cmath>

#include "audio/headless_audio.h"
#include "audio/sid_player.h"
#include "audio/xm_player.h"
#include "display/headless.h"

std::vector<int16_t> RenderFrames(int frames) {
    int64_t from = HeadlessAudioFrames();
    for (int i = 0; i < frames; ++i) HeadlessAudioFrame();
    const int16_t* s = HeadlessAudioSamples();
    return std::vector<int16_t>(s + from * 2, s + HeadlessAudioFrames() * 2);
}

std::vector<int16_t> FreshModule(const unsigned char* data, int32_t size, int frames) {
    XmPlayer::Stop();
    XmPlayer::PlayModule(data, size);
    std::vector<int16_t> out = RenderFrames(frames);
    XmPlayer::Stop();
    return out;
}

std::vector<int16_t> Slice(const std::vector<int16_t>& all, int64_t fromFrame, int64_t frames) {
    int64_t a = std::clamp<int64_t>(fromFrame * 2, 0, static_cast<int64_t>(all.size()));
    int64_t b = std::clamp<int64_t>((fromFrame + frames) * 2, 0, static_cast<int64_t>(all.size()));
    return std::vector<int16_t>(all.begin() + a, all.begin() + b);
}

double RmsDb(const std::vector<int16_t>& s, size_t from, size_t count) {
    if (count == 0) count = s.size() - from;
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
    double rms = std::sqrt(sum / std::max<size_t>(count, 1)) / 32768.0;
    return rms > 0 ? 20 * std::log10(rms) : -200;
}

int Peak(const std::vector<int16_t>& s) {
    int p = 0;
    for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

bool Silent(const std::vector<int16_t>& s) {
    return std::all_of(s.begin(), s.end(), [](int16_t v) { return v == 0; });
}

void StartFromSilence() {
    XmPlayer::Stop();
    SidPlayer::Stop();
    HeadlessReset();
    HeadlessAudioRecord(1);
}
