// The audio output seam: one 44100 Hz, 16-bit stereo output, opened on first
// use and kept open. Implemented once per backend
// (platform/sdl/sdl_output.cpp, platform/headless/headless_output.cpp). The
// output pulls its samples from AudioRender (audio/mixer.h) on its own
// thread.
#pragma once

// Opens the output if it is not open yet. 1 when it is open, 0 when it
// cannot be opened (AudioOutputError then tells why).
int AudioOutputOpen();
const char* AudioOutputError();
// 1 when the output renders on its caller's clock rather than the wall's
// (the headless sink): a source may then wait for its data instead of
// playing silence.
int AudioOutputOffline();
// Ends the output for good (a later AudioOutputOpen opens it anew): once it
// returns, the output's thread has ended and AudioRender is not called
// again. The program's end calls it before anything the players use is torn
// down.
void AudioOutputClose();
// Held while the playing source is swapped, so the output never renders a
// half-changed player.
void AudioOutputLock();
void AudioOutputUnlock();
