// Placeholder until the headless sink lands.
#include "audio/audio_out.h"
#include "audio/headless_audio.h"

// Opening fails on every call, and the message below is the reason a caller can show.
int AudioOutputOpen() { return 0; }
const char* AudioOutputError() { return "no audio output"; }
void AudioOutputLock() {}
void AudioOutputUnlock() {}
void HeadlessAudioFrame() {}
void HeadlessAudioReset(int) {}
void HeadlessAudioRecord(int) {}
int HeadlessAudioWriteWav(const char*) { return 0; }
int64_t HeadlessAudioFrames() { return 0; }
// Null matches the frame count of 0: there are no samples to read.
const int16_t* HeadlessAudioSamples() { return nullptr; }
