// Window messages and key state, shared by every display backend. A backend
// turns its platform's events into these calls; PresentFrame takes in one
// message per frame with InputTakeMessage. Pure and deterministic.
#pragma once
#include <cstdint>

enum MessageKind {
    MsgMouseMove = 1,   // x, y in frame pixels (clamped to the picture)
    MsgButtonDown,      // left button
    MsgButtonUp,
    MsgWheel,           // delta: the platform's vertical wheel delta
    MsgClose,           // a close request (Alt+F4, close button)
    MsgFocusLost,
    MsgFocusGained,
    MsgMinimised,
    MsgRestored,
};

struct WindowMessage {
    int kind;
    int x, y;
    int delta;
};

// Start-up state: empty queue, pointer (0, 0), button up, wheel 0, all keys
// up, active, close handling 1.
void InputReset();

// Queues a message. A move right behind another queued move replaces it, so
// the pointer never lags behind a growing queue. Returns 0 when the queue is
// full and the message was dropped.
int InputPostMessage(const WindowMessage& message);
// Takes in the oldest queued message, if any, and applies it. 1 if one was taken.
int InputTakeMessage();
int InputPendingMessages();

// A key went down (repeat 0 for a fresh press, 1 for an auto-repeat) or up.
void InputKeyEvent(int vk, int down, int repeat);
// The asynchronous state of a key; clears its "went down since" bit.
int16_t InputKeyState(int vk);
// Releases every key (focus lost: the platform stops telling us about them).
void InputReleaseAllKeys();

int InputMouseX();
int InputMouseY();
int InputMouseButton();
int InputWheelCount();
void InputSetWheel(int step, int counter);
void InputSetCloseHandling(int handling);
// 0 while the program is switched away from (focus lost or minimised).
int InputActive();
// 1 once a close request was taken in while close handling was on.
int InputCloseRequested();
