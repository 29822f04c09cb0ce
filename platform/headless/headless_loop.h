// The headless host's loop, as the scripted runs (the tests, the capture
// tool, the soak run) drive the program: input, pass, present, pace, with
// the schedule's clock (platform/headless/headless.h).
#pragma once
#include <cstdint>

// The whole run: start-up, the screen's rest, then steps until the flow
// ends. 0 after the magazine (or a closed window), -1 when the display
// cannot be opened.
int RunHeadless();
// One turn of the loop (after StartUp and ResetFlow): the pass's input
// taken, one step of the flow, its picture presented, the rest it asks for
// and, when the step began the hand-over, the hand-over's silence slept.
// Returns the stage after the step.
int HeadlessStep();
// The same turn at the time nowMs, without the rests: a host that steps the
// flow at times of its own and never sleeps (the browser's way).
int HeadlessStepAt(uint32_t nowMs);
// For a test that runs a pass itself (IntroPass, ComposeMagazinePass): its
// picture presented, then the next pass's input taken, as the loop does.
void HeadlessShowPass();
// A test's magazine pass without its test (ComposeMagazinePass), presented
// with the rest it asks, then the next pass's input taken.
void HeadlessMagazineFrame();
