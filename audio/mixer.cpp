#include "audio/mixer.h"

#include <cstring>

void AudioRender(int16_t* stereo, int frames) {
    std::memset(stereo, 0, sizeof(int16_t) * 2 * static_cast<size_t>(frames));
    XmRenderAdd(stereo, frames);
    SidRenderAdd(stereo, frames);
}
