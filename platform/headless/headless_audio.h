// The headless audio output: the players render into an offline sink in
// lockstep with the presented frames (735 samples per frame at 44100 Hz).
#pragma once
#include <cstdint>

// Called by the headless display once per present: renders one frame of
// audio while someone listens or records (otherwise the players are not
// asked, and a SID tune never has its emulation made).
void HeadlessAudioFrame();
// The stereo samples (interleaved, 735 pairs) the last HeadlessAudioFrame
// rendered: silence before the first, or while the output is not open.
const int16_t* HeadlessAudioFrameSamples();
// Resets the sink (nobody listening, nothing kept, no fade under way);
// `fails` 1 makes the output refuse to open (no device).
void HeadlessAudioReset(int fails);
// Renders every frame's audio, keeping none of it.
void HeadlessAudioListen(int on);
// Starts keeping every rendered sample (interleaved stereo) for a WAV file.
void HeadlessAudioRecord(int on);
// Writes what was kept to a 16-bit stereo 44100 Hz WAV file, whole or not at
// all (files/whole_file.h); 1 on success, 0 with the reason in errno.
int HeadlessAudioWriteWav(const char* path);
// Samples (stereo frames) kept so far, and a pointer to them.
int64_t HeadlessAudioFrames();
const int16_t* HeadlessAudioSamples();
