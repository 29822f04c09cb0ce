// The browser's touch screen, handed in by the page (packaging/web/touch.js),
// which knows where a finger is in picture pixels: a finger is the pointer
// (moved there, not drawn), pressing and releasing as the button does; a
// finger on the page text scrolls it by pixels; a lifted finger leaves no
// pointer over the picture. Each call queues a window message, taken in one
// a frame as any other.
#include <emscripten.h>

#include "host/input.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void VortellaTouchMove(int x, int y) {
    InputPostMessage(WindowMessage{MsgTouchMove, x, y, 0});
}

EMSCRIPTEN_KEEPALIVE void VortellaTouchButton(int down) {
    InputPostMessage(WindowMessage{down ? MsgButtonDown : MsgButtonUp, 0, 0, 0});
}

EMSCRIPTEN_KEEPALIVE void VortellaTouchLifted() {
    InputPostMessage(WindowMessage{MsgPointerAway, 0, 0, 0});
}

// + moves the text towards the page's end (the finger going up).
EMSCRIPTEN_KEEPALIVE void VortellaTouchScroll(int pixels) {
    if (pixels) InputPostMessage(WindowMessage{MsgScrollPixels, 0, 0, pixels});
}

} // extern "C"
