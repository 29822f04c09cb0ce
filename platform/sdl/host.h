// What the SDL backend asks of the machine it runs on, beyond SDL: one
// implementation per kind of host, chosen by the build (host_x11.cpp where
// the screen is an X server, VORTELLA_X11; host_plain.cpp everywhere else).
// Used by platform/sdl/sdl_display.cpp only.
#pragma once
#include <ctime>

// 1 when the machine has a display SDL could open on its own; without one
// SDL would fall back to an offscreen driver, which is no display.
int HostHasDisplay();

// Called around SDL's start of video: before it, the guards that end the
// process at once when the display is lost (any X error, a closed
// connection; SIGPIPE is ignored so that a write to a closed connection
// reports the loss instead of killing the process) and what speeds up SDL's
// start; after it (`up` 1 when the start worked), what must follow SDL's own
// set-up.
void HostBeforeVideo();
void HostAfterVideo(int up);

// What the desktop offers the window, asked once before it is made, given
// SDL's video driver's name.
struct HostDesktop {
    int fullScreenAnswered; // a window manager answers a full-screen request
    int surfacePreferred;   // no direct rendering: OpenGL would be a software rasteriser
};
HostDesktop HostProbeDesktop(const char* driver);

// The processor time the whole process (all its threads) has used, in
// seconds.
double HostProcessSeconds();

// The local time of day at `now`.
std::tm HostLocalTime(std::time_t now);
