// The SDL backend's host where the screen is an X server (Linux and the other
// desktops with X11 or XWayland): the display's presence from DISPLAY and
// WAYLAND_DISPLAY, guards that end the process at once when the X display is
// lost, no compose table for SDL's input method, and a short connection of
// its own that asks what the desktop offers.
#include "platform/sdl/host.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

// A lost X display (the server gone, the connection closed, the window
// destroyed: any X error) ends the process at once with exit code 1, without
// exit()'s teardown of static objects, which would run under the audio
// thread that is still rendering.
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

// The program reads keys, never text, so the X input method that SDL opens
// needs no compose table: without one it does not parse the locale's
// (about 15 ms of the start-up). Only when the user named none.
int composeSkipped = 0;

int Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

} // namespace

int HostHasDisplay() {
    return Named("SDL_VIDEODRIVER") || Named("DISPLAY") || Named("WAYLAND_DISPLAY");
}

void HostBeforeVideo() {
    std::signal(SIGPIPE, SIG_IGN);
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnIoError);
    composeSkipped = !std::getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
}

// SDL 2.26 installs no I/O error handler of its own; should a later one, this
// one still comes last, since Xlib's path after any handler is exit().
void HostAfterVideo(int up) {
    if (composeSkipped) unsetenv("XCOMPOSEFILE");
    composeSkipped = 0;
    if (up) XSetIOErrorHandler(OnIoError);
}

// Asked only on SDL's X11 driver: whether a window manager runs (without one,
// nobody answers a full-screen request, so a borderless window the size of
// the screen is full screen already), and whether the server renders directly
// on a graphics card (without that, OpenGL is Mesa's software rasteriser, and
// the picture is cheaper shown through a plain window surface).
HostDesktop HostProbeDesktop(const char* driver) {
    HostDesktop desktop{1, 0};
    if (!driver || std::strcmp(driver, "x11") != 0) return desktop;
    desktop.fullScreenAnswered = 0;
    Display* x = XOpenDisplay(nullptr);
    if (!x) return desktop;
    int direct = 0, count = 0;
    char** names = XListExtensions(x, &count);
    for (int i = 0; i < count; ++i)
        if (!std::strcmp(names[i], "DRI3") || !std::strcmp(names[i], "DRI2") ||
            !std::strcmp(names[i], "NV-GLX"))
            direct = 1;
    if (names) XFreeExtensionList(names);
    desktop.surfacePreferred = !direct;
    // The atom exists only once some client has made it: no window manager
    // ever ran on this server.
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type,
                               &format, &items, &after, &data) == Success &&
            type == XA_WINDOW && items == 1)
            desktop.fullScreenAnswered = 1;
        if (data) XFree(data);
    }
    XCloseDisplay(x);
    return desktop;
}

double HostProcessSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

std::tm HostLocalTime(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}
