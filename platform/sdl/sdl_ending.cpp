#include "platform/sdl/sdl_ending.h"

#include <SDL.h>

#ifndef _WIN32
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

[[noreturn]] void EndLost(const char* line) {
    ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
    (void)written;
    _exit(1);
}

int OnIoError(Display*) {
    EndLost("Error: the connection to the display was lost\n");
}

// Installed before SDL's own: SDL puts its handler in front, which gives the
// desktop its display mode back and then calls this one.
int OnXError(Display*, XErrorEvent* e) {
    char line[96];
    std::snprintf(line, sizeof line,
                  "Error: the display refused a request (X error %d, request %d)\n", e->error_code,
                  e->request_code);
    EndLost(line);
}

} // namespace
#endif

void KeepSignalsAsTheyAre() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

#ifndef _WIN32
void GuardDisplayBeforeVideo() {
    std::signal(SIGPIPE, SIG_IGN);
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnIoError);
}

// SDL 2.26 installs no I/O error handler of its own; should a later one, this
// one still comes last, since Xlib's path after any handler is exit().
void GuardDisplayAfterVideo() {
    XSetIOErrorHandler(OnIoError);
}
#else
// No X display to lose.
void GuardDisplayBeforeVideo() {}
void GuardDisplayAfterVideo() {}
#endif
