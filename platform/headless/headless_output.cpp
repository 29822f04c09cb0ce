// The headless audio output: an offline sink that renders the mix in lockstep
// with the presented frames, 735 stereo samples per present, and can keep
// them for a WAV file.
#include <cstdio>
#include <cstring>
#include <vector>

#include "audio/audio_out.h"
#include "audio/mixer.h"
#include "files/whole_file.h"
#include "platform/headless/headless_audio.h"

namespace {
// 44100 divides by 60 without a remainder, 735 pairs, so the sound never drifts against the
// presents.
constexpr int kFrameSamples = 44100 / 60;

struct Sink {
    int fails;
    int open;
    int listening;
    int recording;
    std::vector<int16_t> kept;
    int16_t frame[kFrameSamples * 2];
} sink;

// Low byte first, as WAV wants it. The masks work on negative samples too: -2 goes out as FE FF.
void Put16(std::vector<uint8_t>* out, int v) {
    out->push_back(static_cast<uint8_t>(v & 0xFF));
    out->push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
// Low half first, so 44100 (0xAC44) goes out as 44 AC 00 00.
void Put32(std::vector<uint8_t>* out, uint32_t v) {
    Put16(out, static_cast<int>(v & 0xFFFF));
    Put16(out, static_cast<int>(v >> 16));
}
void PutText(std::vector<uint8_t>* out, const char* text) {
    out->insert(out->end(), text, text + std::strlen(text));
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
// The mix is pulled by HeadlessAudioFrame within a present, not by a device callback, so there is
// no callback to hold off.
void AudioOutputLock() {}
void AudioOutputUnlock() {}

void HeadlessAudioFrame() {
    if (!sink.listening && !sink.recording) return; // nobody hears it: the players are not asked
    // A closed output still yields a frame of silence, so a recording keeps 735 pairs for each
    // present and stays in step with the pictures.
    if (!sink.open) {
        for (int16_t& s : sink.frame)
            s = 0;
    } else {
        AudioRender(sink.frame, kFrameSamples);
    }
    if (sink.recording)
        sink.kept.insert(sink.kept.end(), sink.frame, sink.frame + kFrameSamples * 2);
}

const int16_t* HeadlessAudioFrameSamples() {
    return sink.frame;
}

void HeadlessAudioReset(int fails) {
    sink.fails = fails;
    sink.open = 0;
    sink.listening = 0;
    sink.recording = 0;
    sink.kept.clear();
    std::memset(sink.frame, 0, sizeof sink.frame);
    MixerReset();
}

void HeadlessAudioListen(int on) {
    sink.listening = on;
}

void HeadlessAudioRecord(int on) {
    sink.recording = on;
    // Room for two minutes (7200 presents, 10,584,000 values); a longer recording grows the
    // vector. Switching on does not clear what is kept: a second recording is appended to the
    // first until HeadlessAudioReset.
    if (on) sink.kept.reserve(static_cast<size_t>(kFrameSamples) * 2 * 60 * 120);
}

int HeadlessAudioWriteWav(const char* path) {
    const uint32_t bytes = static_cast<uint32_t>(sink.kept.size() * 2);
    std::vector<uint8_t> wav;
    wav.reserve(44 + static_cast<size_t>(bytes));
    PutText(&wav, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: one kept frame is 2940 data bytes, so 2976
    // here in a file of 2984.
    Put32(&wav, 36 + bytes);
    PutText(&wav, "WAVEfmt ");
    Put32(&wav, 16);
    Put16(&wav, 1);
    Put16(&wav, 2);
    Put32(&wav, 44100);
    Put32(&wav, 44100 * 4);
    Put16(&wav, 4);
    Put16(&wav, 16);
    PutText(&wav, "data");
    Put32(&wav, bytes);
    for (int16_t s : sink.kept)
        Put16(&wav, s);
    return WriteWholeFile(path, wav.data(), wav.size());
}

int64_t HeadlessAudioFrames() {
    return static_cast<int64_t>(sink.kept.size() / 2);
}
// The pointer holds only until the next recorded frame or reset, as appending may move the buffer.
const int16_t* HeadlessAudioSamples() {
    return sink.kept.data();
}
