// The tunes and the reader's music state.
#include "reader/tunes.h"

#include "audio/xm_player.h"
#include "reader/content.h"
#include "reader/state.h"
#include "reader/tune_modules.h"

int32_t TuneCount = 0;
MusicTune Tunes[kMaxTunes + 1];

namespace {
struct TuneLoads {
    int loaded[kMaxTunes + 1]; // tune n's module went into the player's cache
    int waiting;               // the tune chosen before its module was there, 0 none
} loads;
} // namespace

void SetTuneTitles() {
    TuneCount = TuneModuleCount();
    for (MusicTune& t : Tunes)
        t = MusicTune{};
    for (int32_t n = 1; n <= TuneCount; ++n) {
        Tunes[n].title = PackedTuneTitle(n);
        Tunes[n].composer = PackedComposer(n);
    }
}

void SetTuneSizes() {
    for (int32_t n = 1; n <= TuneCount; ++n)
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
    // The first play (the hand-over) reads every tune's module, so a tune
    // tab never waits for one to load; one that was not there yet is read at
    // the first play after it came.
    for (int32_t t = 1; t <= TuneCount; ++t)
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
    if (n < 1 || n > TuneCount) return;
    ReaderState.currentTune = n;
    ReaderState.muted = 0;
    PlayTune(n);
}
