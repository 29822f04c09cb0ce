/*
 * Turns what the frontend reports at each poll into changes of the key state and queued window
 * messages. Keyboard callbacks only queue events; RetroInputTake replays them, then reads the
 * pointer, stick, pad, wheel and button through the reader it is given. One shared record
 * remembers the previous poll, so keys, pointer moves and the button are passed on only when they
 * differ from it. A key can be held by the keyboard and by pad buttons at once, and counts as
 * released when the last of them lets go.
 */
#include "platform/libretro/retro_input.h"

#include "platform/libretro/retro_map.h"

#include <vector>

#include "display/keys.h"
#include "host/input.h"
#include "reader/state.h"
#include "reader/tunes.h"

#include <libretro.h>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// An eighth of the full push of 32768; a stick resting slightly off centre must not make the
// pointer drift.
constexpr int kStickDeadZone = 4096;
constexpr double kStickPixels = 8.0; // a pass, the stick pushed all the way

// The joypad's map: the buttons that are keys (Select's key is the next
// tune's digit, chosen when it goes down; A is the pointer's button, no key),
// with what the frontend shows for each.
constexpr int kPadButton = -1;
struct PadKeys {
    unsigned button;
    int vk, withVk; // withVk: held with it (Shift for Shift+Tab), 0 none
    const char* what;
};

// A row's position here is also its index in padDown and padVk. A vk of 0 means the key is worked
// out at the press.
constexpr PadKeys kPadKeys[] = {
    {RETRO_DEVICE_ID_JOYPAD_UP, VK_UP, 0, "Scroll up"},
    {RETRO_DEVICE_ID_JOYPAD_DOWN, VK_DOWN, 0, "Scroll down"},
    {RETRO_DEVICE_ID_JOYPAD_LEFT, VK_LEFT, 0, "Ticker left"},
    {RETRO_DEVICE_ID_JOYPAD_RIGHT, VK_RIGHT, 0, "Ticker right"},
    {RETRO_DEVICE_ID_JOYPAD_L, VK_TAB, VK_LSHIFT, "Previous page"},
    {RETRO_DEVICE_ID_JOYPAD_R, VK_TAB, 0, "Next page"},
    {RETRO_DEVICE_ID_JOYPAD_X, VK_PRIOR, 0, "A view up"},
    {RETRO_DEVICE_ID_JOYPAD_Y, VK_NEXT, 0, "A view down"},
    {RETRO_DEVICE_ID_JOYPAD_A, kPadButton, 0, "Click"},
    {RETRO_DEVICE_ID_JOYPAD_B, 'M', 0, "Music off / on"},
    {RETRO_DEVICE_ID_JOYPAD_SELECT, 0, 0, "Next tune"},
    {RETRO_DEVICE_ID_JOYPAD_START, VK_ESCAPE, 0, "Leave (as Esc)"},
};
constexpr int kPadKeyCount = sizeof kPadKeys / sizeof kPadKeys[0];

struct KeyboardEvent {
    int vk, down;
};

struct RetroInputRecord {
    std::vector<KeyboardEvent> events; // from the keyboard callback, since the last poll
    int keyboardHeld[kKeyCount];
    // L and R both hold Tab: with both down the count is 2, and letting R go leaves 1, so Tab
    // stays held.
    int padHeld[kKeyCount]; // how many held buttons hold the key
    int padDown[kPadKeyCount];
    int padVk[kPadKeyCount];        // the key a held button holds
    int pointerReadX, pointerReadY; // the pointer's last reading
    int x, y;                       // where the magazine's pointer is
    double stickX, stickY;          // the right stick's move, with its fraction
    int buttonDown;
};

RetroInputRecord input;

// Gives exactly 0 or 1 whatever the sources store, so the callers can compare it before and after
// a change.
int Held(int vk) {
    return input.keyboardHeld[vk] || input.padHeld[vk] > 0;
}

// Changes one source of a key; the key state hears of a change of the two
// together.
void SetKeyboardKey(int vk, int down) {
    const int was = Held(vk);
    input.keyboardHeld[vk] = down;
    if (Held(vk) != was) InputKeyEvent(vk, Held(vk), 0);
}
void AddPadKey(int vk, int by) {
    const int was = Held(vk);
    input.padHeld[vk] += by;
    if (Held(vk) != was) InputKeyEvent(vk, Held(vk), 0);
}

// The key Select holds: the digit of the tune after the current one.
int NextTuneKey() {
    if (TuneCount < 1) return 0;
    // Tunes count from 1 here: of 3 tunes, current 2 gives '1' + 2, the key '3', and current 3
    // wraps to '1'.
    return '1' + ReaderState.currentTune % TuneCount;
}

void TakeKeyboard(RetroStateReader read, int keyState) {
    // Replayed in order, so a key pressed and released between two polls still gives both changes.
    for (const KeyboardEvent& e : input.events)
        SetKeyboardKey(e.vk, e.down);
    input.events.clear();
    if (!keyState) return;
    for (const RetroKeyMapping& k : kRetroKeys)
        SetKeyboardKey(k.vk, read(RETRO_DEVICE_KEYBOARD, 0, k.retroKey) != 0);
    for (unsigned c = 0; c < 10; ++c)
        SetKeyboardKey('0' + static_cast<int>(c),
                       read(RETRO_DEVICE_KEYBOARD, 0, RETROK_0 + c) != 0);
    for (unsigned c = 0; c < 26; ++c)
        SetKeyboardKey('A' + static_cast<int>(c),
                       read(RETRO_DEVICE_KEYBOARD, 0, RETROK_a + c) != 0);
}

