// The clock of a host that runs on its presents rather than on the wall:
// exactly 1/60 s per present, from a set start. The headless backend and the
// libretro core both keep it, so the same input gives the same pictures on
// either. It implements the seam's clock (display.h: ClockFrequency,
// ClockCounter, ClockTicksMs, PauseMs, LocalTimeOfDay). The millisecond tick
// count also advances by the pauses, as a real one does while the program
// sleeps, so a wait till a time (the hand-over's) ends; the pictures follow
// the presents only.
#pragma once
#include <cstdint>

// Back to frame 0, the clock at 1000 s, local time 12:00:00, no pauses.
void VirtualClockReset();
void VirtualClockSetStart(double seconds);
void VirtualClockSetLocalTime(int hours, int minutes, int seconds);
// One more present: the clock moves on by 1/60 s. Returns the present's
// number (1 for the first).
int VirtualClockPresent();
// Presents counted since the reset.
int VirtualClockFrames();
// Pauses asked for since the reset, in milliseconds.
int64_t VirtualClockPausedMs();
