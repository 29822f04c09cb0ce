#include "host/input.h"

#include <cmath>

#include "display/keys.h"

namespace {

constexpr int kQueueSize = 512;
constexpr double kNotchPixels = 100.0;

// A queued message. A wheel entry holds the notches of its run, each +1 or
// -1; a finger scroll the pixels of its run.
struct Queued {
    int kind;
    int x, y;
    int notches;
};

struct InputRecord {
    Queued queue[kQueueSize] = {};
    int head = 0, count = 0;
    int mouseX = 0, mouseY = 0, button = 0;
    int pointerShown = 1, pointerAway = 0;
    int scrollPixels = 0;
    int wheelCount = 0, wheelStep = 1;
    double wheelGathered = 0.0; // pixels towards the next notch
    int closeHandling = 1, closeRequested = 0, windowClosed = 0;
    int minimised = 0, hidden = 0;
    uint8_t keyDown[kKeyCount] = {};
    uint8_t keyPressed[kKeyCount] = {};
};

// The start-up state from the first instruction on, so that a backend need
// not reset it (and must not: SetCloseHandling comes before OpenDisplay).
InputRecord input;

Queued& At(int i) {
    return input.queue[(input.head + i) % kQueueSize];
}

void Apply(const Queued& m) {
    switch (m.kind) {
    case MsgMouseMove:
    case MsgTouchMove:
        input.mouseX = m.x < 0 ? 0 : m.x > 799 ? 799 : m.x;
        input.mouseY = m.y < 0 ? 0 : m.y > 599 ? 599 : m.y;
        input.pointerShown = m.kind == MsgMouseMove;
        input.pointerAway = 0;
        break;
    case MsgPointerAway:
        // A move merged into it leaves its place (notches 1).
        if (m.notches) {
            input.mouseX = m.x < 0 ? 0 : m.x > 799 ? 799 : m.x;
            input.mouseY = m.y < 0 ? 0 : m.y > 599 ? 599 : m.y;
        }
        input.pointerShown = 0;
        input.pointerAway = 1;
        break;
    case MsgScrollPixels:
        input.scrollPixels += m.notches;
        break;
    case MsgButtonDown:
        input.button = 1;
        break;
    case MsgButtonUp:
        input.button = 0;
        break;
    case MsgWheel:
        input.wheelCount += m.notches * input.wheelStep;
        break;
    case MsgClose:
        if (input.closeHandling) input.closeRequested = 1;
        break;
    case MsgWindowClosed:
        input.windowClosed = 1;
        break;
    case MsgMinimised:
        input.minimised = 1;
        break;
    case MsgRestored:
        input.minimised = 0;
        break;
    case MsgHidden:
        input.hidden = 1;
        break;
    case MsgShown:
        input.hidden = 0;
        break;
    default:
        break; // focus changes decide nothing here
    }
}

// Messages of one slot in a run between button messages merge into one entry:
// the latest move, the latest focus change and so on; wheel notches add up.
// Button messages (slot 0) never merge.
int SlotOf(int kind) {
    switch (kind) {
    case MsgMouseMove:
    case MsgTouchMove:
    case MsgPointerAway:
        return 1;
    case MsgWheel:
        return 2;
    case MsgScrollPixels:
        return 7;
    case MsgFocusLost:
    case MsgFocusGained:
        return 3;
    case MsgMinimised:
    case MsgRestored:
        return 4;
    case MsgHidden:
    case MsgShown:
        return 5;
    case MsgClose:
        return 6;
    case MsgWindowClosed:
        return 8;
    default:
        return 0;
    }
}

// A full queue (which merging leaves only to hundreds of clicks between two
// frames): the oldest entry that is not a button message, else the oldest of
// all, is taken in now, out of turn, and leaves the queue.
void MakeRoom() {
    int i = 0;
    while (i < input.count && !SlotOf(At(i).kind))
        ++i;
    if (i == input.count) i = 0;
    Apply(At(i));
    for (; i + 1 < input.count; ++i)
        At(i) = At(i + 1);
    --input.count;
}

} // namespace

