// The SDL backend turns its platform's events into the shared window
// messages: pushed SDL events must come out as the same answers the headless
// backend gives for the same messages.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "display/display.h"
#include "display/keys.h"
#include "host/input.h"
#include "tests/display/seam_fixture.h"

namespace {

class SdlEvents : public SeamFixture {
  protected:
    // Also waits for SDL's own queue to empty.
    static void Drain() {
        for (int i = 0; i < 100; ++i) {
            Present();
            if (InputPendingMessages() == 0 && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) break;
        }
    }
    static void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    static void PushButton(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlEvents, AClickBehindAWheelFlickIsTakenWithinAFewFrames) {
    const int wheel = WheelCount();
    for (int i = 0; i < 300; ++i) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = 1;
        SDL_PushEvent(&e);
    }
    PushButton(SDL_MOUSEBUTTONDOWN);
    PushButton(SDL_MOUSEBUTTONUP);
    int pressedAt = 0;
    for (int f = 1; f <= 10 && !pressedAt; ++f) {
        Present();
        if (MouseButton()) pressedAt = f;
    }
    EXPECT_GE(pressedAt, 1);
    EXPECT_LE(pressedAt, 5);
    Drain();
    EXPECT_EQ(MouseButton(), 0);
    EXPECT_EQ(WheelCount(), wheel + 300);
}

// Each row: window events, then whether frames are shown and whether a close
// request was taken as one.
TEST_F(SdlEvents, WindowEvents) {
    struct Case {
        const char* what;
        std::vector<Uint8> events;
        int active;
    } cases[] = {
        {"focus lost: still shown", {SDL_WINDOWEVENT_FOCUS_LOST}, 1},
        {"hidden", {SDL_WINDOWEVENT_HIDDEN}, 0},
        {"shown again, without focus", {SDL_WINDOWEVENT_SHOWN}, 1},
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, 0},
        {"restored", {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}, 1},
        {"a close request", {SDL_WINDOWEVENT_CLOSE}, 1},
    };
    for (const Case& c : cases) {
        for (Uint8 e : c.events)
            PushWindowEvent(e);
        Drain();
        EXPECT_EQ(InputActive(), c.active) << c.what;
        EXPECT_EQ(InputCloseRequested(), 0) << c.what;
    }
}

// Alt+Enter and F11 toggle between full screen and a window: in the window
// its close button ends the magazine; full screen, close requests do nothing.
TEST_F(SdlEvents, TheWindowsCloseButtonEndsOnlyInAWindow) {
    struct Case {
        const char* what;
        SDL_Scancode key;
        Uint16 mod;
        int closed; // a close request after the key ends the magazine
    } cases[] = {
        {"Enter alone: still full screen", SDL_SCANCODE_RETURN, KMOD_NONE, 0},
        {"Alt+Enter: a window", SDL_SCANCODE_RETURN, KMOD_LALT, 1},
        {"F11: full screen again", SDL_SCANCODE_F11, KMOD_NONE, 0},
        {"F11: a window again", SDL_SCANCODE_F11, KMOD_NONE, 1},
        {"Alt+Enter: full screen again", SDL_SCANCODE_RETURN, KMOD_RALT, 0},
    };
    for (const Case& c : cases) {
        InputReset();
        SetCloseHandling(0);
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = c.key;
            e.key.keysym.mod = c.mod;
            SDL_PushEvent(&e);
        }
        Drain();
        PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        Drain();
        EXPECT_EQ(WindowClosed(), c.closed) << c.what;
        EXPECT_EQ(InputCloseRequested(), 0) << c.what;
    }
    InputReset();
    SetCloseHandling(0);
}

// Every key the program takes reaches the key state from its SDL scancode
// (the shared name table keeps them as USB HID usages); others do not.
TEST_F(SdlEvents, EachKeyReachesTheKeyStateFromItsScancode) {
    struct Case {
        SDL_Scancode key;
        int vk; // -1: not one of the program's keys
    } cases[] = {
        {SDL_SCANCODE_A, 'A'},
        {SDL_SCANCODE_M, 'M'},
        {SDL_SCANCODE_Z, 'Z'},
        {SDL_SCANCODE_1, '1'},
        {SDL_SCANCODE_9, '9'},
        {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
        {SDL_SCANCODE_RETURN, VK_RETURN},
        {SDL_SCANCODE_KP_ENTER, VK_RETURN},
        {SDL_SCANCODE_SPACE, VK_SPACE},
        {SDL_SCANCODE_TAB, VK_TAB},
        {SDL_SCANCODE_PAGEUP, VK_PRIOR},
        {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
        {SDL_SCANCODE_HOME, VK_HOME},
        {SDL_SCANCODE_END, VK_END},
        {SDL_SCANCODE_UP, VK_UP},
        {SDL_SCANCODE_DOWN, VK_DOWN},
        {SDL_SCANCODE_LEFT, VK_LEFT},
        {SDL_SCANCODE_RIGHT, VK_RIGHT},
        {SDL_SCANCODE_LSHIFT, VK_LSHIFT},
        {SDL_SCANCODE_RSHIFT, VK_RSHIFT},
        {SDL_SCANCODE_F1, -1},
        {SDL_SCANCODE_BACKSPACE, -1},
        {SDL_SCANCODE_KP_1, -1},
    };
    for (const Case& c : cases) {
        InputReset();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = c.key;
        SDL_PushEvent(&e);
        Drain();
        int down = -1;
        for (int vk = 0; vk < kKeyCount; ++vk)
            if (InputKeyState(vk) & 0x8000) down = down == -1 ? vk : -2;
        EXPECT_EQ(down, c.vk) << SDL_GetScancodeName(c.key);
    }
    InputReset();
}

} // namespace
