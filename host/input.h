// Window messages and key state, shared by every display backend. A backend
// turns its platform's events into these calls; its host takes in one
// message per present with InputTakeMessage, as it takes the next pass's
// input (TakePassInput, host/backend.h). Pure and deterministic.
#pragma once
#include <cstdint>

enum MessageKind {
    MsgMouseMove = 1, // x, y in frame pixels (clamped to the picture)
    MsgButtonDown,    // left button
    MsgButtonUp,
    MsgWheel, // delta: the platform's vertical wheel delta
    MsgClose, // a close request (Alt+F4, close button)
    MsgFocusLost,
    MsgFocusGained,
    MsgMinimised,
    MsgRestored,
    MsgHidden, // the window was unmapped (hidden, another desktop)
    MsgShown,
    MsgTouchMove,    // x, y: a finger, the pointer there but not drawn
    MsgPointerAway,  // the finger lifted: no pointer over the picture
    MsgScrollPixels, // delta: the text moved by a finger, + towards the page's end
    MsgWindowClosed, // the close button of the magazine in a window (not full
                     // screen): it ends as by the close tab, whatever the close handling
};

struct WindowMessage {
    int kind;
    int x, y;
    int delta;
};

// The start-up state, also what the program starts with before any reset:
// empty queue, pointer (0, 0) and drawn, button up, wheel 0, no finger
// scrolling, all keys up, shown, close handling 1.
void InputReset();

// Queues a message; nothing is ever dropped. Between two button messages,
// messages of one kind merge into one queued entry: the latest move of a
// mouse or a finger or the finger's lifting (the pointer never lags behind),
// the latest focus, minimise and visibility change, one close request, one
// wheel entry whose notches add up (each +1 or -1), and one finger scroll
// whose pixels add up. So a burst of any length takes a few frames, and a click behind
// it is taken right after. Should the queue still fill up (hundreds of
// clicks between two frames), its oldest message that is not a button
// message, else its oldest, is taken in at once to make room.
void InputPostMessage(const WindowMessage& message);
// Takes in the oldest queued message, if any, and applies it. 1 if one was taken.
int InputTakeMessage();
int InputPendingMessages();

// A wheel turned by `pixels` (+ away from the reader), for platforms that
// report smooth deltas: a step of at least half a notch (100 pixels) is that
// many notches, rounded, and at least one; smaller steps, a trackpad's, are
// gathered until they make a notch. Turning back drops what was gathered the
// other way. Each notch is queued as a wheel message.
void InputPostWheelPixels(double pixels);

// A key went down (repeat 0 for a fresh press, 1 for an auto-repeat) or up.
void InputKeyEvent(int vk, int down, int repeat);
// The asynchronous state of a key; clears its "went down since" bit.
int16_t InputKeyState(int vk);
// Releases every key (focus lost: the platform stops telling us about them).
void InputReleaseAllKeys();

int InputMouseX();
int InputMouseY();
int InputMouseButton();
// 1 while a mouse is the pointer (the start, and after any mouse move); 0
// after a touch move, so the pointer is not drawn under a finger.
int InputPointerShown();
// 1 after a finger lifted, until the next move of a mouse or a finger.
int InputPointerAway();
// The finger scrolling so far, in picture pixels (MsgScrollPixels added up).
int InputScrollPixels();
int InputWheelCount();
void InputSetWheel(int step, int counter);
void InputSetCloseHandling(int handling);
// 1 while the window can be seen: neither minimised nor hidden. The focus
// does not matter (without a window manager it may never come back).
int InputActive();
// 1 once a close request was taken in while close handling was on.
int InputCloseRequested();
// 1 once a MsgWindowClosed was taken in.
int InputWindowClosed();
