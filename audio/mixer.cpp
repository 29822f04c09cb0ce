#include "audio/mixer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kBlockFrames = 1024;

struct Mix {
    int rampIn[SourceCount]; // frames of the source heard since it was switched in
    int32_t tail[kRampFrames * 2];
    int tailFrames; // tail frames still to play, from the start of `tail`
    int16_t scratch[kBlockFrames * 2];
    int32_t sum[kBlockFrames * 2];
} mix = {{kRampFrames, kRampFrames}, {}, 0, {}, {}};

int RenderSource(int source, int16_t* stereo, int frames) {
    return source == SourceXm ? XmRender(stereo, frames) : SidRender(stereo, frames);
}

// Renders `frames` (at most kBlockFrames) of a source into mix.scratch with
// its rising ramp applied; 0 when it is not playing.
int RenderRamped(int source, int frames) {
    if (!RenderSource(source, mix.scratch, frames)) return 0;
    int& heard = mix.rampIn[source];
    for (int i = 0; i < frames && heard < kRampFrames; ++i, ++heard) {
        mix.scratch[2 * i] = static_cast<int16_t>(mix.scratch[2 * i] * heard / kRampFrames);
        mix.scratch[2 * i + 1] = static_cast<int16_t>(mix.scratch[2 * i + 1] * heard / kRampFrames);
    }
    return 1;
}

} // namespace

void AudioRender(int16_t* stereo, int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kBlockFrames);
        std::memset(mix.sum, 0, sizeof(int32_t) * 2 * static_cast<size_t>(n));
        for (int source = 0; source < SourceCount; ++source) {
            if (!RenderRamped(source, n)) continue;
            for (int i = 0; i < 2 * n; ++i)
                mix.sum[i] += mix.scratch[i];
        }
        const int fromTail = std::min(n, mix.tailFrames);
        for (int i = 0; i < 2 * fromTail; ++i)
            mix.sum[i] += mix.tail[i];
        mix.tailFrames -= fromTail;
        std::memmove(mix.tail, mix.tail + 2 * fromTail,
                     sizeof(int32_t) * 2 * static_cast<size_t>(mix.tailFrames));
        for (int i = 0; i < 2 * n; ++i)
            stereo[i] = static_cast<int16_t>(std::clamp(mix.sum[i], -32768, 32767));
        stereo += 2 * n;
        frames -= n;
    }
}

void MixerSwitchIn(int source) {
    mix.rampIn[source] = 0;
}

void MixerSwitchOut(int source) {
    if (!RenderRamped(source, kRampFrames)) return;
    // What is left of an earlier tail keeps playing under this one.
    for (int i = mix.tailFrames * 2; i < kRampFrames * 2; ++i)
        mix.tail[i] = 0;
    for (int i = 0; i < kRampFrames; ++i) {
        const int left = kRampFrames - i;
        mix.tail[2 * i] += mix.scratch[2 * i] * left / kRampFrames;
        mix.tail[2 * i + 1] += mix.scratch[2 * i + 1] * left / kRampFrames;
    }
    mix.tailFrames = kRampFrames;
}

void MixerReset() {
    for (int& heard : mix.rampIn)
        heard = kRampFrames;
    mix.tailFrames = 0;
}
