// The PSID emulation over libsidplay2 and its reSID builder (the Windows
// build's: libsidplayfp has no source package that builds there).
#include <sidplay/builders/resid.h>
#include <sidplay/sidplay2.h>

#include <algorithm>

#include "audio/sid_emulation.h"

struct SidEmulation {
    SidTune tune; // (members end in reverse: the player before its chips and its tune)
    ReSIDBuilder builder{"vortella"};
    sidplay2 player;
    SidEmulation(const unsigned char* data, int32_t size)
        : tune(data, static_cast<uint_least32_t>(std::max(size, 0))) {}
};

namespace {

// One 6581 in a PAL machine (the clock forced, as libsidplayfp's PAL default
// does for a tune that names none), mono 16-bit at 44100 Hz, the filter on,
// no power-on delay, so every run sounds the same. 1 when the player took it.
int SetUp(sidplay2& player, ReSIDBuilder& builder) {
    builder.create(player.info().maxsids);
    if (!builder) return 0;
    builder.filter(true);
    sid2_config_t cfg = player.config();
    cfg.clockDefault = SID2_CLOCK_PAL;
    cfg.clockSpeed = SID2_CLOCK_PAL;
    cfg.clockForced = true;
    cfg.environment = sid2_envR;
    cfg.frequency = 44100;
    cfg.playback = sid2_mono;
    cfg.precision = 16;
    cfg.sampleFormat = SID2_LITTLE_SIGNED;
    cfg.sidDefault = SID2_MOS6581;
    cfg.sidModel = SID2_MOS6581;
    cfg.sidSamples = true;
    cfg.powerOnDelay = 0;
    cfg.sidEmulation = &builder;
    return player.config(cfg) == 0 ? 1 : 0;
}

} // namespace

// reSID makes its tables as its chips are made.
void SidEmulationWarmUp() {
    sidplay2 player;
    ReSIDBuilder builder("vortella-warmup");
    SetUp(player, builder);
}

SidEmulation* SidEmulationMake(const unsigned char* data, int32_t size, int32_t subtune) {
    auto* e = new SidEmulation(data, size);
    if (!SetUp(e->player, e->builder) || !e->tune.getStatus() ||
        !e->tune.selectSong(static_cast<uint_least16_t>(subtune + 1)) ||
        e->player.load(&e->tune) != 0) {
        delete e;
        return nullptr;
    }
    return e;
}

// This reSID comes out about 4.9 dB louder than libsidplayfp's on the same
// tune (RMS over the intro's first minute); the gain brings it to the same
// level, so the intro sits as loud against the magazine's music as elsewhere.
constexpr int32_t kLevelGain = 37283; // 0.569 in 1/65536

int SidEmulationRender(SidEmulation* e, int16_t* out, int samples) {
    if (samples <= 0) return 0;
    const int got =
        static_cast<int>(e->player.play(out, static_cast<uint_least32_t>(samples) * 2) / 2);
    for (int i = 0; i < got; ++i)
        out[i] = static_cast<int16_t>((out[i] * kLevelGain) >> 16);
    return got;
}

void SidEmulationFree(SidEmulation* e) {
    delete e;
}

// An opening rendered by libsidplayfp would not lead into this emulation's
// sound; none is needed, as reSID's tables are quick to make.
int SidEmulationPlaysOpenings() {
    return 0;
}
