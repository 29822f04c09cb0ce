// The mouse: glows, drags, the thumb, arrows, wheel, the tabs and their
// cooldown as the player calls show them, and the close tab.
#include <string>

#include "content/blobs.h"
#include "display/keys.h"
#include "reader/mouse.h"
#include "reader/scroll.h"
#include "reader/tunes.h"
#include "reader_fixture.h"
#include "tests/audio/xm_calls.h"

namespace {

using Mouse = Reader;

// The player calls since the last reset, as "S" and "P<tune>" words.
std::string PlayerCalls() {
    // Turns the log into one string, so a test can check kinds, tunes and order in a single
    // comparison. Every word ends in a space, the last one too, so expected strings need it as
    // well.
    std::string s;
    for (int i = 0; i < XmCalls::Count(); ++i) {
        const XmCalls::Call c = XmCalls::At(i);
        if (c.kind == 'S') {
            s += "S ";
            continue;
        }
        // The log holds no tune number, so the tune is found by matching both the module's data
        // and its size. A call that matches none of the four shows up as P0.
        int tune = 0;
        for (int t = 1; t <= 4; ++t)
            if (c.data == Tunes[t].module && c.size == Tunes[t].size) tune = t;
        s += 'P';
        s += static_cast<char>('0' + tune);
        s += ' ';
    }
    return s;
}

TEST_F(Mouse, AllHotspotsLightUpTogetherAndFadeOverSixtyThreeFrames) {
    Pointer(100, 80); // menu entry 2
    // Glows start at 125 and lose 2 a frame: 123 after one frame, 125 - 122 = 3 after 61, then 1,
    // then 0 rather than -1. The hotspot under the pointer is held at 125 throughout.
    const struct {
        int frames, others, underPointer;
    } cases[] = {{1, 123, 125}, {61, 3, 125}, {62, 1, 125}, {63, 0, 125}, {80, 0, 125}};
    int done = 0;
    for (const auto& c : cases) {
        // The table gives total frames, so only the difference from the previous row is run.
        Frames(c.frames - done);
        done = c.frames;
        for (int i = 1; i <= HotspotCount; ++i)
            EXPECT_EQ(Hotspots[i].glow, i == 2 ? c.underPointer : c.others)
                << "frame " << c.frames << " hotspot " << i;
        EXPECT_EQ(Hotspots[2].hot, 1);
    }
    Pointer(100, 100); // onto entry 3, long faded out
    std::vector<int> rise;
    for (int i = 0; i < 11; ++i) {
        Frames(1);
        rise.push_back(Hotspots[3].glow);
    }
    // From 0 the first frame adds 15 and later ones a net 13. The tenth would give 119 + 13 = 132
    // and is capped at 125.
    EXPECT_EQ(rise, (std::vector<int>{15, 28, 41, 54, 67, 80, 93, 106, 119, 125, 125}));
}

TEST_F(Mouse, TextDragMovesByTheDistanceFromTheAnchorInFiftyPixelSteps) {
    // The speed is the distance divided by 50 and rounded, with exact halves going to the even
    // number: 25 gives 0.5 and so 0, 75 gives 1.5 and so 2, but 125 gives 2.5 and also 2. Upward
    // distances mirror this.
    const struct {
        int dy, linesPerFrame;
    } cases[] = {{25, 0},  {26, 1},  {74, 1},   {75, 2},  {125, 2},
                 {126, 3}, {-25, 0}, {-26, -1}, {-75, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dy);
        Show(kLong);
        ReaderState.firstLine = 40;
        Pointer(300, 300);
        Button(1);
        Frames(1); // the press sets the anchor and moves nothing
        EXPECT_EQ(ReaderState.pointerMode, 3);
        Pointer(300, 300 + c.dy);
        Frames(2);
        // Two frames without further movement advance twice, because the speed depends on the
        // distance from the anchor and not on the latest mouse step. At 126 pixels that is 40 + 2
        // * 3 = 46.
        EXPECT_EQ(ReaderState.firstLine, 40 + 2 * c.linesPerFrame);
        // The anchor stays where the button went down; if it followed the pointer, the scrolling
        // would stop by itself.
        EXPECT_EQ(ReaderState.hitY, 300);
        // The release needs a frame to be seen, or the next case's press would count as the same
        // drag with the old anchor.
        Button(0);
        Frames(1);
    }
}

TEST_F(Mouse, TextDragStopsAtBothEndsWithTheFineOffsetCleared) {
    const struct { int dy, firstLine; } cases[] = {{-150, 0}, {150, 87}};
    for (const auto& c : cases) {
        Show(kLong);
        ReaderState.fineOffset = 7;
        Pointer(300, 300);
        Button(1);
        Frames(1);
        Pointer(300, 300 + c.dy);
        Frames(40);
        EXPECT_EQ(ReaderState.firstLine, c.firstLine);
        EXPECT_EQ(ReaderState.fineOffset, 0);
        Button(0);
        Frames(1);
    }
}

TEST_F(Mouse, ThumbDragFollowsTheMouseAnywhereAndFreezesTheGlows) {
    Show(kLong);
    // Ten frames leave the fade unfinished, so a frozen glow can be told from one that has already
    // run out.
    Frames(10);
    Pointer(771, 323); // on the track
    Button(1);
    Frames(1);
    EXPECT_EQ(ReaderState.thumbDrag, 1);
    EXPECT_EQ(ReaderState.firstLine, 44);
    EXPECT_EQ(ReaderState.fineOffset, 0);
    const int glow = Hotspots[1].glow;
    // The button stays down, so the drag goes on wherever the pointer is: only its height counts,
    // and the menu entry beneath it is neither lit nor chosen.
    Pointer(100, 80); // over menu entry 2, far off the track
    Frames(5);
    EXPECT_EQ(ReaderState.firstLine, 0); // y 80 lies above the track's top
    EXPECT_EQ(Hotspots[1].glow, glow);
    EXPECT_EQ(ReaderState.selectedPage, 1);
    EXPECT_EQ(ReaderState.pointerMode, 2);
    // Below the track's bottom the position is held at the last first line, as it was held at 0
    // above the top.
    Pointer(100, 590);
    Frames(1);
    EXPECT_EQ(ReaderState.firstLine, 87);
    Button(0);
    Frames(1);
    EXPECT_EQ(ReaderState.thumbDrag, 0);
    EXPECT_EQ(ReaderState.selectedPage, 1);
}

TEST_F(Mouse, ArrowsStepEveryFrameWhileHeld) {
    Show(kLong);
    Pointer(770, 560); // down arrow
    Button(1);
    Frames(5);
    EXPECT_EQ(ReaderState.firstLine, 2);
    EXPECT_EQ(ReaderState.fineOffset, -2);
    Pointer(770, 110); // up arrow
    Frames(5);
    EXPECT_EQ(ReaderState.firstLine, 1);
    EXPECT_EQ(ReaderState.fineOffset, 1);
}

TEST_F(Mouse, WheelMovesLongPagesThreeLinesANotchAndIsDiscardedOnShortOnes) {
    const struct {
        int notches, firstLine;
    } cases[] = {{1, 37}, {-1, 43}, {-2, 46}, {20, 0}, {-40, 87}};
    for (const auto& c : cases) {
        Show(kLong);
        ReaderState.firstLine = 40;
        ReaderState.fineOffset = 4;
        Wheel(c.notches);
        Frames(1);
        EXPECT_EQ(ReaderState.firstLine, c.firstLine) << c.notches;
        EXPECT_EQ(ReaderState.fineOffset, 4);
    }
    Show(kShort);
    // These notches are used up while the short page is shown. If they were saved, the long page
    // would open 9 lines further down.
    Wheel(-3);
    Frames(1);
    Show(kLong);
    Frames(1);
    EXPECT_EQ(ReaderState.firstLine, 1);
}

TEST_F(Mouse, MuteTabHeldSwitchesEveryFifteenFramesRestartingTheTune) {
    Pointer(735, 65);
    Button(1);
    std::vector<int> muted;
    // The tab acts on frames 1, 16 and 31, which are indices 0, 15 and 30. Muting logs a stop;
    // unmuting logs a stop and then a start of the current tune.
    for (int i = 0; i < 31; ++i) {
        Frames(1);
        muted.push_back(ReaderState.muted);
    }
    EXPECT_EQ(muted[0], 1);
    EXPECT_EQ(muted[14], 1);
    EXPECT_EQ(muted[15], 0);
    EXPECT_EQ(muted[29], 0);
    EXPECT_EQ(muted[30], 1);
    EXPECT_EQ(PlayerCalls(), "S S P1 S ");
}

TEST_F(Mouse, TuneTabsActForAnotherTuneAfterTheCooldownAndClearTheMute) {
    Pointer(345, 20); // tab of tune 1, the current tune
    Button(1);
    Frames(20);
    // Holding the current tune's tab does nothing and starts no cooldown either, since the mute
    // tab acts on the very next frame.
    EXPECT_EQ(PlayerCalls(), "");
    Pointer(735, 65); // mute
    Frames(1);
    EXPECT_EQ(ReaderState.muted, 1);
    Pointer(395, 20); // tune 3, button still held
    std::vector<int> tune;
    // The mute click blocks the following 14 frames, so tune 3 comes in on the 15th, index 14.
    // Held for 30 more, its tab is that of the current tune and logs nothing further.
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        tune.push_back(ReaderState.currentTune);
    }
    EXPECT_EQ(tune[13], 1); // the cooldown of the mute click runs down first
    EXPECT_EQ(tune[14], 3);
    EXPECT_EQ(ReaderState.muted, 0);
    Frames(30);
    EXPECT_EQ(PlayerCalls(), "S S P3 ");
}

