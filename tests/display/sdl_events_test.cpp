// The SDL backend turns its platform's events into the shared window
// messages: pushed SDL events must come out as the same answers the headless
// backend gives for the same messages.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "display/display.h"
#include "display/input.h"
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

} // namespace
