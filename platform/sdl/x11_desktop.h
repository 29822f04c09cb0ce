// What the X desktop offers, asked once before the window is made: whether a
// window manager runs (without one, nobody answers a full-screen request, so
// a borderless window the size of the screen is full screen already), and
// whether the server renders directly on a graphics card (without that,
// OpenGL is Mesa's software rasteriser, and the picture is cheaper shown
// through a plain window surface). SDL-free; a backend of its own file so
// that the X headers stay out of the SDL one.
#pragma once

struct X11Desktop {
    int reachable;       // the X server answered
    int windowManager;   // an EWMH window manager announces itself on the root window
    int directRendering; // DRI3, DRI2 or NVIDIA's own GLX
};

// Opens a connection of its own to $DISPLAY, asks, and closes it again.
X11Desktop ProbeX11Desktop();
