// The music through the whole program, headless: the intro's SID song, the
// hand-over to tune 1, the tune tabs and the mute tab, each heard in the
// session's recording where its click is; and a program without sound.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/program.h"
#include "audio/mixer.h"
#include "audio/sid_player.h"
#include "audio/xm_player.h"
#include "content/blobs.h"
#include "display/keys.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_loop.h"
#include "reader/state.h"
#include "tests/audio/audio_fixture.h"

namespace {

void Click(int frame, int x, int y) {
    HeadlessMoveAt(frame, x, y);
    HeadlessButtonAt(frame, 1);
    HeadlessButtonAt(frame + 1, 0);
}

// The first frame from `from` on (0-based, up to `within` later) where the
// recording continues exactly like `start` once the tune before it has faded
// out; -1 when it nowhere does.
int FindStart(const std::vector<int16_t>& all, int from, int within,
              const std::vector<int16_t>& start) {
    const std::vector<int16_t> rest = AfterRamp(start);
    for (int f = from; f <= from + within; ++f)
        if (Slice(all, static_cast<int64_t>(f) * kFrameSamples + kRampFrames,
                  static_cast<int64_t>(rest.size() / 2)) == rest)
            return f;
    return -1;
}

class Session : public ::testing::Test {
  protected:
    void SetUp() override {
        XmPlayer::Stop();
        SidPlayer::Stop();
        HeadlessReset();
    }
};

TEST_F(Session, NoAudioDeviceLeavesTheMagazineRunning) {
    HeadlessAudioReset(1);
    HeadlessKeyAt(10, VK_SPACE, 1); // closes the error box
    HeadlessKeyAt(12, VK_SPACE, 0);
    Click(30, 400, 500);
    Click(60, 374, 24); // tune tab 2
    HeadlessSetFrameLimit(120);
    EXPECT_EQ(RunHeadless(), 0);
    EXPECT_GT(HeadlessFrameCount(), 100);
    EXPECT_GT(ReaderState.headingPhase, 0) << "the magazine ran";
    EXPECT_EQ(ReaderState.currentTune, 2);
    EXPECT_EQ(HeadlessErrorCount(), 1) << "the SID player's box, once";
    EXPECT_STREQ(HeadlessErrorTitle(), "Error");
}

// Frames are 0-based in the recording: the audio of present N is frame N-1.
TEST_F(Session, EachClickIsHeardWithinTwoFramesOfIt) {
    struct Step {
        const char* what;
        int frame, x, y;
        const unsigned char* tune; // what follows: a fresh start of it, or silence (nullptr)
        int32_t size;
    } steps[] = {
        {"the intro ends: tune 1", 120, 400, 300, BlobTune1, static_cast<int32_t>(BlobTune1Size)},
        {"tune tab 2", 300, 374, 24, BlobTune2, static_cast<int32_t>(BlobTune2Size)},
        {"tune tab 3", 480, 399, 24, BlobTune3, static_cast<int32_t>(BlobTune3Size)},
        {"tune tab 4", 660, 424, 24, BlobTune4, static_cast<int32_t>(BlobTune4Size)},
        {"mute", 840, 740, 68, nullptr, 0},
        {"un-mute: tune 4 from its start", 960, 740, 68, BlobTune4,
         static_cast<int32_t>(BlobTune4Size)},
    };
    const int end = 1100;
    for (const Step& s : steps)
        Click(s.frame, s.x, s.y);
    HeadlessAudioRecord(1);
    HeadlessSetFrameLimit(end);
    ASSERT_EQ(RunHeadless(), 0);
    std::vector<int16_t> all(HeadlessAudioSamples(),
                             HeadlessAudioSamples() + HeadlessAudioFrames() * 2);
    ASSERT_GE(static_cast<int>(all.size() / 2 / kFrameSamples), end);

    std::string wav = ::testing::TempDir() + "vortella_session.wav";
    ASSERT_EQ(HeadlessAudioWriteWav(wav.c_str()), 1);
    std::FILE* f = std::fopen(wav.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 0, SEEK_END);
    EXPECT_EQ(std::ftell(f), static_cast<long>(44 + all.size() * 2)) << "a plain 16-bit stereo WAV";
    std::fclose(f);
    std::remove(wav.c_str());

    // The intro: the SID song from the first frame, heard before the first click.
    std::vector<int16_t> intro = Slice(all, 0, steps[0].frame * kFrameSamples);
    EXPECT_GT(RmsDb(intro), -30) << "the intro song plays";
    EXPECT_TRUE(Slice(all, 0, kFrameSamples) != Slice(all, kFrameSamples, kFrameSamples));

    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(s.what);
        int next = i + 1 < std::size(steps) ? steps[i + 1].frame : end - 1;
        if (s.tune) {
            std::vector<int16_t> fresh = FreshModule(s.tune, s.size, 30);
            int at = FindStart(all, s.frame - 1, 3, Slice(fresh, 0, 30 * kFrameSamples));
            ASSERT_NE(at, -1) << "the tune does not start from its beginning near frame "
                              << s.frame;
            EXPECT_LE(at - s.frame, 2) << "heard " << at - s.frame << " frames after the click";
        } else {
            int from = (s.frame + 2) * kFrameSamples;
            EXPECT_TRUE(Silent(Slice(all, from, (next - s.frame - 2) * kFrameSamples)))
                << "muted means silent";
        }
    }
}

} // namespace
