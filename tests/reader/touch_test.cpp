// A finger as the pointer: the text follows a finger pixel for pixel, a tap
// through the finger's messages is a click, the pointer is never drawn under
// a finger, and once the finger lifts nothing is under the pointer any more.
#include <vector>

#include "content/records.h"
#include "gfx/frame.h"
#include "gfx/primitives.h"
#include "reader/keys.h"
#include "reader/mouse.h"
#include "reader/scroll.h"
#include "reader_fixture.h"

namespace {

using Touch = Reader;

void Post(int kind, int x = 0, int y = 0, int delta = 0) {
    InputPostMessage(WindowMessage{kind, x, y, delta});
    InputTakeMessage();
}

std::vector<uint32_t> Region(int x, int y, int w, int h) {
    std::vector<uint32_t> out;
    for (int r = y; r < y + h; ++r)
        for (int c = x; c < x + w; ++c)
            out.push_back(FrameBuffer[r * 800 + c]);
    return out;
}

TEST_F(Touch, TheTextFollowsTheFingerPixelForPixelWithinThePage) {
    const int32_t last = 12 * (120 - 33);
    const struct {
        const char* what;
        int32_t from, by, want;
    } cases[] = {
        {"up the page by 100", 0, 100, 100},
        {"back by 37", 100, -37, 63},
        {"past the top stops there", 50, -200, 0},
        {"past the end stops there", last - 5, 40, last},
        {"one pixel", 200, 1, 201},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show(kLong);
        SetScrollPixels(c.from);
        Post(MsgScrollPixels, 0, 0, c.by);
        Frames(1);
        EXPECT_EQ(ScrollPixels(), c.want);
    }
    // On a short page the movement is dropped, not kept for the next page.
    Show(kShort);
    Post(MsgScrollPixels, 0, 0, 80);
    Frames(1);
    Show(kLong);
    SetScrollPixels(0);
    Frames(1);
    EXPECT_EQ(ScrollPixels(), 0);
}

TEST_F(Touch, ATapIsAClickAndLeavesNoGlowOnceTheFingerLifts) {
    Post(MsgTouchMove, 150, 85); // menu entry 2
    Post(MsgButtonDown);
    Frames(1);
    Post(MsgButtonUp);
    Frames(1);
    EXPECT_EQ(ReaderState.selectedPage, 2);
    Post(MsgPointerAway);
    Frames(70);
    EXPECT_EQ(Hotspots[2].glow, 0) << "the entry under the lifted finger fades as any other";
    EXPECT_EQ(ReaderState.pointerMode, PointerPlain);
    Post(MsgMouseMove, 150, 85);
    Frames(1);
    EXPECT_GT(Hotspots[2].glow, 0) << "a mouse move brings the pointer back";
}

TEST_F(Touch, ThePointerIsNotDrawnUnderAFinger) {
    Show(kShort); // nothing moves in the page view
    Post(MsgTouchMove, 400, 300);
    Frames(2);
    const std::vector<uint32_t> touched = Region(400, 300, 16, 16);
    Post(MsgPointerAway);
    Frames(1);
    EXPECT_EQ(Region(400, 300, 16, 16), touched) << "the same without any pointer";
    Post(MsgMouseMove, 400, 300);
    Frames(1);
    EXPECT_NE(Region(400, 300, 16, 16), touched) << "a mouse's pointer is drawn there";
}

} // namespace
