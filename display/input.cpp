/*
 * Keeps the window state in one record that changes along two paths: window messages wait in a
 * ring buffer until InputTakeMessage applies the oldest, one per call, while key events bypass the
 * queue and change the key tables at once. The mouse, wheel and focus getters therefore show only
 * what has been taken in, not what is still queued. InputReset has to run first, since the zeroed
 * record has a wheel step of 0 and counts as unfocused.
 */
#include "display/input.h"

#include "display/keys.h"

namespace {

constexpr int kQueueSize = 512;

struct InputRecord {
    WindowMessage queue[kQueueSize];
    int head, count;
    int mouseX, mouseY, button;
    int wheelCount, wheelStep;
    int closeHandling, closeRequested;
    int focused, minimised;
    uint8_t keyDown[kKeyCount];
    uint8_t keyPressed[kKeyCount];
};

InputRecord input;

}  // namespace

void InputReset() {
    input = InputRecord{};
    input.wheelStep = 1;
    input.closeHandling = 1;
    input.focused = 1;
}

int InputPostMessage(const WindowMessage& message) {
    // Only the newest entry may be replaced, so a move never passes a button message: move, move,
    // down, move is kept as move, down, move. This precedes the full check, so a full queue can
    // still update a trailing move.
    if (message.kind == MsgMouseMove && input.count > 0) {
        WindowMessage& last = input.queue[(input.head + input.count - 1) % kQueueSize];
        if (last.kind == MsgMouseMove) {
            last = message;
            return 1;
        }
    }
    if (input.count == kQueueSize) return 0;
    input.queue[(input.head + input.count) % kQueueSize] = message;
    ++input.count;
    return 1;
}

int InputPendingMessages() { return input.count; }

int InputTakeMessage() {
    if (input.count == 0) return 0;
    const WindowMessage m = input.queue[input.head];
    input.head = (input.head + 1) % kQueueSize;
    --input.count;
    switch (m.kind) {
    case MsgMouseMove:
        input.mouseX = m.x < 0 ? 0 : m.x > 799 ? 799 : m.x;
        input.mouseY = m.y < 0 ? 0 : m.y > 599 ? 599 : m.y;
        break;
    case MsgButtonDown: input.button = 1; break;
    case MsgButtonUp: input.button = 0; break;
    // Only the sign of delta counts: with step 1, -240 changes the counter by -1.
    case MsgWheel: input.wheelCount += m.delta >= 0 ? input.wheelStep : -input.wheelStep; break;
    case MsgClose:
        if (input.closeHandling) input.closeRequested = 1;
        break;
    case MsgFocusLost: input.focused = 0; break;
    case MsgFocusGained: input.focused = 1; break;
    case MsgMinimised: input.minimised = 1; break;
    case MsgRestored: input.minimised = 0; break;
    default: break;
    }
    return 1;
}

void InputKeyEvent(int vk, int down, int repeat) {
    if (vk < 0 || vk >= kKeyCount) return;
    if (down) {
        // Both tests are needed: a backend may pass a repeat as a fresh press while the key is
        // still down.
        if (!repeat && !input.keyDown[vk]) input.keyPressed[vk] = 1;
        input.keyDown[vk] = 1;
    } else {
        input.keyDown[vk] = 0;
    }
}

int16_t InputKeyState(int vk) {
    if (vk < 0 || vk >= kKeyCount) return 0;
    int state = (input.keyDown[vk] ? 0x8000 : 0) | (input.keyPressed[vk] ? 0x0001 : 0);
    // A press let go before this query still reports 0x0001, once.
    input.keyPressed[vk] = 0;
    return static_cast<int16_t>(state);
}

void InputReleaseAllKeys() {
    for (int k = 0; k < kKeyCount; ++k) input.keyDown[k] = 0;
}

int InputMouseX() { return input.mouseX; }
int InputMouseY() { return input.mouseY; }
int InputMouseButton() { return input.button; }
int InputWheelCount() { return input.wheelCount; }
void InputSetWheel(int step, int counter) {
    input.wheelStep = step;
    input.wheelCount = counter;
}
void InputSetCloseHandling(int handling) { input.closeHandling = handling; }
int InputActive() { return input.focused && !input.minimised; }
int InputCloseRequested() { return input.closeRequested; }
