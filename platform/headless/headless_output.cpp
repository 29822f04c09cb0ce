// The headless audio output: an offline sink that renders the mix in lockstep
// with the presented frames, 735 stereo samples per present, and can keep
// them for a WAV file.
#include <cstdio>
#include <vector>

#include "audio/audio_out.h"
#include "audio/mixer.h"
#include "display/whole_file.h"
#include "platform/headless/headless_audio.h"

namespace {
constexpr int kFrameSamples = 44100 / 60;

struct Sink {
    int fails;
    int open;
    int listening;
    int recording;
    std::vector<int16_t> kept;
    int16_t frame[kFrameSamples * 2];
} sink;

void Put16(std::FILE* f, int v) {
    std::fputc(v & 0xFF, f);
    std::fputc((v >> 8) & 0xFF, f);
}
void Put32(std::FILE* f, uint32_t v) {
    Put16(f, static_cast<int>(v & 0xFFFF));
    Put16(f, static_cast<int>(v >> 16));
}
} // namespace

int AudioOutputOpen() {
    if (sink.fails) return 0;
    sink.open = 1;
    return 1;
}
const char* AudioOutputError() {
    return "No sound device is installed.";
}
int AudioOutputOffline() {
    return 1;
}
void AudioOutputClose() {
    sink.open = 0;
}
void AudioOutputLock() {}
void AudioOutputUnlock() {}

void HeadlessAudioFrame() {
    if (!sink.listening && !sink.recording) return; // nobody hears it: the players are not asked
    if (!sink.open) {
        for (int16_t& s : sink.frame)
            s = 0;
    } else {
        AudioRender(sink.frame, kFrameSamples);
    }
    if (sink.recording)
        sink.kept.insert(sink.kept.end(), sink.frame, sink.frame + kFrameSamples * 2);
}

void HeadlessAudioReset(int fails) {
    sink.fails = fails;
    sink.open = 0;
    sink.listening = 0;
    sink.recording = 0;
    sink.kept.clear();
    MixerReset();
}

void HeadlessAudioListen(int on) {
    sink.listening = on;
}

void HeadlessAudioRecord(int on) {
    sink.recording = on;
    if (on) sink.kept.reserve(static_cast<size_t>(kFrameSamples) * 2 * 60 * 120);
}

int HeadlessAudioWriteWav(const char* path) {
    WholeFile w;
    if (!WholeFileOpen(&w, path)) return 0;
    std::FILE* f = w.file;
    uint32_t bytes = static_cast<uint32_t>(sink.kept.size() * 2);
    std::fputs("RIFF", f);
    Put32(f, 36 + bytes);
    std::fputs("WAVEfmt ", f);
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, 2);
    Put32(f, 44100);
    Put32(f, 44100 * 4);
    Put16(f, 4);
    Put16(f, 16);
    std::fputs("data", f);
    Put32(f, bytes);
    for (int16_t s : sink.kept)
        Put16(f, s);
    return WholeFileClose(&w, 1);
}

int64_t HeadlessAudioFrames() {
    return static_cast<int64_t>(sink.kept.size() / 2);
}
const int16_t* HeadlessAudioSamples() {
    return sink.kept.data();
}
