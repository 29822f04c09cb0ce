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
#include <vector>

#include "audio/mixer.h"
#include "audio/sid_engine.h"
#include "audio/sid_player.h"
#include "audio/xm_player.h"
#include "content/blobs.h"
#include "content/format/format.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "tests/audio/audio_fixture.h"
#include "tests/audio/xm_calls.h"

namespace {

struct Module {
    const unsigned char* data;
    int32_t size;
};
// The tunes 1..BlobTunesCount; the cases below take tunes 1..4.
static_assert(BlobTunesCount >= 4, "the player's cases play tunes 1..4 of the issue");
const std::vector<Module> kTunes = [] {
    std::vector<Module> tunes = {{nullptr, 0}};
    for (int t = 0; t < BlobTunesCount; ++t)
        tunes.push_back({BlobTunes[t], static_cast<int32_t>(BlobTunesSizes[t])});
    return tunes;
}();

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
    EXPECT_TRUE(Silent(AfterRamp(RenderFrames(20)))) << "Stop has ended playback when it returns";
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
            EXPECT_TRUE(Silent(AfterRamp(RenderFrames(10))));
        }
        EXPECT_EQ(XmPlayer::PlayModule(kTunes[c.second].data, kTunes[c.second].size), 1);
        std::vector<int16_t> again = RenderFrames(90);
        // From silence the restart is exact from its first sample; over a
        // tune still playing, from the end of that tune's fade.
        if (c.stopBetween)
            EXPECT_TRUE(again == fresh);
        else
            EXPECT_TRUE(AfterRamp(again) == AfterRamp(fresh));
        XmPlayer::Stop();
    }
}

// A copy of a module with some bytes changed.
std::vector<unsigned char> Changed(const Module& m, int32_t keep, int at, int value) {
    std::vector<unsigned char> bytes(m.data, m.data + std::min(keep, m.size));
    if (at >= 0) bytes[static_cast<size_t>(at)] = static_cast<unsigned char>(value);
    return bytes;
}

// PlayModule says 1 only when playback really started; whatever it says, it
// has stopped what played before.
TEST_F(XmPlayback, OneOnlyWhenPlaybackStartsAndWhatPlayedStopsEitherWay) {
    static unsigned char fakeHeader[400];
    std::memcpy(fakeHeader, "Extended Module: ", 17); // the right magic over nothing valid
    static const unsigned char modHeader[] = "M.K.-not-an-extended-module";
    const std::vector<unsigned char> noOrders =
        Changed(kTunes[1], kTunes[1].size, 64, 0); // song length 0
    // Cut inside its last instrument's sample, one its opening does not play.
    const std::vector<unsigned char> cutShort = Changed(kTunes[2], kTunes[2].size - 1000, -1, 0);
    struct Case {
        const char* what;
        const unsigned char* data;
        int32_t size;
        int plays;
    } cases[] = {
        {"no data", nullptr, 0, 0},
        {"the PSID tune", BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize), 0},
        {"the magic and zeros", fakeHeader, sizeof fakeHeader, 0},
        {"a module cut inside its header", BlobTune1, 40, 0},
        {"other bytes", modHeader, sizeof modHeader, 0},
        {"a module with no orders (read and started, ends before its first sample)",
         noOrders.data(), static_cast<int32_t>(noOrders.size()), 0},
        {"a module cut short in its sample data (libxmp plays what it has)", cutShort.data(),
         static_cast<int32_t>(cutShort.size()), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmPlayer::PlayModule(kTunes[1].data, kTunes[1].size);
        RenderFrames(5);
        EXPECT_EQ(XmPlayer::PlayModule(c.data, c.size), c.plays);
        EXPECT_EQ(Silent(AfterRamp(RenderFrames(20))), c.plays == 0);
        XmPlayer::Stop();
    }
}

