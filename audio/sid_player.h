// The PSID player (the intro tune).
#pragma once
#include <cstdint>

namespace SidPlayer {
// Starts building the emulation's tables in the background (once per
// process), so a later start of a tune finds them made. The real program
// calls it first thing.
void Prepare();
// The first samples of the tune StartTune is given next, rendered ahead of
// time with the player's own settings (an opening, audio/sid_engine.h).
// StartTune plays them while the emulation is made, when they were rendered
// from the same tune and sub-tune; otherwise it ignores them.
void SetOpening(const unsigned char* opening, int32_t size);
// Loads the tune and readies the 0-based sub-tune from its start, paused.
// A tune whose header an emulator cannot take (PsidTuneUsable) is no tune:
// nothing plays and nullptr is returned. When the output cannot be opened
// the device's error text is returned for the caller to show.
const char* StartTune(const unsigned char* data, int32_t size, int32_t subtune);
// The output starts playing. No effect when no tune is started.
void Resume();
// No more audio (the last 5 ms fade out in the mix).
void Stop();
// Waits for the player's own threads (the table build, an emulation being
// made), which the end of the process must not cut off: libsidplayfp's
// tables are torn down with the process's other statics. Playback goes on;
// at the end the output is closed first (AudioOutputClose), so that no
// render runs while the statics go.
void Finish();
} // namespace SidPlayer
