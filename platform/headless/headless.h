// Control of the headless backend: the same seam as the real screen, driven
// by a script instead of a person. Frames are counted in presents: "frame N"
// is the N-th call of PresentFrame (1-based). What is scheduled for frame N
// happens after that present, when the host takes the next pass's input
// (TakePassInput, host/backend.h), before it takes in its one window
// message: key changes at once (the key state is asynchronous), window
// messages into the queue, which is drained one message per present. So a
// button press scheduled for frame N reads as down in the pass after present
// N, and its release scheduled for the same frame only a pass later. The
// clock starts at a set time and advances exactly 1/60 s per present; the
// local time of day follows it. The millisecond tick count (ClockTicksMs)
// advances by the pauses too, as a real one does while the program sleeps,
// so a wait till a time (the hand-over's) ends; the pictures follow the
// presents only.
#pragma once
#include <cstdint>

#include "host/input.h"

// Back to the start: nothing scheduled, frame 0, clock at 1000 s, local time
// 12:00:00, display opens, no frame limit, no hook, the full present.
void HeadlessReset();
void HeadlessSetStartClock(double seconds);
void HeadlessSetLocalTime(int hours, int minutes, int seconds);
// Makes OpenDisplay fail (no display at all).
void HeadlessSetDisplayFails(int fails);

// Schedules a window message / a key change for frame N (0 = before the first present).
void HeadlessMessageAt(int frame, const WindowMessage& message);
void HeadlessMoveAt(int frame, int x, int y);
void HeadlessButtonAt(int frame, int down);
void HeadlessWheelAt(int frame, int delta);
void HeadlessKeyAt(int frame, int vk, int down);
// Writes the picture presented at frame N to a PNG file. A file that cannot
// be written is named on stderr and counted.
void HeadlessCaptureAt(int frame, const char* pngPath);
int HeadlessCaptureFailures();
// From frame N on, Esc is pressed and released on alternate frames, so any
// run ends; 0 switches this off.
void HeadlessSetFrameLimit(int frames);
// 1: a present only counts its frame (the clock follows); it keeps no picture and renders no audio,
// so a benchmark of a whole pass measures the pass alone. 0 (after a reset): the full present.
void HeadlessSetBarePresent(int bare);
// Called at the end of every present with its frame number and picture.
void HeadlessSetFrameHook(void (*hook)(int frame, const uint32_t* picture));

int HeadlessFrameCount();
// The last picture presented (800x600), valid after the first present.
const uint32_t* HeadlessLastFrame();
int HeadlessCursorShown();
// Rows of the pictures taken since the reset that differed from the picture
// before without the program's mark (display.h: TrackFrameRows); each one
// is a row a real screen would have left stale. The first is named on stderr.
int HeadlessUnmarkedRows();
// The title of the last error reported (empty when none was) and how many were.
const char* HeadlessErrorTitle();
int HeadlessErrorCount();
// Pauses asked for since the reset, in milliseconds.
int64_t HeadlessPausedMs();