// Any number of distinct modules play in turn, each its own sound; one read
// before is read again when it comes back.
TEST_F(XmPlayback, ManyModulesInTurnEachPlaysItself) {
    std::vector<std::vector<unsigned char>> copies; // twelve modules at twelve addresses
    for (int i = 0; i < 12; ++i)
        copies.emplace_back(kTunes[1 + i % BlobTunesCount].data,
                            kTunes[1 + i % BlobTunesCount].data +
                                kTunes[1 + i % BlobTunesCount].size);
    std::vector<int16_t> fresh[kMaxTunes + 1];
    for (int n = 1; n <= BlobTunesCount; ++n)
        fresh[n] = FreshModule(kTunes[n].data, kTunes[n].size, 20);
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE("module " + std::to_string(i) + ", round " + std::to_string(round));
            EXPECT_EQ(
                XmPlayer::PlayModule(copies[i].data(), static_cast<int32_t>(copies[i].size())), 1);
            EXPECT_TRUE(AfterRamp(RenderFrames(20)) == AfterRamp(fresh[1 + i % BlobTunesCount]));
            XmPlayer::Stop();
            RenderFrames(1);
        }
}

// The same address and size with other bytes in them is another module.
TEST_F(XmPlayback, ABufferRewrittenInPlacePlaysItsNewModule) {
    const int32_t size = std::max(kTunes[1].size, kTunes[2].size);
    std::vector<unsigned char> buffer(static_cast<size_t>(size)), second(static_cast<size_t>(size));
    std::copy(kTunes[2].data, kTunes[2].data + kTunes[2].size,
              second.begin()); // the same bytes elsewhere
    std::vector<int16_t> freshSecond = FreshModule(second.data(), size, 30);
    std::copy(kTunes[1].data, kTunes[1].data + kTunes[1].size, buffer.begin());
    std::vector<int16_t> freshFirst = FreshModule(buffer.data(), size, 30);
    ASSERT_TRUE(freshFirst != freshSecond);

    std::fill(buffer.begin(), buffer.end(), 0);
    std::copy(kTunes[2].data, kTunes[2].data + kTunes[2].size, buffer.begin());
    EXPECT_TRUE(FreshModule(buffer.data(), size, 30) == freshSecond);
    EXPECT_EQ(XmPlayer::Load(buffer.data(), size), 1);
}

TEST_F(XmPlayback, NoOutputDeviceReturnsZeroAndPlaysNothing) {
    HeadlessAudioReset(1);
    HeadlessAudioRecord(1);
    EXPECT_EQ(XmPlayer::PlayModule(kTunes[2].data, kTunes[2].size), 0);
    EXPECT_TRUE(Silent(RenderFrames(20)));
    EXPECT_EQ(HeadlessErrorCount(), 0) << "the XM player shows no box";
}

TEST_F(XmPlayback, TheCallLogKeepsPlaysAndStopsInOrder) {
    XmCalls::Reset();
    XmPlayer::Stop();
    XmPlayer::PlayModule(kTunes[3].data, kTunes[3].size);
    ASSERT_EQ(XmCalls::Count(), 2);
    EXPECT_EQ(XmCalls::At(0).kind, 'S');
    EXPECT_EQ(XmCalls::At(1).kind, 'P');
    EXPECT_EQ(XmCalls::At(1).data, kTunes[3].data);
    EXPECT_EQ(XmCalls::At(1).size, kTunes[3].size);
}

TEST_F(SidPlayback, QueuedPausedUntilResumeAndSilentAfterStop) {
    SidPlayer::Resume(); // nothing started: no effect
    EXPECT_TRUE(Silent(RenderFrames(5)));
    EXPECT_EQ(SidPlayer::StartTune(BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize), 2),
              nullptr);
    EXPECT_TRUE(Silent(RenderFrames(10))) << "paused until Resume";
    SidPlayer::Resume();
    EXPECT_GT(RmsDb(RenderFrames(60)), -40);
    SidPlayer::Stop();
    EXPECT_TRUE(Silent(AfterRamp(RenderFrames(10))));
    SidPlayer::Stop();
    EXPECT_TRUE(Silent(RenderFrames(5)));
    EXPECT_EQ(HeadlessErrorCount(), 0);
}

