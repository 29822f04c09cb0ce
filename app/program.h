// The program's flow: the start-up sequence, the intro passes, the hand-over,
// the magazine passes, the end. Every edition steps through it with FlowStep:
// the browser once per animation frame, the native program and the headless
// runs in RunProgram's loop. The pieces are here so that tests can walk
// through them.
#pragma once
#include <cstdint>

// The silence between the intro tune and the first magazine tune.
constexpr int kHandOverMs = 50;

// The whole run for a host that owns its loop and may wait (the native
// program, the headless runs): start-up, then DriveFlow until the flow ends.
// Returns the exit code: 0 after the magazine (or when the reader closed its
// window, in the intro and in the error box too), -1 when the display cannot
// be opened.
int RunProgram();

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
// One intro pass: its test (Esc newly down, else the left button down, else
// the window closed), then the intro's picture composed (IntroFrame),
// presented, and the intro's frame ended (EndIntroFrame). 0 when the test
// ends the intro (nothing drawn).
int IntroPass();
// The two halves of the hand-over: the SID tune stops; the first XM tune
// starts. Between them the flow keeps kHandOverMs of silence as time.
void BeginHandOver();
void FinishHandOver();
// One magazine pass: its test, a tune that waited for its module started
// (PlayArrivedTune), then MagazineFrame. 0 when the test ends the magazine
// (nothing drawn).
int MagazinePass();
// The test at the top of a magazine pass (Esc newly down, the close tab, the
// window closed): 1 when the magazine is to end.
int MagazineShouldEnd();
// One magazine pass after its test: compose the picture, present, pause.
void MagazineFrame();
// One magazine pass but its present: the pass's input taken (the arrow and
// reading keys, the mouse) and its picture composed, in stacking order.
void ComposeMagazinePass();
// Configures and opens the display; 0 when it cannot be opened.
int OpenScreen();

// --- The flow one step at a time ---------------------------------------------
// Each step is one pass of the error box while it is open, one intro pass, a
// wait in the hand-over, or one magazine pass. A driver that must not block
// (a browser's animation frames) runs the steps due at each frame; one that
// may block (DriveFlow) waits in the hand-over till it is due.
enum FlowStage { FlowIntro, FlowHandOver, FlowMagazine, FlowEnded };
struct FlowRecord {
    int stage = FlowIntro;
    uint32_t handOverStartMs = 0;
};
extern FlowRecord Flow;
// Back to the intro's first pass (call after StartUp).
void ResetFlow();
// One step at the monotonic time nowMs; returns the stage after it. The
// intro's last pass begins the hand-over; the first step at least 50 ms later
// at which the first tune's module is there (TuneReady: always, but for the
// browser, whose worker may still compose it) finishes it and runs the first
// magazine pass; a closed window ends the flow, the error box's passes too.
int FlowStep(uint32_t nowMs);
// The milliseconds from nowMs until the next step is due: what is left of the
// hand-over's silence while it lasts, else 0.
int FlowWaitMs(uint32_t nowMs);
// One step for a driver that may block, at the display's millisecond clock
// (ClockTicksMs); when the step began the hand-over, a pause (PauseMs, not a
// spin) till the hand-over is due, and the passes' pace (display/pace.h)
// counted anew, as the pause is owed to no pass. Returns the stage.
int DriveFlow();
