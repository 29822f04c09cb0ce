// The embedded tunes as files and as sound: the XM header the magazine
// relies on, a minute before each loops, and levels that neither clip nor
// whisper in the first minute of every tune and of the intro's song.
#include <gtest/gtest.h>

#include <xmp.h>

#include <cstring>

#include "audio/headless_audio.h"
#include "audio/sid_player.h"
#include "audio/xm_player.h"
#include "content/blobs.h"
#include "display/headless.h"
#include "tests/audio/audio_fixture.h"

namespace {

struct Tune {
    const char* name;
    const unsigned char* data;
    size_t size;
};
const Tune kTunes[] = {{"tune 1", BlobTune1, BlobTune1Size},
                       {"tune 2", BlobTune2, BlobTune2Size},
                       {"tune 3", BlobTune3, BlobTune3Size},
                       {"tune 4", BlobTune4, BlobTune4Size}};

int Word(const unsigned char* p, size_t at) { return p[at] | p[at + 1] << 8; }

TEST(TuneFiles, FourChannelXmModulesThatPlayAMinuteBeforeTheyLoop) {
    for (const Tune& t : kTunes) {
        SCOPED_TRACE(t.name);
        ASSERT_GT(t.size, 336u);
        EXPECT_EQ(std::memcmp(t.data, "Extended Module: ", 17), 0);
        EXPECT_EQ(t.data[37], 0x1A);
        EXPECT_EQ(Word(t.data, 58), 0x0104) << "version";
        EXPECT_EQ(Word(t.data, 66), 0) << "restart position";
        EXPECT_EQ(Word(t.data, 68), 4) << "channels";
        EXPECT_EQ(Word(t.data, 72), 31) << "instruments";
        EXPECT_EQ(Word(t.data, 76), 6) << "tempo";
        EXPECT_EQ(Word(t.data, 78), 125) << "BPM";

        xmp_context ctx = xmp_create_context();
        ASSERT_EQ(xmp_load_module_from_memory(ctx, t.data, static_cast<long>(t.size)), 0);
        xmp_module_info mi;
        xmp_get_module_info(ctx, &mi);
        EXPECT_EQ(mi.mod->chn, 4);
        EXPECT_GE(mi.seq_data[0].duration, 60000) << "milliseconds before the loop";
        xmp_release_module(ctx);
        xmp_free_context(ctx);
    }
}

class TuneLevels : public ::testing::Test {
  protected:
    void SetUp() override { StartFromSilence(); }
    // Below full scale, RMS -24..-10 dBFS over the minute, and no 5-second
    // window quieter than -40 dBFS.
    static void ExpectLevels(const std::vector<int16_t>& s) {
        EXPECT_LT(Peak(s), 32767) << "clipped";
        double rms = RmsDb(s);
        EXPECT_GE(rms, -24.0);
        EXPECT_LE(rms, -10.0);
        const size_t window = 5 * 44100 * 2;
        for (size_t from = 0; from + window <= s.size(); from += window)
            EXPECT_GT(RmsDb(s, from, window), -40.0) << "silent from " << from / 88200 << " s";
    }
};

TEST_F(TuneLevels, EveryXmTuneInItsFirstMinute) {
    for (const Tune& t : kTunes) {
        SCOPED_TRACE(t.name);
        ExpectLevels(FreshModule(t.data, static_cast<int32_t>(t.size), 60 * 60));
    }
}

TEST_F(TuneLevels, TheIntroSongInItsFirstMinute) {
    SidPlayer::StartTune(BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize), 2);
    SidPlayer::Resume();
    ExpectLevels(RenderFrames(60 * 60));
    SidPlayer::Stop();
}

}  // namespace
