// Placeholder until the SDL audio output lands.
#include "audio/audio_out.h"

int AudioOutputOpen() { return 0; }
const char* AudioOutputError() { return "no audio output"; }
void AudioOutputLock() {}
void AudioOutputUnlock() {}