// A whole run through the headless seam: Esc leaves the intro, the pointer
// goes to the close tab, the button goes down; that frame is still shown.
struct CloseRun {
    // One entry per presented frame: its number and whether the exit had been requested by then.
    // 64 entries leave room for the limit of 60 frames.
    int frame[64];
    int exitRequested[64];
    int count;
};
// Global because the frame hook captures nothing and needs a place to write to.
CloseRun closeRun;

TEST(CloseTab, EndsTheProgramAfterPresentingItsFrame) {
    UsePageBlob(FixtureBlob().data(), FixtureBlob().size());
    HeadlessReset();
    XmCalls::Reset();
    closeRun = CloseRun{};
    HeadlessKeyAt(1, VK_ESCAPE, 1);
    HeadlessKeyAt(2, VK_ESCAPE, 0);
    HeadlessMoveAt(3, 35, 65);
    HeadlessButtonAt(4, 1);
    // A backstop: if the close tab did not work, the run would still end, but with 60 frames
    // instead of 5.
    HeadlessSetFrameLimit(60);
    HeadlessSetFrameHook([](int frame, const uint32_t*) {
        if (closeRun.count < 64) {
            closeRun.frame[closeRun.count] = frame;
            // The count goes up in the second assignment, so both values land at the same index.
            closeRun.exitRequested[closeRun.count++] = ReaderState.exitRequested;
        }
    });
    EXPECT_EQ(RunHeadless(), 0);
    HeadlessSetFrameHook(nullptr);
    // Stops the test here on a wrong count, as the checks below read entries 3 and 4. The fourth
    // frame is still without the request; the fifth carries it and is presented all the same.
    ASSERT_EQ(closeRun.count, 5);
    EXPECT_EQ(closeRun.exitRequested[3], 0);
    EXPECT_EQ(closeRun.frame[4], 5);
    EXPECT_EQ(closeRun.exitRequested[4], 1);
    EXPECT_EQ(HeadlessFrameCount(), 5);
    ASSERT_GE(XmCalls::Count(), 2); // the hand-over starts tune 1
    EXPECT_EQ(XmCalls::At(0).kind, 'S');
    EXPECT_EQ(XmCalls::At(1).kind, 'P');
    EXPECT_EQ(XmCalls::At(1).data, BlobTune1);
    EXPECT_EQ(XmCalls::At(1).size, static_cast<int32_t>(BlobTune1Size));
}

} // namespace
