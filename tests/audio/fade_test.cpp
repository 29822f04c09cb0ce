// No cut steps: a tune that stops falls to 0 over 5 ms, one that starts
// rises from 0 over 5 ms, and a tune tab plays the old tune's fall under the
// new one's rise, so the new tune is not delayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <xmp.h>

#include "audio/mixer.h"
#include "audio/sid_player.h"
#include "audio/xm_player.h"
#include "content/blobs.h"
#include "tests/audio/audio_fixture.h"

namespace {

// What plays before a cut: an XM tune (1..BlobTunesCount) or the SID song
// (0); -1 nothing.
void Start(int source) {
    if (source > 0)
        XmPlayer::PlayModule(BlobTunes[source - 1],
                             static_cast<int32_t>(BlobTunesSizes[source - 1]));
    if (source == 0) {
        SidPlayer::StartTune(BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize), 2);
        SidPlayer::Resume();
    }
}

// The first frames of an XM tune straight from libxmp, with no rise.
std::vector<int16_t> DirectXm(int tune, int frames) {
    std::vector<int16_t> s(static_cast<size_t>(frames) * 2);
    xmp_context ctx = xmp_create_context();
    xmp_load_module_from_memory(ctx, BlobTunes[tune - 1],
                                static_cast<long>(BlobTunesSizes[tune - 1]));
    xmp_start_player(ctx, 44100, 0);
    xmp_play_buffer(ctx, s.data(), frames * 4, 0);
    xmp_end_player(ctx);
    xmp_release_module(ctx);
    xmp_free_context(ctx);
    return s;
}

// A rise no steeper than full scale in 5 ms.
constexpr int kRiseStep = 32768 / kRampFrames + 1;

struct Cut {
    const char* what;
    int before; // what plays up to the cut
    int after;  // what starts at the cut (-1: silence)
};

// The frame (30..240) at whose end the source is loudest: a cut to 0 there
// would be a step of that size.
int LoudestFrameEnd(const std::vector<int16_t>& s) {
    int best = 30;
    for (int f = 30; f <= 240; ++f)
        if (std::abs(s[2 * (f * kFrameSamples - 1)]) > std::abs(s[2 * (best * kFrameSamples - 1)]))
            best = f;
    return best;
}

TEST(Fades, NoStepAtAnyCut) {
    const Cut cuts[] = {
        {"the mute tab: an XM tune stops", 1, -1},
        {"a tune tab: tune 1 for tune 2", 1, 2},
        {"a tune tab: tune 3 again", 3, 3},
        {"the hand-over: the SID song stops", 0, -1},
        {"the hand-over without its pause: the SID song for tune 1", 0, 1},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.what);
        StartFromSilence();
        Start(c.before);
        std::vector<int16_t> through = RenderFrames(260); // the source left alone
        const int end = LoudestFrameEnd(through);
        const int64_t at =
            static_cast<int64_t>(end) * kFrameSamples; // the first sample after the cut
        ASSERT_GT(std::abs(through[2 * (at - 1)]), 1500) << "a cut there would click";

        StartFromSilence();
        Start(c.before);
        std::vector<int16_t> run = RenderFrames(end);
        if (c.before > 0) {
            XmPlayer::Stop();
        } else {
            SidPlayer::Stop();
        }
        Start(c.after);
        std::vector<int16_t> tail = RenderFrames(10);
        run.insert(run.end(), tail.begin(), tail.end());
        XmPlayer::Stop();
        SidPlayer::Stop();

        // The music's own steps around the cut, plus the new tune's first ones.
        int own = LargestStep(through, at - kRampFrames, at + kRampFrames);
        if (c.after > 0) own += LargestStep(DirectXm(c.after, kRampFrames), 0, kRampFrames);
        EXPECT_LE(LargestStep(run, at - 1, at + kRampFrames + 1), own + 2 * kRiseStep)
            << "cut at " << at << " from " << through[2 * (at - 1)];
        if (c.after < 0) {
            EXPECT_TRUE(Silent(Slice(run, at + kRampFrames, 5 * kFrameSamples)))
                << "silent after the fall";
        }
    }
}

TEST(Fades, EveryStartRisesFromZero) {
    for (int source = 0; source <= BlobTunesCount; ++source) {
        SCOPED_TRACE(source ? "XM tune " + std::to_string(source) : std::string("the SID song"));
        StartFromSilence();
        Start(source);
        std::vector<int16_t> s = RenderFrames(5);
        XmPlayer::Stop();
        SidPlayer::Stop();
        for (int i = 0; i < kRampFrames; ++i)
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_LE(std::abs(s[2 * i + ch]), i * kRiseStep) << "sample " << i;
        EXPECT_FALSE(Silent(AfterRamp(s)));
    }
}

} // namespace
