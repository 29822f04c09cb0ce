// The display seam as the program sees it. This file is built once per
// backend (headless and SDL): the same calls must give the same answers on
// both, whichever one is linked.
#include <gtest/gtest.h>

#include "display/display.h"
#include "host/input.h"
#include "tests/display/seam_fixture.h"

namespace {

using Seam = SeamFixture;

// SeamFixture turns close handling off before it opens the display, so a close message taken in
// here must leave no request behind.
TEST_F(Seam, CloseHandlingSetBeforeTheDisplayOpensStaysOff) {
    InputPostMessage(WindowMessage{MsgClose, 0, 0, 0});
    Drain();
    EXPECT_EQ(InputCloseRequested(), 0) << "opening the display turned close handling back on";
}

TEST_F(Seam, TheGettersForwardTheMessagesTakenIn) {
    // The display is shared by the whole process and the count carries over from earlier tests, so
    // only differences from this start value are checked.
    const int wheel = WheelCount();
    InputPostMessage(WindowMessage{MsgMouseMove, 123, 456, 0});
    InputPostMessage(WindowMessage{MsgButtonDown, 0, 0, 0});
    InputPostMessage(WindowMessage{MsgWheel, 0, 0, -120});
    Present();
    EXPECT_EQ(MouseX(), 123);
    EXPECT_EQ(MouseY(), 456);
    // The press was posted together with the move but must not show until the next pass; a wheel
    // delta of -120 then counts as one step down.
    EXPECT_EQ(MouseButton(), 0);
    Present();
    EXPECT_EQ(MouseButton(), 1);
    Present();
    EXPECT_EQ(WheelCount(), wheel - 1);
    InputPostMessage(WindowMessage{MsgButtonUp, 0, 0, 0});
    Present();
    EXPECT_EQ(MouseButton(), 0);
}

TEST_F(Seam, AClickBehind511WheelMessagesIsTakenAndReleased) {
    const int wheel = WheelCount();
    for (int i = 0; i < 511; ++i)
        InputPostMessage(WindowMessage{MsgWheel, 0, 0, 120});
    InputPostMessage(WindowMessage{MsgButtonDown, 0, 0, 0});
    InputPostMessage(WindowMessage{MsgButtonUp, 0, 0, 0});
    int pressedAt = 0, frame = 0;
    // The queue holds 513 messages, and the cap of 600 frames ends the loop even if it never
    // empties. Seeing the press by frame 3 needs many wheel messages taken per pass, and the
    // release must wait for a later pass, or no frame would see the button down.
    while (InputPendingMessages() > 0 && frame < 600) {
        Present();
        ++frame;
        if (MouseButton() && !pressedAt) pressedAt = frame;
    }
    EXPECT_GE(pressedAt, 1) << "the press was never seen";
    EXPECT_LE(pressedAt, 3);
    EXPECT_EQ(MouseButton(), 0) << "the release was dropped: the button stays down";
    EXPECT_EQ(WheelCount(), wheel + 511);
}

TEST_F(Seam, EveryErrorTheBoxShowsIsAlsoOneLineOnStderr) {
    struct Case {
        const char* text;
        const char* line;
    } cases[] = {
        {"The audio device cannot be opened: no such device",
         "Error: The audio device cannot be opened: no such device\n"},
        {"two\nlines", "Error: two lines\n"},
        {"", "Error: \n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        // A line break inside the text must come out as a space, and an empty text still gives a
        // complete line.
        ReportError("Error", c.text);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

} // namespace
