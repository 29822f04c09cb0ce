// The headless backend's presents: which pictures are shown, and how soon a
// click behind a wheel flick is taken, counted in frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "display/display.h"
#include "host/backend.h"
#include "host/input.h"
#include "platform/headless/headless.h"

namespace {

class Headless : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessReset();
        SetCloseHandling(0);
        ASSERT_EQ(OpenDisplay("VORTELLA", 800, 600), 1);
    }
    std::vector<uint32_t> picture = std::vector<uint32_t>(800 * 600 + 1, 0);
    // Presents a picture filled with `colour`.
    void Present(uint32_t colour) {
        for (uint32_t& p : picture)
            p = colour;
        PresentFrame(picture.data());
        TakePassInput();
    }
};

// Each row: window messages scheduled for frame 2, taken in after its
// present, for the pass after it; frames 1..4 present the colours 1..4; the
// colour shown after frame 4.
TEST_F(Headless, FramesAreShownWhileTheWindowCanBeSeenWithOrWithoutFocus) {
    struct Case {
        const char* what;
        std::vector<int> messages;
        uint32_t shown;
    } cases[] = {
        {"nothing happens", {}, 4},
        {"focus lost", {MsgFocusLost}, 4},
        {"focus lost, then another window closes", {MsgFocusLost, MsgFocusGained, MsgFocusLost}, 4},
        {"minimised", {MsgMinimised}, 2},
        {"hidden", {MsgHidden}, 2},
        {"hidden and shown, without focus", {MsgFocusLost, MsgHidden, MsgShown}, 4},
    };
    for (const Case& c : cases) {
        HeadlessReset();
        ASSERT_EQ(OpenDisplay("VORTELLA", 800, 600), 1);
        for (int kind : c.messages)
            HeadlessMessageAt(2, WindowMessage{kind, 0, 0, 0});
        for (uint32_t colour = 1; colour <= 4; ++colour)
            Present(colour);
        EXPECT_EQ(HeadlessLastFrame()[0], c.shown) << c.what;
    }
}

// A flick of `notches` spread evenly over `flickFrames` frames, the press in
// the frame after the last notch and the release two frames later. The
// delay is the number of frames from the press to the first frame that sees
// the button down; the notches must all arrive.
TEST_F(Headless, AClickRightAfterAWheelFlickIsTakenWithinAFewFrames) {
    struct Case {
        int notches, flickFrames;
    } cases[] = {{100, 42}, {300, 42}, {300, 1}, {1000, 60}};
    for (const Case& c : cases) {
        HeadlessReset();
        ASSERT_EQ(OpenDisplay("VORTELLA", 800, 600), 1);
        SetWheel(1, 0);
        for (int i = 0; i < c.notches; ++i)
            HeadlessWheelAt(1 + i * c.flickFrames / c.notches, -120);
        const int pressFrame = c.flickFrames + 1;
        HeadlessButtonAt(pressFrame, 1);
        HeadlessButtonAt(pressFrame + 2, 0);
        int seenAt = 0;
        for (int f = 1; f <= 2000 && !(f > pressFrame + 2 && InputPendingMessages() == 0); ++f) {
            Present(0);
            if (!seenAt && MouseButton()) seenAt = f;
        }
        const int delay = seenAt - pressFrame;
        std::printf("%d notches over %d frames: the press is seen %d frames late\n", c.notches,
                    c.flickFrames, delay);
        EXPECT_GE(seenAt, pressFrame) << c.notches;
        EXPECT_LE(delay, 3) << c.notches << " notches over " << c.flickFrames << " frames";
        EXPECT_EQ(MouseButton(), 0) << c.notches;
        EXPECT_EQ(WheelCount(), -c.notches);
    }
}

} // namespace
