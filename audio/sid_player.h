// The PSID player (the intro tune).
#pragma once
#include <cstdint>

namespace SidPlayer {
// Starts setting up the emulation's tables in the background (once per
// process), so StartTune does not keep the first frame waiting.
void Prepare();
// Loads the tune, runs its init routine for the 0-based sub-tune and queues
// the first audio, paused. Device errors are shown in an "Error" box.
void StartTune(const unsigned char* data, int32_t size, int32_t subtune);
// The output starts playing. No effect when no output is open.
void Resume();
// No more audio; what is queued is discarded.
void Stop();
}  // namespace SidPlayer
