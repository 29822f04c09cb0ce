// The embedded tunes as files and as sound: the XM header the magazine
// relies on, songs of their own (channels, tempo, length, samples, the
// effects they play), and levels that neither clip nor whisper over the
// whole of every tune before it loops and in the first minute of the intro's song.
#include <gtest/gtest.h>

#include <xmp.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "audio/sid_player.h"
#include "audio/xm_player.h"
#include "content/blobs.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "tests/audio/audio_fixture.h"

namespace {

struct Tune {
    const char* name;
    const unsigned char* data;
    size_t size;
};
// The issue's tunes, as the build composed them.
std::vector<Tune> IssueTunes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int t = 1; t <= BlobTunesCount; ++t)
            n.push_back("tune " + std::to_string(t));
        return n;
    }();
    std::vector<Tune> tunes;
    for (int t = 0; t < BlobTunesCount; ++t)
        tunes.push_back({names[static_cast<size_t>(t)].c_str(), BlobTunes[t], BlobTunesSizes[t]});
    return tunes;
}
const std::vector<Tune> kTunes = IssueTunes();

int Word(const unsigned char* p, size_t at) {
    return p[at] | p[at + 1] << 8;
}

// One tune loaded into libxmp for a look at its parts; released at the end of the scope.
struct Loaded {
    xmp_context ctx = xmp_create_context();
    xmp_module_info mi{};
    bool ok = false;
    explicit Loaded(const Tune& t) {
        ok = xmp_load_module_from_memory(ctx, t.data, static_cast<long>(t.size)) == 0;
        if (ok) xmp_get_module_info(ctx, &mi);
    }
    ~Loaded() {
        if (ok) xmp_release_module(ctx);
        xmp_free_context(ctx);
    }
    int DurationMs() const { return mi.seq_data[0].duration; }
};

TEST(TuneFiles, XmModulesOfFourToEightChannelsThatPlayOneAndAHalfToThreeMinutesBeforeTheyLoop) {
    std::set<int> tempos, lengths;
    int wide = 0;
    for (const Tune& t : kTunes) {
        SCOPED_TRACE(t.name);
        ASSERT_GT(t.size, 336u);
        EXPECT_EQ(std::memcmp(t.data, "Extended Module: ", 17), 0);
        EXPECT_EQ(t.data[37], 0x1A);
        EXPECT_EQ(Word(t.data, 58), 0x0104) << "version";
        EXPECT_EQ(Word(t.data, 66), 0) << "restart position";
        int channels = Word(t.data, 68);
        EXPECT_GE(channels, 4);
        EXPECT_LE(channels, 8);
        wide += channels > 4;
        EXPECT_EQ(Word(t.data, 72), 31) << "instruments";
        tempos.insert(Word(t.data, 78));

        Loaded m(t);
        ASSERT_TRUE(m.ok);
        EXPECT_EQ(m.mi.mod->chn, channels);
        EXPECT_GE(m.DurationMs(), 90000) << "milliseconds before the loop";
        EXPECT_LE(m.DurationMs(), 180000) << "milliseconds before the loop";
        lengths.insert(m.DurationMs() / 1000);
    }
    // The shipped set's design (another issue's tunes may share a tempo).
    if (!VORTELLA_ISSUE_SHIPPED) return;
    EXPECT_GE(wide, 2) << "tunes with more than four channels";
    EXPECT_EQ(tempos.size(), kTunes.size()) << "each tune its own tempo";
    EXPECT_EQ(lengths.size(), kTunes.size()) << "each tune its own length";
}