// The pointer's reading where it moved, else the right stick's push.
void TakePointer(RetroStateReader read) {
    const int px = read(RETRO_DEVICE_POINTER, 0, RETRO_DEVICE_ID_POINTER_X);
    const int py = read(RETRO_DEVICE_POINTER, 0, RETRO_DEVICE_ID_POINTER_Y);
    int x = input.x, y = input.y;
    // A pointer at rest must not pull the position back from where the stick took it, so only a
    // changed reading counts.
    if ((px != input.pointerReadX || py != input.pointerReadY) && px != kRetroNoPointer &&
        py != kRetroNoPointer) {
        x = RetroPointerPixel(px, kWidth);
        y = RetroPointerPixel(py, kHeight);
        // The stick carries on from where the pointer was last put.
        input.stickX = x;
        input.stickY = y;
    }
    // Kept even when it is no place on the picture, so a touch returning to the same spot counts
    // as a move.
    input.pointerReadX = px;
    input.pointerReadY = py;
    const int sx =
        read(RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_RIGHT, RETRO_DEVICE_ID_ANALOG_X);
    const int sy =
        read(RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_RIGHT, RETRO_DEVICE_ID_ANALOG_Y);
    // One axis past the dead zone lets both move, so a slanted push keeps its direction.
    if (sx > kStickDeadZone || sx < -kStickDeadZone || sy > kStickDeadZone ||
        sy < -kStickDeadZone) {
        // A push of 5000 adds about 1.22 pixels a poll; from 100 the whole pixels run 101, 102,
        // 103, 104, the fraction carried along.
        input.stickX += kStickPixels * sx / 32768.0;
        input.stickY += kStickPixels * sy / 32768.0;
        // Clamped in the stored position itself, so pushing on against an edge builds up nothing
        // to undo on the way back.
        input.stickX = input.stickX < 0 ? 0 : input.stickX > kWidth - 1 ? kWidth - 1 : input.stickX;
        input.stickY = input.stickY < 0             ? 0
                       : input.stickY > kHeight - 1 ? kHeight - 1
                                                    : input.stickY;
        x = static_cast<int>(input.stickX);
        y = static_cast<int>(input.stickY);
    }
    if (x != input.x || y != input.y) {
        input.x = x;
        input.y = y;
        InputPostMessage(WindowMessage{MsgMouseMove, x, y, 0});
    }
}

void TakePad(RetroStateReader read) {
    for (int b = 0; b < kPadKeyCount; ++b) {
        const PadKeys& p = kPadKeys[b];
        // RetroInputTake reads this button together with the mouse's and the touch.
        if (p.vk == kPadButton) continue;
        const int down = read(RETRO_DEVICE_JOYPAD, 0, p.button) != 0;
        if (down == input.padDown[b]) continue;
        input.padDown[b] = down;
        // Fixed at the press, because the current tune may change while Select is held: a release
        // that worked the digit out again could let go of another key and leave the first one
        // held.
        if (down) input.padVk[b] = p.vk ? p.vk : NextTuneKey();
        const int by = down ? 1 : -1;
        // Shift goes down before Tab and, below, comes up after it, so that Tab's own changes
        // happen with Shift held.
        if (p.withVk && down) AddPadKey(p.withVk, by);
        if (input.padVk[b]) AddPadKey(input.padVk[b], by);
        if (p.withVk && !down) AddPadKey(p.withVk, by);
    }
}

} // namespace

void RetroInputReset() {
    input = RetroInputRecord{};
    // A zeroed reading would be the picture's centre, and a pointer first seen there would count
    // as unmoved.
    input.pointerReadX = input.pointerReadY = kRetroNoPointer;
}

void RetroInputKeyboardEvent(unsigned keycode, int down) {
    const int vk = RetroVirtualKey(keycode);
    if (vk >= 0) input.events.push_back({vk, down});
}

void RetroInputTake(RetroStateReader read, int keyState) {
    TakeKeyboard(read, keyState);
    TakePointer(read);
    TakePad(read);
    if (read(RETRO_DEVICE_MOUSE, 0, RETRO_DEVICE_ID_MOUSE_WHEELUP))
        InputPostMessage(WindowMessage{MsgWheel, 0, 0, 1});
    if (read(RETRO_DEVICE_MOUSE, 0, RETRO_DEVICE_ID_MOUSE_WHEELDOWN))
        InputPostMessage(WindowMessage{MsgWheel, 0, 0, -1});
    // The three sources make one button: pressing A during a touch posts no second press, and the
    // release comes when all are up. Its message carries no position, so the pointer's move has to
    // be queued first.
    const int button = read(RETRO_DEVICE_POINTER, 0, RETRO_DEVICE_ID_POINTER_PRESSED) ||
                       read(RETRO_DEVICE_MOUSE, 0, RETRO_DEVICE_ID_MOUSE_LEFT) ||
                       read(RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_A);
    if (button != input.buttonDown) {
        input.buttonDown = button;
        InputPostMessage(WindowMessage{button ? MsgButtonDown : MsgButtonUp, 0, 0, 0});
    }
}

void RetroDescribeInput(bool (*environment)(unsigned, void*)) {
    // Twelve buttons, two stick axes and the end mark make 15 entries; static, so the table
    // outlives the call.
    static retro_input_descriptor descriptors[kPadKeyCount + 3];
    int n = 0;
    for (const PadKeys& p : kPadKeys)
        descriptors[n++] = {0, RETRO_DEVICE_JOYPAD, 0, p.button, p.what};
    descriptors[n++] = {0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_RIGHT,
                        RETRO_DEVICE_ID_ANALOG_X, "Pointer left / right"};
    descriptors[n++] = {0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_RIGHT,
                        RETRO_DEVICE_ID_ANALOG_Y, "Pointer up / down"};
    // The entry without a description ends the list for the frontend.
    descriptors[n] = {0, 0, 0, 0, nullptr};
    if (environment) environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS, descriptors);
}
