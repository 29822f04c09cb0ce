// The mix the audio output plays: whatever player is switched in renders
// into one stereo buffer. Called by the output (platform/sdl/sdl_output.cpp
// on the device's thread, platform/headless/headless_output.cpp once per
// present) while it holds the output lock; the players swap themselves in
// and out under that lock.
//
// No source starts or ends with a step: a player switched in rises from 0
// over the first kRampFrames of its output, and one switched out leaves a
// tail of its next kRampFrames falling to 0, played at once beside whatever
// starts next (so the next tune is not delayed at all).
#pragma once
#include <cstdint>

constexpr int kRampFrames = 220; // 5 ms at 44100 Hz

enum AudioSource { SourceXm, SourceSid, SourceCount };

// Fills `frames` stereo frames (interleaved, 16-bit) from the players that
// are switched in and the tail of the last one switched out; silence when
// there is neither.
void AudioRender(int16_t* stereo, int frames);

// Under the output lock, by a player that has just switched itself in: its
// output rises from 0.
void MixerSwitchIn(int source);
// Under the output lock, by a player about to switch itself out (it is
// still switched in): its next kRampFrames are rendered now as the falling
// tail, so the player is free as soon as the lock is released.
void MixerSwitchOut(int source);
// No tail and no ramp under way (the output's reset).
void MixerReset();

// The players' halves of the mix (audio/xm_player.cpp, audio/sid_player.cpp):
// each writes `frames` frames of its output and returns 1, or returns 0 and
// writes nothing when it is not playing.
int XmRender(int16_t* stereo, int frames);
int SidRender(int16_t* stereo, int frames);
