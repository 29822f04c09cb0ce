// The X desktop asked over a short connection of its own.
#include "platform/sdl/x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

X11Desktop ProbeX11Desktop() {
    X11Desktop desktop{0, 0, 0};
    Display* x = XOpenDisplay(nullptr);
    if (!x) return desktop;
    desktop.reachable = 1;
    int count = 0;
    char** names = XListExtensions(x, &count);
    for (int i = 0; i < count; ++i)
        if (!std::strcmp(names[i], "DRI3") || !std::strcmp(names[i], "DRI2") ||
            !std::strcmp(names[i], "NV-GLX"))
            desktop.directRendering = 1;
    if (names) XFreeExtensionList(names);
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
            desktop.windowManager = 1;
        if (data) XFree(data);
    }
    XCloseDisplay(x);
    return desktop;
}
