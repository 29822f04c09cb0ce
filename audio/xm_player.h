// The XM module player.
#pragma once
#include <cstdint>

namespace XmPlayer {
// Stops whatever plays, then plays the module from its first order, looping
// at its restart position until Stop. Non-zero while playing; 0 when the
// output cannot be opened or the data is not an XM module.
int PlayModule(const unsigned char* data, int32_t size);
// Ends playback before it returns. Harmless when nothing plays.
void Stop();

// The calls made since the last ResetCallLog, for tests: kind 'P' with the
// module's address and size, or 'S'.
struct Call {
    char kind;
    const unsigned char* data;
    int32_t size;
};
void ResetCallLog();
int CallCount();
Call CallAt(int index);
}  // namespace XmPlayer
