// Asks of the X server what a window manager or another program would:
//   x-request close WINDOW   a WM_DELETE_WINDOW client message, as a window
//                            manager's close button sends it
//   x-request focus-root     the input focus to the root window, as when the
//                            window that had it closes with no window manager
//   x-request cursor         prints "shown" when the pointer's cursor has a
//                            visible pixel, else "hidden"
// WINDOW is a decimal or 0x-hex window id (xdotool search prints one).
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: x-request close WINDOW | focus-root | cursor\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x-request: cannot open the display\n");
        return 1;
    }
    if (!std::strcmp(argv[1], "close") && argc == 3) {
        const Window window = std::strtoul(argv[2], nullptr, 0);
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &e);
    } else if (!std::strcmp(argv[1], "focus-root")) {
        XSetInputFocus(display, DefaultRootWindow(display), RevertToParent, CurrentTime);
    } else if (!std::strcmp(argv[1], "cursor")) {
        XFixesCursorImage* image = XFixesGetCursorImage(display);
        int shown = 0;
        for (int i = 0; image && i < image->width * image->height; ++i)
            if (image->pixels[i] >> 24) shown = 1; // its alpha
        if (image) XFree(image);
        std::printf("%s\n", shown ? "shown" : "hidden");
    } else {
        std::fprintf(stderr, "x-request: unknown request %s\n", argv[1]);
        return 2;
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
