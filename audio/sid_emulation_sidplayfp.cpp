// The PSID emulation over libsidplayfp.
#include <sidplayfp/SidTune.h>
#include <sidplayfp/builders/residfp.h>
#include <sidplayfp/sidplayfp.h>

#include <algorithm>

#include "audio/sid_emulation.h"
#include "audio/sid_engine.h"

struct SidEmulation {
    SidTune tune; // (members end in reverse: the player before its chips and its tune)
    ReSIDfpBuilder builder{"vortella"};
    sidplayfp player;
    SidEmulation(const unsigned char* data, int32_t size)
        : tune(data, static_cast<uint_least32_t>(std::max(size, 0))) {}
};

// libsidplayfp builds its chip tables the first time a player is set up,
// which takes about half a second.
void SidEmulationWarmUp() {
    sidplayfp player;
    ReSIDfpBuilder builder("vortella-warmup");
    SidEngineSetUp(player, builder);
}

SidEmulation* SidEmulationMake(const unsigned char* data, int32_t size, int32_t subtune) {
    auto* e = new SidEmulation(data, size);
    SidEngineSetUp(e->player, e->builder);
    if (!e->tune.getStatus() || !e->tune.selectSong(static_cast<unsigned int>(subtune) + 1) ||
        !e->player.load(&e->tune)) {
        delete e;
        return nullptr;
    }
    return e;
}

int SidEmulationRender(SidEmulation* e, int16_t* out, int samples) {
    return static_cast<int>(e->player.play(out, static_cast<unsigned int>(std::max(samples, 0))));
}

void SidEmulationFree(SidEmulation* e) {
    delete e;
}

// The openings are rendered by libsidplayfp with the same settings.
int SidEmulationPlaysOpenings() {
    return 1;
}
