// The presents and passes counted for measurements (bench/figures,
// scripts/test-windows.sh), in a build with VORTELLA_FRAME_COUNTER on
// (frame_counter.cpp); the program that ships counts nothing
// (frame_counter_none.cpp). Used by platform/sdl/sdl_display.cpp only.
#pragma once

// Opens the file the environment variable VORTELLA_FRAME_COUNTER names, if
// any: it holds three 64-bit words, rewritten at every pass: the pictures
// presented so far, the system clock's nanoseconds since 1970 at the first
// one, and the passes run.
void OpenFrameCounter();
// One more pass, `presented` 1 when its picture was shown.
void CountPass(int presented);