std::vector<int16_t> MonoAfterRamp(const std::vector<int16_t>& mono) {
    return std::vector<int16_t>(mono.begin() + std::min<size_t>(kRampFrames, mono.size()),
                                mono.end());
}

int MaxDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    if (a.size() != b.size()) return 65536;
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

// libsidplayfp on its own, song `song` (1-based), the player's settings:
// `frames` presented frames of mono samples.
std::vector<int16_t> DirectSong(unsigned song, int frames) {
    sidplayfp engine;
    ReSIDfpBuilder builder("test");
    SidEngineSetUp(engine, builder);
    SidTune tune(BlobIntroSid, static_cast<uint_least32_t>(BlobIntroSidSize));
    tune.selectSong(song);
    engine.load(&tune);
    std::vector<int16_t> mono(static_cast<size_t>(frames) * kFrameSamples);
    size_t have = 0;
    while (have < mono.size())
        have += engine.play(mono.data() + have, 882);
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
    for (unsigned s = 1; s <= 4; ++s)
        songs[s] = DirectSong(s, frames);
    SidPlayer::StartTune(BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize), 2);
    SidPlayer::Resume();
    std::vector<int16_t> stereo = RenderFrames(frames);
    SidPlayer::Stop();
    std::vector<int16_t> left(stereo.size() / 2), right(stereo.size() / 2);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = stereo[2 * i], right[i] = stereo[2 * i + 1];
    EXPECT_TRUE(left == right) << "the mono voice goes to both channels";
    // libsidplayfp dithers its output by one step, so "the same" allows that.
    // The start rises from 0 over the ramp; from there on the samples are the song's.
    for (unsigned s = 1; s <= 4; ++s)
        EXPECT_EQ(MaxDifference(MonoAfterRamp(left), MonoAfterRamp(songs[s])) <= 2, s == 3)
            << "song " << s;
}

// With an opening the output plays it first and then goes on from the
// emulation at the very sample it has reached; an opening of another song
// is not played.
TEST_F(SidPlayback, AnOpeningHandsOverToTheEmulationSampleForSample) {
    const int frames = 150; // 2.5 s, past the 1.5 s opening
    struct Case {
        const char* what;
        int32_t subtune;
        unsigned song;
    } cases[] = {{"the opening's own song", 2, 3}, {"another song of the tune", 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFromSilence();
        SidPlayer::SetOpening(BlobIntroOpening, static_cast<int32_t>(BlobIntroOpeningSize));
        EXPECT_EQ(
            SidPlayer::StartTune(BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize), c.subtune),
            nullptr);
        SidPlayer::Resume();
        std::vector<int16_t> stereo = RenderFrames(frames);
        SidPlayer::Stop();
        std::vector<int16_t> left(stereo.size() / 2);
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = stereo[2 * i];
        EXPECT_LE(MaxDifference(MonoAfterRamp(left), MonoAfterRamp(DirectSong(c.song, frames))), 2);
    }
}

// The player hands the error to its caller (the program shows it in a box,
// tests/audio/program_test.cpp).
TEST_F(SidPlayback, NoOutputDeviceGivesTheDeviceErrorAndStaysSilent) {
    HeadlessAudioReset(1);
    HeadlessAudioRecord(1);
    const char* error =
        SidPlayer::StartTune(BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize), 2);
    SidPlayer::Resume();
    EXPECT_TRUE(Silent(RenderFrames(20)));
    ASSERT_NE(error, nullptr);
    EXPECT_GT(std::strlen(error), 0u) << "the system's text for the error";
    EXPECT_EQ(HeadlessErrorCount(), 0) << "no box from the player itself";
}

} // namespace
