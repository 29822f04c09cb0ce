// The XM module player. It plays the modules it is given; which ones the
// magazine has is not its business.
#pragma once
#include <cstdint>

namespace XmPlayer {
// Reads the module into the player's cache without playing it, so a later
// PlayModule of the same bytes starts at once. 1 when it is cached.
int Load(const unsigned char* data, int32_t size);
// Stops whatever plays, then plays the module from its first order, looping
// at its restart position until Stop. 1 when the module was read and its
// playback started; 0 when the output cannot be opened, the data is not an
// XM module or libxmp cannot play it (nothing plays then).
int PlayModule(const unsigned char* data, int32_t size);
// Ends playback before it returns (the last 5 ms fade out in the mix).
// Harmless when nothing plays.
void Stop();

// Told of each PlayModule (kind 'P', with the module's address and size) and
// each Stop ('S') as it is made: a seam chosen at link time. The program
// links the one that does nothing (xm_calls_unwatched.cpp, in the player's
// library); a test that watches the calls links its own ahead of the
// library (tests/audio/xm_calls.cpp).
void CallMade(char kind, const unsigned char* data, int32_t size);
} // namespace XmPlayer
