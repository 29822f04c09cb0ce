// The four magazine tunes and the reader's music state.
#include "reader/tunes.h"

#include "audio/xm_player.h"
#include "reader/content.h"
#include "reader/state.h"
#include "reader/tune_modules.h"

MusicTune Tunes[5];

namespace {
int tunesLoaded; // the four modules are in the player's cache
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
    tunesLoaded = 0;
}

void StopTune() {
    XmPlayer::Stop();
}

void PlayTune(int32_t n) {
    XmPlayer::Stop();
    // The first play (the hand-over) reads all four modules, so a tune tab
    // never waits for one to load.
    if (!tunesLoaded) {
        for (int32_t t = 1; t <= 4; ++t)
            XmPlayer::Load(Tunes[t].module, Tunes[t].size);
        tunesLoaded = 1;
    }
    XmPlayer::PlayModule(Tunes[n].module, Tunes[n].size);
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
