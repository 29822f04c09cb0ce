// The four magazine tunes and the reader's music state.
#include "reader/tunes.h"

#include "audio/xm_player.h"
#include "reader/content.h"
#include "reader/state.h"
#include "reader/tune_modules.h"

MusicTune Tunes[5];

namespace {
struct TuneLoads {
    int loaded[5]; // tune n's module went into the player's cache
    int waiting;   // the tune chosen before its module was there, 0 none
} loads;
} // namespace

void SetTuneTitles() {
    Tunes[0] = MusicTune{};
    for (int32_t n = 1; n <= 4; ++n) {
        Tunes[n].title = PackedTuneTitle(n);
        Tunes[n].composer = PackedComposer(n);
    }
}

void SetTuneSizes() {
    for (int32_t n = 1; n <= 4; ++n)
        TuneModule(n, &Tunes[n].module, &Tunes[n].size);
    loads = TuneLoads{};
}

void StopTune() {
    loads.waiting = 0;
    XmPlayer::Stop();
}

void PlayTune(int32_t n) {
    XmPlayer::Stop();
    loads.waiting = 0;
    // The first play (the hand-over) reads all four modules, so a tune tab
    // never waits for one to load; one that was not there yet is read at the
    // first play after it came.
    for (int32_t t = 1; t <= 4; ++t)
        if (!loads.loaded[t] && TuneReady(t)) {
            TuneModule(t, &Tunes[t].module, &Tunes[t].size);
            XmPlayer::Load(Tunes[t].module, Tunes[t].size);
            loads.loaded[t] = 1;
        }
    if (!TuneReady(n)) {
        loads.waiting = n;
        return;
    }
    XmPlayer::PlayModule(Tunes[n].module, Tunes[n].size);
}

void PlayArrivedTune() {
    if (loads.waiting && TuneReady(loads.waiting)) PlayTune(loads.waiting);
}

void ToggleMute() {
    if (ReaderState.muted == 0) {
        ReaderState.muted = 1;
        StopTune();
    } else {
        ReaderState.muted = 0;
        PlayTune(ReaderState.currentTune);
    }
}

void SelectTune(int32_t n) {
    ReaderState.currentTune = n;
    ReaderState.muted = 0;
    PlayTune(n);
}
