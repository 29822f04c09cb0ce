// The program's flow: the start-up sequence, the intro loop, the hand-over,
// the magazine loop, the end. RunProgram is all of it; the pieces are here
// so that tests can walk through them.
#pragma once
#include <cstdint>

// The silence between the intro tune and the first magazine tune.
constexpr int kHandOverMs = 50;

// The whole run; returns the exit code: 0 after the magazine (or when the
// reader closed its window, in the intro too), -1 when the display cannot be
// opened.
int RunProgram();

// The runtime set-up and the start-up sequence. 1 when the magazine can run,
// 0 when the display could not be opened (nothing shown or played). When the
// intro tune's output cannot be opened it opens the error box
// (app/error_box.h), which RunProgram and FlowStep show before the intro.
int StartUp();
// One intro pass: its test (Esc newly down, else the left button down, else
// the window closed), then IntroFrame, which presents. 0 when the test ends
// the intro (nothing drawn).
int IntroPass();
// Intro passes until one returns 0.
void IntroLoop();
// The SID tune stops, 50 ms pass, the first XM tune starts.
void HandOver();
// The two halves of the hand-over, for a driver that keeps the 50 ms as time.
void BeginHandOver();
void FinishHandOver();
// One magazine pass: its test, then MagazineFrame. 0 when the test ends the
// magazine (nothing drawn).
int MagazinePass();
// Magazine passes until one returns 0.
void MagazineLoop();
// The test at the top of a magazine pass (Esc newly down, the close tab, the
// window closed): 1 when the loop is to end.
int MagazineShouldEnd();
// One magazine pass after its test: compose the picture, present, pause.
void MagazineFrame();
// The picture of one magazine pass, in stacking order, without the present.
void ComposeMagazineFrame();
// Configures and opens the display; 0 when it cannot be opened.
int OpenScreen();
// The key's state reads exactly 0x8001: down now, and went down since the
// previous query.
int KeyNewlyDown(int vk);

// --- The flow one step at a time ---------------------------------------------
// For a driver that owns the frame loop and must not block (a browser's
// animation frames): each step is one pass of the error box while it is open,
// one intro pass, a wait in the hand-over, or one magazine pass. RunProgram
// is the same flow with the hand-over's pause blocking.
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
// finishes it and runs the first magazine pass; a closed window ends the flow.
int FlowStep(uint32_t nowMs);
