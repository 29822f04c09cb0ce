// The two players on rendered audio: stopping, restarting, data that is not
// a module, a missing device, the SID tune's pause and sub-tune.
#include <gtest/gtest.h>

#include <sidplayfp/SidConfig.h>
#include <sidplayfp/SidTune.h>
#include <sidplayfp/SidTuneInfo.h>
#include <sidplayfp/builders/residfp.h>
#include <sidplayfp/sidplayfp.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/headless_audio.h"
#include "audio/sid_player.h"
#include "audio/xm_player.h"
#include "content/blobs.h"
#include "display/headless.h"
#include "tests/audio/audio_fixture.h"

namespace {

struct Module {
    const unsigned char* data;
    int32_t size;
};
const Module kTunes[5] = {{nullptr, 0},
                          {BlobTune1, static_cast<int32_t>(BlobTune1Size)},
                          {BlobTune2, static_cast<int32_t>(BlobTune2Size)},
                          {BlobTune3, static_cast<int32_t>(BlobTune3Size)},
                          {BlobTune4, static_cast<int32_t>(BlobTune4Size)}};

// A sink that records, no player switched in, no error box shown yet.
class SilentStart : public ::testing::Test {
  protected:
    void SetUp() override { StartFromSilence(); }
};

using XmPlayback = SilentStart;
using SidPlayback = SilentStart;

TEST_F(XmPlayback, StopTwiceOrBeforeAnyPlayIsHarmless) {
    XmPlayer::Stop();
    XmPlayer::Stop();
    EXPECT_TRUE(Silent(RenderFrames(20)));
    ASSERT_NE(XmPlayer::PlayModule(kTunes[1].data, kTunes[1].size), 0);
    EXPECT_FALSE(Silent(RenderFrames(60)));
    XmPlayer::Stop();
    XmPlayer::Stop();
    EXPECT_TRUE(Silent(RenderFrames(20))) << "Stop has ended playback when it returns";
}

// Whatever played before, and however long, the next PlayModule starts its
// module from the first order: the same samples as a fresh start.
TEST_F(XmPlayback, PlayModuleStartsFromTheBeginningWhateverPlayedBefore) {
    struct Case {
        const char* what;
        int first, framesBefore, stopBetween, second;
    } cases[] = {
        {"the same tune again mid-play", 1, 300, 0, 1},
        {"another tune mid-play", 1, 200, 0, 2},
        {"stop, then the same tune (mute and un-mute)", 4, 400, 1, 4},
        {"stop, then another tune", 3, 50, 1, 2},
        {"a tune right after it started", 2, 1, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int16_t> fresh = FreshModule(kTunes[c.second].data, kTunes[c.second].size, 90);
        XmPlayer::PlayModule(kTunes[c.first].data, kTunes[c.first].size);
        RenderFrames(c.framesBefore);
        if (c.stopBetween) {
            XmPlayer::Stop();
            EXPECT_TRUE(Silent(RenderFrames(10)));
        }
        EXPECT_NE(XmPlayer::PlayModule(kTunes[c.second].data, kTunes[c.second].size), 0);
        EXPECT_TRUE(RenderFrames(90) == fresh);
        XmPlayer::Stop();
    }
}

TEST_F(XmPlayback, DataThatIsNotAnXmModuleReturnsZeroAndStopsWhatPlayed) {
    static unsigned char fakeHeader[400];
    std::memcpy(fakeHeader, "Extended Module: ", 17);  // the right magic over nothing valid
    static const unsigned char modHeader[] = "M.K.-not-an-extended-module";
    struct Case {
        const char* what;
        const unsigned char* data;
        int32_t size;
    } cases[] = {
        {"no data", nullptr, 0},
        {"the PSID tune", BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize)},
        {"the magic and zeros", fakeHeader, sizeof fakeHeader},
        {"a module cut inside its header", BlobTune1, 40},
        {"other bytes", modHeader, sizeof modHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmPlayer::PlayModule(kTunes[1].data, kTunes[1].size);
        RenderFrames(5);
        EXPECT_EQ(XmPlayer::PlayModule(c.data, c.size), 0);
        EXPECT_TRUE(Silent(RenderFrames(20)));
    }
}

TEST_F(XmPlayback, NoOutputDeviceReturnsZeroAndPlaysNothing) {
    HeadlessAudioReset(1);
    HeadlessAudioRecord(1);
    EXPECT_EQ(XmPlayer::PlayModule(kTunes[2].data, kTunes[2].size), 0);
    EXPECT_TRUE(Silent(RenderFrames(20)));
    EXPECT_EQ(HeadlessErrorCount(), 0) << "the XM player shows no box";
}

TEST_F(XmPlayback, TheCallLogKeepsPlaysAndStopsInOrder) {
    XmPlayer::ResetCallLog();
    XmPlayer::Stop();
    XmPlayer::PlayModule(kTunes[3].data, kTunes[3].size);
    ASSERT_EQ(XmPlayer::CallCount(), 2);
    EXPECT_EQ(XmPlayer::CallAt(0).kind, 'S');
    EXPECT_EQ(XmPlayer::CallAt(1).kind, 'P');
    EXPECT_EQ(XmPlayer::CallAt(1).data, kTunes[3].data);
    EXPECT_EQ(XmPlayer::CallAt(1).size, kTunes[3].size);
}

TEST_F(SidPlayback, QueuedPausedUntilResumeAndSilentAfterStop) {
    SidPlayer::Resume();  // nothing started: no effect
    EXPECT_TRUE(Silent(RenderFrames(5)));
    SidPlayer::StartTune(BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize), 2);
    EXPECT_TRUE(Silent(RenderFrames(10))) << "paused until Resume";
    SidPlayer::Resume();
    EXPECT_GT(RmsDb(RenderFrames(60)), -40);
    SidPlayer::Stop();
    EXPECT_TRUE(Silent(RenderFrames(10)));
    SidPlayer::Stop();
    EXPECT_TRUE(Silent(RenderFrames(5)));
    EXPECT_EQ(HeadlessErrorCount(), 0);
}

int MaxDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    if (a.size() != b.size()) return 65536;
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

// libsidplayfp on its own, song `song` (1-based), the player's settings:
// `frames` presented frames of mono samples.
std::vector<int16_t> DirectSong(unsigned song, int frames) {
    sidplayfp engine;
    ReSIDfpBuilder builder("test");
    builder.create(1);
    builder.filter(true);
    SidConfig cfg = engine.config();
    cfg.frequency = 44100;
    cfg.playback = SidConfig::MONO;
    cfg.samplingMethod = SidConfig::INTERPOLATE;
    cfg.fastSampling = false;
    cfg.powerOnDelay = 0;
    cfg.defaultC64Model = SidConfig::PAL;
    cfg.defaultSidModel = SidConfig::MOS6581;
    cfg.sidEmulation = &builder;
    engine.config(cfg);
    SidTune tune(BlobIntroSid, static_cast<uint_least32_t>(BlobIntroSidSize));
    tune.selectSong(song);
    engine.load(&tune);
    std::vector<int16_t> mono(static_cast<size_t>(frames) * kFrameSamples);
    size_t have = 0;
    while (have < mono.size()) have += engine.play(mono.data() + have, 882);
    mono.resize(static_cast<size_t>(frames) * kFrameSamples);
    return mono;
}

TEST_F(SidPlayback, TheZeroBasedSubTuneTwoIsSongThreeOfFour) {
    SidTune tune(BlobIntroSid, static_cast<uint_least32_t>(BlobIntroSidSize));
    ASSERT_TRUE(tune.getStatus()) << tune.statusString();
    EXPECT_EQ(tune.getInfo()->songs(), 4u);
    EXPECT_EQ(tune.getInfo()->startSong(), 3u);

    const int frames = 90;
    std::vector<int16_t> songs[5];
    for (unsigned s = 1; s <= 4; ++s) songs[s] = DirectSong(s, frames);
    SidPlayer::StartTune(BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize), 2);
    SidPlayer::Resume();
    std::vector<int16_t> stereo = RenderFrames(frames);
    SidPlayer::Stop();
    std::vector<int16_t> left(stereo.size() / 2), right(stereo.size() / 2);
    for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i], right[i] = stereo[2 * i + 1];
    EXPECT_TRUE(left == right) << "the mono voice goes to both channels";
    // libsidplayfp dithers its output by one step, so "the same" allows that.
    for (unsigned s = 1; s <= 4; ++s) EXPECT_EQ(MaxDifference(left, songs[s]) <= 2, s == 3) << "song " << s;
}

TEST_F(SidPlayback, NoOutputDeviceShowsOneErrorBoxAndStaysSilent) {
    HeadlessAudioReset(1);
    HeadlessAudioRecord(1);
    SidPlayer::StartTune(BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize), 2);
    SidPlayer::Resume();
    EXPECT_TRUE(Silent(RenderFrames(20)));
    EXPECT_EQ(HeadlessErrorCount(), 1);
    EXPECT_STREQ(HeadlessErrorTitle(), "Error");
    EXPECT_GT(std::strlen(HeadlessErrorText()), 0u) << "the system's text for the error";
}

}  // namespace
