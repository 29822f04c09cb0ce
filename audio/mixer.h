// The mix the audio output plays: whatever player is switched in renders
// into one stereo buffer. Called by the output (audio/sdl_output.cpp on the
// device's thread, audio/headless_output.cpp once per present) while it holds
// the output lock; the players swap themselves in and out under that lock.
#pragma once
#include <cstdint>

// Fills `frames` stereo frames (interleaved, 16-bit) from the players that
// are switched in; silence when none is.
void AudioRender(int16_t* stereo, int frames);

// The players' halves of the mix (audio/xm_player.cpp, audio/sid_player.cpp):
// each adds its output to the buffer, saturating; 0 when it is not playing.
int XmRenderAdd(int16_t* stereo, int frames);
int SidRenderAdd(int16_t* stereo, int frames);