void InputReset() {
    input = InputRecord{};
}

void InputPostMessage(const WindowMessage& message) {
    const int sign = message.delta >= 0 ? 1 : -1;
    const int slot = SlotOf(message.kind);
    if (slot) {
        // The queued run behind the last button message.
        for (int i = input.count - 1; i >= 0; --i) {
            Queued& q = At(i);
            const int other = SlotOf(q.kind);
            if (!other) break;
            if (other != slot) continue;
            if (q.kind == MsgWheel) {
                q.notches += sign;
            } else if (q.kind == MsgScrollPixels) {
                q.notches += message.delta;
            } else if (message.kind == MsgPointerAway) {
                // The finger lifts after the moves: where they went stays.
                if (q.kind != MsgPointerAway) q.notches = 1;
                q.kind = MsgPointerAway;
            } else {
                q.kind = message.kind;
                q.x = message.x;
                q.y = message.y;
                q.notches = 0;
            }
            return;
        }
    }
    if (input.count == kQueueSize) MakeRoom();
    const int amount = message.kind == MsgWheel          ? sign
                       : message.kind == MsgScrollPixels ? message.delta
                                                         : 0;
    At(input.count) = Queued{message.kind, message.x, message.y, amount};
    ++input.count;
}

int InputPendingMessages() {
    return input.count;
}

int InputTakeMessage() {
    if (input.count == 0) return 0;
    const Queued m = At(0);
    input.head = (input.head + 1) % kQueueSize;
    --input.count;
    Apply(m);
    return 1;
}

void InputPostWheelPixels(double pixels) {
    if (pixels == 0.0) return;
    if ((pixels > 0) != (input.wheelGathered > 0)) input.wheelGathered = 0.0;
    const int sign = pixels > 0 ? 1 : -1;
    if (std::fabs(pixels) >= kNotchPixels / 2) {
        const long notches = std::lround(std::fabs(pixels) / kNotchPixels);
        for (long i = 0; i < (notches > 0 ? notches : 1); ++i)
            InputPostMessage(WindowMessage{MsgWheel, 0, 0, sign});
        input.wheelGathered = 0.0;
        return;
    }
    input.wheelGathered += pixels;
    while (std::fabs(input.wheelGathered) >= kNotchPixels) {
        InputPostMessage(WindowMessage{MsgWheel, 0, 0, sign});
        input.wheelGathered -= sign * kNotchPixels;
    }
}

void InputKeyEvent(int vk, int down, int repeat) {
    if (vk < 0 || vk >= kKeyCount) return;
    if (down) {
        if (!repeat && !input.keyDown[vk]) input.keyPressed[vk] = 1;
        input.keyDown[vk] = 1;
    } else {
        input.keyDown[vk] = 0;
    }
}

int16_t InputKeyState(int vk) {
    if (vk < 0 || vk >= kKeyCount) return 0;
    int state = (input.keyDown[vk] ? 0x8000 : 0) | (input.keyPressed[vk] ? 0x0001 : 0);
    input.keyPressed[vk] = 0;
    return static_cast<int16_t>(state);
}

void InputReleaseAllKeys() {
    for (int k = 0; k < kKeyCount; ++k)
        input.keyDown[k] = 0;
}

int InputMouseX() {
    return input.mouseX;
}
int InputMouseY() {
    return input.mouseY;
}
int InputMouseButton() {
    return input.button;
}
int InputPointerShown() {
    return input.pointerShown;
}
int InputPointerAway() {
    return input.pointerAway;
}
int InputScrollPixels() {
    return input.scrollPixels;
}
int InputWheelCount() {
    return input.wheelCount;
}
void InputSetWheel(int step, int counter) {
    input.wheelStep = step;
    input.wheelCount = counter;
}
void InputSetCloseHandling(int handling) {
    input.closeHandling = handling;
}
int InputActive() {
    return !input.minimised && !input.hidden;
}
int InputCloseRequested() {
    return input.closeRequested;
}
int InputWindowClosed() {
    return input.windowClosed;
}
