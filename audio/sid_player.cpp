// The PSID player over the build's emulation (audio/sid_emulation.h). The
// output's thread renders it while it is switched in and not paused, one 50 Hz
// frame (882 samples) at a time, the mono voice written to both channels.
//
// libsidplayfp builds its filter tables (for both chip models) the first time
// an emulation is made in a process, which takes about half a second. Given
// an opening of the tune, StartTune does not wait for that: the output plays
// the opening while a thread of the player's makes the emulation and renders
// it forward to where the output has got to; the output then goes on from
// the emulation, sample for sample the same sound. The thread is started by
// the output's requests for the tune, so a run that never listens never pays
// for the tables.
#include "audio/sid_player.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "audio/audio_out.h"
#include "audio/mixer.h"
#include "audio/psid.h"
#include "audio/sid_emulation.h"
#include "audio/sid_engine.h"

// A build without threads (the browser's: the build sets SID_PLAYER_THREADS
// to 0) starts none: the first emulation, made in StartTune, makes the
// tables, and its emulation plays no openings, so there is no making thread
// either.
#ifndef SID_PLAYER_THREADS
#define SID_PLAYER_THREADS 1
#endif

namespace SidPlayer {
namespace {

// libsidplayfp must be asked for a few hundred samples at least.
constexpr int kFrameSamples = 882;

// One emulation, and the 50 Hz frame it has rendered last.
struct Engine {
    SidEmulation* emulation;
    int16_t frame[kFrameSamples];
    int have = 0;
    int64_t at = 0; // the tune's sample number of frame[0]
    explicit Engine(SidEmulation* e) : emulation(e) {}
    ~Engine() { SidEmulationFree(emulation); }
};

// libsidplayfp makes its shared tables without a lock of its own, so one
// emulation is made at a time (the warm-up, the making thread, StartTune).
std::mutex making;

// A fresh emulation for every start: a reused one carries the last tune's
// chip state into the next. nullptr when the emulation refuses the tune.
Engine* MakeEngine(const unsigned char* data, int32_t size, int32_t subtune) {
    std::lock_guard<std::mutex> one(making);
    SidEmulation* emulation = SidEmulationMake(data, size, subtune);
    return emulation ? new Engine(emulation) : nullptr;
}

// The next frame; 0 when the emulation gives nothing.
int NextFrame(Engine& e) {
    e.at += e.have;
    e.have = SidEmulationRender(e.emulation, e.frame, kFrameSamples);
    return e.have > 0;
}

struct Player {
    Engine* live; // rendered by the output's thread under the lock
    int pos;      // the next sample of live->frame
    int active;   // switched in
    int paused;
    // The tune being started, read by the making thread.
    const unsigned char* data;
    int32_t size, subtune;
    // The opening SetOpening was given, and the one in play (nullptr: none).
    const unsigned char* openingGiven;
    int32_t openingGivenSize;
    const unsigned char* opening;
    int64_t openingSamples;
    std::atomic<int64_t> played; // samples the output has had since StartTune
    std::atomic<Engine*> ready;  // made by the thread, not yet taken over
    int makerStarted;
    std::thread maker;
    std::thread warmup;
    ~Player();
} sid;

#if SID_PLAYER_THREADS
void BuildTables() {
    std::lock_guard<std::mutex> one(making);
    SidEmulationWarmUp();
}
#endif

// The making thread: the emulation, rendered forward to the output.
void MakeInBackground() {
    Engine* e = MakeEngine(sid.data, sid.size, sid.subtune);
    if (e && NextFrame(*e))
        while (e->at + e->have <= sid.played.load() && NextFrame(*e)) {
        }
    sid.ready.store(e);
}

// Under the lock: the made emulation takes over from the opening at the
// sample the output has got to.
void TakeOver() {
    Engine* e = sid.ready.exchange(nullptr);
    if (!e) return;
    const int64_t played = sid.played.load();
    while (e->have > 0 && e->at + e->have <= played && NextFrame(*e)) {
    }
    sid.live = e;
    sid.pos = static_cast<int>(std::clamp<int64_t>(played - e->at, 0, e->have));
}

void StartMaker() {
    if (sid.makerStarted) return;
    sid.makerStarted = 1;
    sid.maker = std::thread(MakeInBackground);
}

void Put(int16_t* stereo, int i, int s) {
    stereo[2 * i] = stereo[2 * i + 1] = static_cast<int16_t>(s);
}

void SwitchOut() {
    AudioOutputLock();
    MixerSwitchOut(SourceSid);
    sid.active = 0;
    sid.paused = 1;
    AudioOutputUnlock();
}

// Nothing of an earlier start is left (called while switched out).
void Retire() {
    if (sid.maker.joinable()) sid.maker.join();
    delete sid.ready.exchange(nullptr);
    delete sid.live;
    sid.live = nullptr;
    sid.pos = 0;
    sid.makerStarted = 0;
    sid.opening = nullptr;
    sid.openingSamples = 0;
    sid.played.store(0);
}

int OpeningFits(const unsigned char* data, int32_t size, int32_t subtune) {
    const unsigned char* o = sid.openingGiven;
    if (!o || sid.openingGivenSize < kSidOpeningHeader + 2 || std::memcmp(o, "VSOP", 4) != 0)
        return 0;
    uint64_t key = 0;
    for (int i = 0; i < 8; ++i)
        key |= static_cast<uint64_t>(o[4 + i]) << (8 * i);
    return key == SidOpeningKey(data, size, subtune);
}

} // namespace

void Prepare() {
#if SID_PLAYER_THREADS
    if (sid.warmup.joinable()) return;
    sid.warmup = std::thread(BuildTables);
#endif
}

void SetOpening(const unsigned char* opening, int32_t size) {
    sid.openingGiven = opening;
    sid.openingGivenSize = size;
}

const char* StartTune(const unsigned char* data, int32_t size, int32_t subtune) {
    SwitchOut();
    Retire();
    if (!PsidTuneUsable(data, size, subtune)) return nullptr;
    if (!AudioOutputOpen()) return AudioOutputError();
    sid.data = data;
    sid.size = size;
    sid.subtune = subtune;
    if (SidEmulationPlaysOpenings() && OpeningFits(data, size, subtune)) {
        sid.opening = sid.openingGiven + kSidOpeningHeader;
        sid.openingSamples = (sid.openingGivenSize - kSidOpeningHeader) / 2;
    } else {
        // No opening: the emulation now, and its first audio queued.
        sid.live = MakeEngine(data, size, subtune);
        if (!sid.live) return nullptr;
        NextFrame(*sid.live);
    }
    AudioOutputLock();
    sid.active = 1;
    sid.paused = 1;
    AudioOutputUnlock();
    return nullptr;
}

void Resume() {
    AudioOutputLock();
    if (sid.active && sid.paused) {
        sid.paused = 0;
        MixerSwitchIn(SourceSid);
    }
    AudioOutputUnlock();
}

void Stop() {
    SwitchOut();
}

void Finish() {
    if (sid.maker.joinable()) sid.maker.join();
    if (sid.warmup.joinable()) sid.warmup.join();
}

Player::~Player() {
    Finish();
}

} // namespace SidPlayer

