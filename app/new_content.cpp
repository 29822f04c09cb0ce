// Content handed in while the program runs (TakeNewContent, program.h): in
// a file of its own, so that a program that never hands any in does not
// carry it.
#include "app/program.h"
#include "audio/sid_player.h"
#include "gfx/frame.h"
#include "gfx/images.h"
#include "gfx/text.h"
#include "intro/intro.h"
#include "reader/content.h"
#include "reader/keys.h"
#include "reader/state.h"
#include "reader/ticker.h"
#include "reader/tunes.h"

namespace {

// The intro from its start with its tune, its texts made anew: the reader's
// page, line and tune stay for when it ends. nullptr, or what went wrong
// with the tune.
const char* BackToIntro() {
    if (Flow.stage == FlowMagazine) StopTune();
    SidPlayer::Stop();
    SetUpIntroTexts();
    MarkAllRowsTouched();
    const char* error = StartIntroTune();
    SidPlayer::Resume();
    ResetFlow();
    return error;
}

} // namespace

const char* TakeNewContent(bool art, bool intro, bool pages, const int* tunes, int tuneCount) {
    const char* error = nullptr;
    if (art) {
        DecodeLogo();
        DecodeIntroFont();
        PrepareIntroArt();
        SetUpTextFont();
        DecodeBackground();
    }
    if (intro) error = BackToIntro();
    if (pages || tuneCount > 0) {
        // The page from the same line; the ticker where it was, if the new
        // text is that long.
        const int32_t line = ReaderState.firstLine;
        SetUpReaderContent();
        if (Ticker.tickerPos > static_cast<int32_t>(TickerText.size())) ResetTicker();
        if (ReaderState.selectedPage > PageCount) ReaderState.selectedPage = 1;
        if (ReaderState.shownPage > PageCount) ReaderState.shownPage = 1;
        if (ReaderState.currentTune > TuneCount) ReaderState.currentTune = 1;
        if (ReaderState.transitionState == TransitionIdle) {
            LoadPage(ReaderState.shownPage);
            ShowLineFirst(line);
        }
        MarkAllDrawn();
    }
    bool replay = false;
    for (int i = 0; i < tuneCount; ++i)
        replay = replay || tunes[i] == ReaderState.currentTune;
    if (Flow.stage == FlowMagazine && !ReaderState.muted && (replay || pages))
        PlayTune(ReaderState.currentTune);
    return error;
}
