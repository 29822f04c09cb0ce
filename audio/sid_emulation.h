// The emulation behind SidPlayer (audio/sid_player.cpp), one per build:
// audio/sid_emulation_sidplayfp.cpp over libsidplayfp (Linux), or
// audio/sid_emulation_sidplay2.cpp over libsidplay2 with its reSID (Windows).
// Both emulate one 6581 in a PAL machine, mono at 44100 Hz, filter on.
#pragma once
#include <cstdint>

struct SidEmulation;

// Builds the emulation's tables, which the first emulation of a process would
// otherwise build; called on a thread of its own before the first Make.
void SidEmulationWarmUp();
// A fresh emulation with the tune loaded at the 0-based sub-tune and its init
// routine run; nullptr when the tune cannot be read or loaded.
SidEmulation* SidEmulationMake(const unsigned char* data, int32_t size, int32_t subtune);
// Renders up to `samples` mono samples; the count written, 0 once it stopped.
int SidEmulationRender(SidEmulation* emulation, int16_t* out, int samples);
void SidEmulationFree(SidEmulation* emulation);
// 1 when the openings rendered at build time (tools/sidopening, over
// libsidplayfp with audio/sid_engine.h's settings) are this emulation's own
// sound, so the player may play one while the emulation is made.
int SidEmulationPlaysOpenings();