int SidRender(int16_t* stereo, int frames) {
    using namespace SidPlayer;
    if (!sid.active || sid.paused) return 0;
    int done = 0;
    while (done < frames) {
        int n = frames - done;
        if (!sid.live) TakeOver();
        if (sid.live) {
            Engine& e = *sid.live;
            if (sid.pos == e.have) {
                if (!NextFrame(e)) break;
                sid.pos = 0;
            }
            n = std::min(n, e.have - sid.pos);
            for (int i = 0; i < n; ++i)
                Put(stereo, done + i, e.frame[sid.pos + i]);
            sid.pos += n;
        } else {
            const int64_t played = sid.played.load();
            if (played < sid.openingSamples) {
                // From the output's second request on (a fade-out tail alone needs no emulation).
                if (played > 0) StartMaker();
                n = static_cast<int>(std::min<int64_t>(n, sid.openingSamples - played));
                const unsigned char* p = sid.opening + 2 * played;
                for (int i = 0; i < n; ++i)
                    Put(stereo, done + i, static_cast<int16_t>(p[2 * i] | p[2 * i + 1] << 8));
            } else {
                StartMaker();
                if (AudioOutputOffline() && sid.maker.joinable()) {
                    sid.maker.join(); // an output that keeps no time waits for the emulation
                    continue;
                }
                for (int i = 0; i < n; ++i)
                    Put(stereo, done + i, 0); // late: silence, keeping time
            }
        }
        sid.played.fetch_add(n);
        done += n;
    }
    for (int i = done; i < frames; ++i)
        Put(stereo, i, 0);
    return 1;
}
