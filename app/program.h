// The program's flow: the start-up sequence, the intro passes, the hand-over,
// the magazine passes, the end. The host owns the loop: it runs StartUp,
// rests kScreenSettleMs, and then, pass after pass, gives the pass its input
// (through the display seam's queue), steps the flow (FlowStep), presents the
// picture the step composed, if any, and paces: it rests what the step asks
// (Flow.restMs, FlowWaitMs) and waits till the next pass is due. The flow
// itself neither presents nor sleeps. The pieces are here so that tests can
// walk through them.
#pragma once
#include <cstdint>

// The silence between the intro tune and the first magazine tune.
constexpr int kHandOverMs = 50;
// The screen's first moments: after StartUp a host rests this long before
// the first pass.
constexpr int kScreenSettleMs = 10;
// What a host rests after presenting a magazine pass, on top of its pace.
constexpr int kMagazineRestMs = 1;

// The runtime set-up and the start-up sequence. 1 when the magazine can run,
// 0 when the display could not be opened (nothing shown or played). When the
// intro tune's output cannot be opened it opens the error box
// (app/error_box.h), which FlowStep shows before the intro.
int StartUp();
// The reader's content from the packed pages, titles and tunes and the
// record list: the issue and page titles, the tunes' titles and modules, the
// ticker text, the page store, the pointer sprites and the hotspots. Part of
// StartUp; a host that hands in new content (reader/content.h,
// content/records.h, reader/tune_modules.h) runs it again.
void SetUpReaderContent();
// One intro pass: the frame before ended (EndIntroFrame) when it was
// composed, its test (Esc newly down, else the left button down, else the
// window closed), then the intro's picture composed (IntroFrame) for the
// host to present. 0 when the test ends the intro (nothing drawn).
int IntroPass();
// The two halves of the hand-over: the SID tune stops; the first XM tune
// starts. Between them the flow keeps kHandOverMs of silence as time.
void BeginHandOver();
void FinishHandOver();
// One magazine pass: its test, a tune that waited for its module started
// (PlayArrivedTune), a page asked for from outside opened (AskForPage), then
// the pass composed (ComposeMagazinePass). 0 when the test ends the magazine
// (nothing drawn).
int MagazinePass();
// The test at the top of a magazine pass (Esc newly down, the close tab, the
// window closed): 1 when the magazine is to end.
int MagazineShouldEnd();
// One magazine pass but its present: the pass's input taken (the arrow and
// reading keys, the mouse) and its picture composed, in stacking order.
void ComposeMagazinePass();
// The intro tune started from its opening rendered at build time, paused
// until SidPlayer::Resume; nullptr, or what went wrong.
const char* StartIntroTune();
// Content handed in anew while the program runs, by a host that makes it
// itself (the live preview, after its Use... calls: reader/content.h,
// content/records.h, reader/tune_modules.h, gfx/images.h, intro/intro.h):
// what it touches set up again. `art`: the pictures and fonts; `intro`: the
// intro texts, and the intro played again from its start with its tune
// (the reader's page, line and tune kept for when it ends); `pages`: the
// pages, records and titles, the page shown kept on the same line, the
// chosen page and tune kept within the new issue; a tune of `tunes` (their
// numbers) that plays, or any tune after new pages, started again.
// nullptr, or what went wrong with the intro tune.
const char* TakeNewContent(bool art, bool intro, bool pages, const int* tunes, int tuneCount);
// Configures and opens the display; 0 when it cannot be opened.
int OpenScreen();

// --- The flow one step at a time ---------------------------------------------
// Each step is one pass of the error box while it is open, one intro pass, a
// wait in the hand-over, or one magazine pass. A host that must not block (a
// browser's animation frames) runs the steps due at each frame; one that may
// block sleeps in the hand-over till it is due.
enum FlowStage { FlowIntro, FlowHandOver, FlowMagazine, FlowEnded };
struct FlowRecord {
    int stage = FlowIntro;
    uint32_t handOverStartMs = 0;
    // What the last step leaves to its host: 1 when it composed a picture in
    // FrameBuffer to present, and the milliseconds to rest after presenting it.
    int picture = 0;
    int restMs = 0;
    // A page asked for from outside (AskForPage), not yet opened; 0: none.
    int32_t askedPage = 0, askedLine = 0;
    int askedWipe = 0;
};
extern FlowRecord Flow;
// Back to the intro's first pass, no page asked for (call after StartUp).
void ResetFlow();
// A page the host asks for from outside the picture (a link to a page, a
// place kept from a visit before, a search hit): page 1..PageCount (any
// other asks nothing) from its line `line` (clamped to 0..kMaxPageLines).
// Asked in the intro or the hand-over, the magazine opens on it; asked in
// the magazine, the next pass opens it, with the wipe as its menu entry does
// when `wipe` is 1 (once a wipe under way is over), else at once. A later
// ask replaces one not yet taken.
void AskForPage(int32_t page, int32_t line, int wipe);
// The intro over at once, without its pictures or the hand-over's silence:
// its tune stopped, the page asked for (if any) shown, the first tune
// playing, the magazine's passes next (the live preview's start on a page).
void SkipIntro();
// One step at the monotonic time nowMs; returns the stage after it. The
// intro's last pass begins the hand-over; the first step at least 50 ms later
// at which the first tune's module is there (TuneReady: always, but for the
// browser, whose worker may still compose it) finishes it and runs the first
// magazine pass; a closed window ends the flow, the error box's passes too.
int FlowStep(uint32_t nowMs);
// The milliseconds from nowMs until the next step is due: what is left of the
// hand-over's silence while it lasts, else 0.
int FlowWaitMs(uint32_t nowMs);
