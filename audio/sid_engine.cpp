/*
 * Creates the chip, then gives the player a changed copy of its own configuration, so settings not
 * named here stay as they were.
 */
#include "audio/sid_engine.h"

#include <sidplayfp/SidConfig.h>
#include <sidplayfp/builders/residfp.h>
#include <sidplayfp/sidplayfp.h>

void SidEngineSetUp(sidplayfp& engine, ReSIDfpBuilder& builder) {
    // The chip must exist before engine.config below takes it from the builder.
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
