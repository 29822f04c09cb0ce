// The audio output on SDL: one 44100 Hz 16-bit stereo device, opened on
// first use and kept open for the whole run (closing one blocks for tens of
// milliseconds), pulling its samples from the mix on SDL's audio thread. It
// is closed at the program's end only, which waits for that thread.
#include <SDL.h>

#include <cstdio>

#include "audio/audio_out.h"
#include "audio/mixer.h"

namespace {
struct Output {
    SDL_AudioDeviceID device;
    int failed;
    char error[256];
} out;

void Pull(void*, Uint8* stream, int bytes) {
    AudioRender(reinterpret_cast<int16_t*>(stream), bytes / 4);
}
} // namespace

int AudioOutputOpen() {
    if (out.device) return 1;
    if (out.failed) return 0; // a missing device does not come back; asking again would stall
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::snprintf(out.error, sizeof out.error, "%s", SDL_GetError());
        out.failed = 1;
        return 0;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Pull;
    SDL_AudioSpec have{};
    out.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!out.device) {
        std::snprintf(out.error, sizeof out.error, "%s", SDL_GetError());
        out.failed = 1;
        return 0;
    }
    SDL_PauseAudioDevice(out.device, 0);
    return 1;
}

const char* AudioOutputError() {
    return out.error[0] ? out.error : "no audio output";
}

int AudioOutputOffline() {
    return 0;
}

void AudioOutputClose() {
    if (!out.device) return;
    // SDL stops the device and joins its thread before this returns.
    SDL_CloseAudioDevice(out.device);
    out.device = 0;
}

void AudioOutputLock() {
    if (out.device) SDL_LockAudioDevice(out.device);
}
void AudioOutputUnlock() {
    if (out.device) SDL_UnlockAudioDevice(out.device);
}
