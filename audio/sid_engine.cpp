#include "audio/sid_engine.h"

#include <sidplayfp/SidConfig.h>
#include <sidplayfp/builders/residfp.h>
#include <sidplayfp/sidplayfp.h>

#include "audio/fnv.h"

void SidEngineSetUp(sidplayfp& engine, ReSIDfpBuilder& builder) {
    builder.create(1);
    builder.filter(true);
    SidConfig cfg = engine.config();
    cfg.frequency = 44100;
    cfg.playback = SidConfig::MONO;
    cfg.samplingMethod = SidConfig::INTERPOLATE;
    cfg.fastSampling = false;
    cfg.powerOnDelay = 0; // the same sound on every run
    cfg.defaultC64Model = SidConfig::PAL;
    cfg.defaultSidModel = SidConfig::MOS6581;
    cfg.sidEmulation = &builder;
    engine.config(cfg);
}

uint64_t SidOpeningKey(const unsigned char* tune, int32_t size, int32_t subtune) {
    return Fnv64(tune, size) ^
           (static_cast<uint64_t>(static_cast<uint32_t>(subtune)) * 0x9E3779B97F4A7C15ull);
}
