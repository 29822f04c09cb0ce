#include "app/program.h"

#include <cstdint>

#include "app/error_box.h"

#include "audio/sid_player.h"
#include "content/blobs.h"
#include "content/records.h"
#include "display/clock.h"
#include "display/display.h"
#include "display/keys.h"
#include "gfx/frame.h"
#include "gfx/images.h"
#include "gfx/primitives.h"
#include "gfx/text.h"
#include "intro/intro.h"
#include "reader/content.h"
#include "reader/keys.h"
#include "reader/mouse.h"
#include "reader/render.h"
#include "reader/scroll.h"
#include "reader/state.h"
#include "reader/status.h"
#include "reader/ticker.h"
#include "reader/tune_modules.h"
#include "reader/tunes.h"

void SetUpReaderContent() {
    SetIssueTitle();
    ClearHotspots();
    SetTuneTitles();
    SetPageTitles();
    SetTuneSizes();
    SetTickerLeadIn();
    InitContent();
    // The record list from its start: the pointer sprites, then the hotspots.
    RestoreRecords();
    LoadPointerSprites();
    LoadHotspots();
}

int OpenScreen() {
    SetCloseHandling(0);
    if (!OpenDisplay("VORTELLA", 800, 600)) return 0;
    SetWheel(1, 0);
    ReaderState.wheelSeen = WheelCount();
    ReaderState.fingerSeen = ScrollPixelCount();
    return 1;
}

int StartUp() {
    // Runtime set-up: every record at its start value, the record list's
    // read position on its first record.
    ResetReaderState();
    ResetReadingKeys();
    ResetTicker();
    ResetClock();
    ResetErrorBox();
    RestoreRecords();
    for (auto& p : FrameBuffer)
        p = 0;
    MarkAllDrawn();
    MarkAllRowsTouched();
    TrackFrameRows(RowsTouched); // a present compares only the rows written since it

    // The texts, pictures, hotspots and page content the intro and the
    // reader show, made from the embedded blobs.
    DecodeLogo();
    SetUpIntroTexts();
    DecodeIntroFont();
    PrepareIntroArt();
    SetUpReaderContent();
    // The screen; when it cannot open, the program ends here. Then the shade
    // table and the menu's background.
    if (!OpenScreen()) return 0;
    SetUpTextFont();
    DecodeBackground();
    // The first page ready for the hand-over, the system pointer hidden (the
    // program draws its own), and the intro song starting from its opening
    // rendered at build time.
    LoadPage(ReaderState.selectedPage);
    ShowCursor(0);
    if (const char* error = StartIntroTune())
        OpenErrorBox("Error", error); // the intro waits for it (FlowStep)
    SidPlayer::Resume();
    return 1;
}

const char* StartIntroTune() {
    SidPlayer::SetOpening(BlobIntroOpening, static_cast<int32_t>(BlobIntroOpeningSize));
    return SidPlayer::StartTune(BlobIntroSid, static_cast<int32_t>(BlobIntroSidSize), 2);
}

int IntroPass() {
    // The frame before, presented by the host since, is ended first.
    if (IntroState.framePresented) {
        IntroState.framePresented = 0;
        EndIntroFrame();
    }
    const int escape = KeyPressedSince(VK_ESCAPE);
    const int button = MouseButton();
    if (escape || button || WindowClosed()) return 0;
    IntroFrame();
    IntroState.framePresented = 1;
    return 1;
}

void BeginHandOver() {
    SidPlayer::Stop();
}

void FinishHandOver() {
    PlayTune(ReaderState.currentTune);
}

int MagazineShouldEnd() {
    return KeyPressedSince(VK_ESCAPE) || ReaderState.exitRequested != 0 || WindowClosed();
}

void ComposeMagazinePass() {
    // A 32-bit counter: past its largest value it wraps round to the smallest.
    ReaderState.headingPhase =
        static_cast<int32_t>(static_cast<uint32_t>(ReaderState.headingPhase) + 14u);
    RestoreBackground();
    DrawScrollThumb();
    HandleArrowKeys();
    HandleReadingKeys();
    DrawPageText(ReaderState.firstLine);
    if (ReaderState.transitionState != TransitionIdle) RunTransition();
    DrawMenuMarks();
    UpdateTicker();
    DrawStatusWindow();
    HandleMouse();
}

FlowRecord Flow;

namespace {

// The page asked for from outside, opened now: at once (the hand-over, a
// search hit), or with the wipe once no wipe is under way.
void TakeAskedPage() {
    if (!Flow.askedPage) return;
    if (!Flow.askedWipe || Flow.stage != FlowMagazine) {
        ShowPageAt(Flow.askedPage, Flow.askedLine);
    } else if (ReaderState.transitionState == TransitionIdle) {
        BeginPageChange(Flow.askedPage);
    } else {
        return; // kept till the wipe is over
    }
    Flow.askedPage = Flow.askedLine = Flow.askedWipe = 0;
}

} // namespace

int MagazinePass() {
    if (MagazineShouldEnd()) return 0;
    PlayArrivedTune(); // a tune chosen before its module came starts with this pass
    TakeAskedPage();
    ComposeMagazinePass();
    return 1;
}

void ResetFlow() {
    Flow = FlowRecord{};
}

void AskForPage(int32_t page, int32_t line, int wipe) {
    if (page < 1 || page > PageCount) return;
    Flow.askedPage = page;
    Flow.askedLine = line < 0 ? 0 : line > kMaxPageLines ? kMaxPageLines : line;
    Flow.askedWipe = wipe ? 1 : 0;
}

void SkipIntro() {
    BeginHandOver();
    TakeAskedPage();
    FinishHandOver();
    Flow.stage = FlowMagazine;
}

int FlowWaitMs(uint32_t nowMs) {
    if (Flow.stage != FlowHandOver) return 0;
    // Unsigned difference: right across the millisecond counter's wrap.
    const uint32_t passed = nowMs - Flow.handOverStartMs;
    const uint32_t silence = static_cast<uint32_t>(kHandOverMs);
    return passed < silence ? static_cast<int>(silence - passed) : 0;
}

int FlowStep(uint32_t nowMs) {
    Flow.picture = 0;
    Flow.restMs = 0;
    switch (Flow.stage) {
    case FlowIntro:
        // The error box first, while it is open; a closed window ends the
        // program from the box as from the intro.
        if (!WindowClosed() && (ErrorBoxPass() || IntroPass())) {
            Flow.picture = 1;
            break;
        }
        if (WindowClosed()) {
            Flow.stage = FlowEnded;
            break;
        }
        BeginHandOver();
        Flow.handOverStartMs = nowMs;
        Flow.stage = FlowHandOver;
        break;
    case FlowHandOver:
        // The silence, and then the first tune's module: a host that makes
        // its tunes elsewhere may not have it yet (reader/tune_modules.h).
        if (FlowWaitMs(nowMs) > 0 || !TuneReady(ReaderState.currentTune)) break;
        TakeAskedPage(); // the magazine's first picture is of the page asked for
        FinishHandOver();
        Flow.stage = FlowMagazine;
        [[fallthrough]];
    case FlowMagazine:
        if (!MagazinePass()) {
            Flow.stage = FlowEnded;
            break;
        }
        Flow.picture = 1;
        Flow.restMs = kMagazineRestMs;
        break;
    default:
        break;
    }
    return Flow.stage;
}
