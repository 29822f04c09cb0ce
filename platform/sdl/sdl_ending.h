// How the real screen's process ends when the machine, not the reader, ends
// it. Used by platform/sdl/sdl_display.cpp only.
#pragma once

// SIGTERM, SIGINT and SIGHUP keep the action the process started with (by
// default: the process ends at once, and its parent sees 128 + the signal's
// number); SDL is told not to turn them into close requests, which the
// program ignores. Call before SDL starts its event loop.
void KeepSignalsAsTheyAre();

// Call once before the video subsystem starts and once after: from then on
// a lost X display (the server gone, the connection closed, the window
// destroyed: any X error) ends the process at once with exit code 1,
// without exit()'s teardown of static objects, which would run under the
// audio thread that is still rendering. SIGPIPE is ignored, so a write to a
// closed connection reports the loss instead of killing the process.
void GuardDisplayBeforeVideo();
void GuardDisplayAfterVideo();