// Every tune is made of its own sounds: no sample (a drum kit above all) is
// the same in two tunes. The shipped set's design: another issue may bring
// a tune back.
TEST(TuneFiles, NoTwoTunesShareASample) {
    if (!VORTELLA_ISSUE_SHIPPED) GTEST_SKIP() << "a check of the shipped issue's tunes";
    for (size_t a = 0; a < kTunes.size(); ++a)
        for (size_t b = a + 1; b < kTunes.size(); ++b) {
            Loaded ma(kTunes[a]), mb(kTunes[b]);
            ASSERT_TRUE(ma.ok && mb.ok);
            for (int i = 0; i < ma.mi.mod->smp; ++i)
                for (int j = 0; j < mb.mi.mod->smp; ++j) {
                    const xmp_sample& x = ma.mi.mod->xxs[i];
                    const xmp_sample& y = mb.mi.mod->xxs[j];
                    int bytes = x.len * (x.flg & XMP_SAMPLE_16BIT ? 2 : 1);
                    bool same = x.len > 0 && x.len == y.len &&
                                (x.flg & XMP_SAMPLE_16BIT) == (y.flg & XMP_SAMPLE_16BIT) &&
                                std::memcmp(x.data, y.data, static_cast<size_t>(bytes)) == 0;
                    EXPECT_FALSE(same) << kTunes[a].name << " sample " << x.name << " is "
                                       << kTunes[b].name << " sample " << y.name;
                }
        }
}

// The tracker effects the four songs play between them (as libxmp reads them;
// E-commands by their sub-command).
TEST(TuneFiles, TheSongsPlayTheTrackerVocabulary) {
    std::set<int> used; // effect type, or 0xE0 | sub-command
    for (const Tune& t : kTunes) {
        Loaded m(t);
        ASSERT_TRUE(m.ok) << t.name;
        const xmp_module& mod = *m.mi.mod;
        for (int p = 0; p < mod.pat; ++p)
            for (int ch = 0; ch < mod.chn; ++ch) {
                const xmp_track& tr = *mod.xxt[mod.xxp[p]->index[ch]];
                for (int r = 0; r < tr.rows; ++r) {
                    const xmp_event& e = tr.event[r];
                    for (auto [type, param] : {std::pair{e.fxt, e.fxp}, std::pair{e.f2t, e.f2p}})
                        if (type || param) used.insert(type == 0x0E ? 0xE0 | param >> 4 : type);
                }
            }
    }
    const struct {
        int effect;
        const char* name;
    } kVocabulary[] = {
        {0x01, "portamento up"}, {0x02, "portamento down"}, {0x03, "tone portamento"},
        {0x08, "panning"},       {0x09, "sample offset"},   {0x0A, "volume slide"},
        {0x0B, "position jump"}, {0x0D, "pattern break"},   {0x0F, "speed or tempo"},
        {0xEC, "note cut"},      {0xED, "note delay"},      {0x00, "arpeggio"}};
    for (const auto& v : kVocabulary)
        EXPECT_TRUE(used.count(v.effect)) << v.name << " is played nowhere";
}

class TuneLevels : public ::testing::Test {
  protected:
    void SetUp() override { StartFromSilence(); }
    // Peak below -1 dBFS, RMS -24..-12 dBFS over the whole, and no 5-second
    // window quieter than -40 dBFS.
    static void ExpectLevels(const std::vector<int16_t>& s) {
        EXPECT_LT(Peak(s), 29205) << "louder than -1 dBFS";
        double rms = RmsDb(s);
        EXPECT_GE(rms, -24.0);
        EXPECT_LE(rms, -12.0);
        const size_t window = 5 * 44100 * 2;
        for (size_t from = 0; from + window <= s.size(); from += window)
            EXPECT_GT(RmsDb(s, from, window), -40.0) << "silent from " << from / 88200 << " s";
    }
};

TEST_F(TuneLevels, EveryXmTuneUntilItLoops) {
    for (const Tune& t : kTunes) {
        SCOPED_TRACE(t.name);
        int ms = Loaded(t).DurationMs();
        ExpectLevels(FreshModule(t.data, static_cast<int32_t>(t.size), ms * 60 / 1000));
    }
}

TEST_F(TuneLevels, TheIntroSongInItsFirstMinute) {
    SidPlayer::StartTune(BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize), 2);
    SidPlayer::Resume();
    ExpectLevels(RenderFrames(60 * 60));
    SidPlayer::Stop();
}

} // namespace
