// The PSID player over libsidplayfp. The engine is made in StartTune (a
// start-up call); the output's thread renders it while it is switched in and not
// paused, one 50 Hz frame (882 samples) at a time, the mono voice written to
// both channels.
#include "audio/sid_player.h"

#include <sidplayfp/SidConfig.h>
#include <sidplayfp/SidTune.h>
#include <sidplayfp/builders/residfp.h>
#include <sidplayfp/sidplayfp.h>

#include <algorithm>
#include <thread>

#include "audio/audio_out.h"
#include "audio/mixer.h"
#include "display/display.h"

namespace SidPlayer {
namespace {

// libsidplayfp must be asked for a few hundred samples at least.
constexpr int kFrameSamples = 882;

struct Player {
    sidplayfp* engine;
    ReSIDfpBuilder* builder;
    SidTune* tune;
    int active;  // switched in (read by the output's thread under the lock)
    int paused;
    short frame[kFrameSamples];
    int have, pos;
} sid;

// One 6581 in a PAL machine, mono at 44100 Hz, with the filter on.
void SetUp(sidplayfp& engine, ReSIDfpBuilder& builder) {
    builder.create(1);
    builder.filter(true);
    SidConfig cfg = engine.config();
    cfg.frequency = 44100;
    cfg.playback = SidConfig::MONO;
    cfg.samplingMethod = SidConfig::INTERPOLATE;
    cfg.fastSampling = false;
    cfg.powerOnDelay = 0;  // the same sound on every run
    cfg.defaultC64Model = SidConfig::PAL;
    cfg.defaultSidModel = SidConfig::MOS6581;
    cfg.sidEmulation = &builder;
    engine.config(cfg);
}

// A fresh engine for every tune: a reused one carries the last tune's chip
// state into the next start.
void MakeEngine() {
    delete sid.engine;
    delete sid.builder;
    sid.engine = new sidplayfp;
    sid.builder = new ReSIDfpBuilder("vortella");
    SetUp(*sid.engine, *sid.builder);
}

// libsidplayfp builds its chip tables the first time an engine is set up,
// which takes about half a second; Prepare does that on a thread of its own
// while the display opens, and StartTune waits for it.
struct Warmup {
    std::thread thread;
    void Join() {
        if (thread.joinable()) thread.join();
    }
    ~Warmup() { Join(); }
} warmup;

void BuildTables() {
    sidplayfp engine;
    ReSIDfpBuilder builder("vortella-warmup");
    SetUp(engine, builder);
}

void Switch(int active, int paused) {
    AudioOutputLock();
    sid.active = active;
    sid.paused = paused;
    AudioOutputUnlock();
}

}  // namespace

void Prepare() {
    static int prepared = 0;
    if (prepared) return;
    prepared = 1;
    warmup.thread = std::thread(BuildTables);
}

void StartTune(const unsigned char* data, int32_t size, int32_t subtune) {
    Switch(0, 1);
    warmup.Join();
    MakeEngine();
    delete sid.tune;
    sid.tune = new SidTune(data, static_cast<uint_least32_t>(std::max(size, 0)));
    if (!sid.tune->getStatus()) return;
    sid.tune->selectSong(static_cast<unsigned int>(subtune) + 1);
    if (!sid.engine->load(sid.tune)) return;
    if (!AudioOutputOpen()) {
        ShowErrorBox("Error", AudioOutputError());
        return;
    }
    // The first audio is queued now; Resume lets the output play it.
    sid.have = static_cast<int>(sid.engine->play(sid.frame, kFrameSamples));
    sid.pos = 0;
    Switch(1, 1);
}

void Resume() {
    AudioOutputLock();
    if (sid.active) sid.paused = 0;
    AudioOutputUnlock();
}

void Stop() { Switch(0, 1); }

}  // namespace SidPlayer

int SidRenderAdd(int16_t* stereo, int frames) {
    using SidPlayer::sid;
    if (!sid.active || sid.paused) return 0;
    while (frames > 0) {
        if (sid.pos == sid.have) {
            sid.have = static_cast<int>(sid.engine->play(sid.frame, SidPlayer::kFrameSamples));
            sid.pos = 0;
            if (sid.have <= 0) return 1;
        }
        int n = std::min(frames, sid.have - sid.pos);
        for (int i = 0; i < n; ++i) {
            int s = sid.frame[sid.pos + i];
            stereo[2 * i] = static_cast<int16_t>(std::clamp(stereo[2 * i] + s, -32768, 32767));
            stereo[2 * i + 1] = static_cast<int16_t>(std::clamp(stereo[2 * i + 1] + s, -32768, 32767));
        }
        sid.pos += n;
        stereo += 2 * n;
        frames -= n;
    }
    return 1;
}
