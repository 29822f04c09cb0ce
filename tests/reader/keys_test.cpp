// Reading from the keyboard: each key from a known state gives the expected
// first line, page or tune; the glide gets there over a few frames and gives
// way to other scrolling; a held page key repeats after its delay.
#include <string>
#include <vector>

#include "audio/xm_player.h"
#include "display/keys.h"
#include "reader/keys.h"
#include "reader/scroll.h"
#include "reader/tunes.h"
#include "reader_fixture.h"
#include "tests/audio/xm_calls.h"

namespace {

// The page has 120 lines and the view shows 33 of them, so the furthest first line is 87; the
// cases below expect downward moves to be held there.
constexpr int kLast = 120 - 33; // the long fixture page's last first line

class Keys : public Reader {
  protected:
    void SetUp() override {
        Reader::SetUp();
        Frames(1); // the keys are seen up once, so their latches open
    }
    // A tap: down for one frame, then the glide's frames with the key up.
    static void Tap(int vk, int shift = 0) {
        // Shift is down before the frame that sees the key, so Shift+Space and Shift+Tab count as
        // such from their first frame. Both are up again before the glide runs, so nothing can
        // repeat.
        if (shift) Key(VK_LSHIFT, 1);
        Key(vk, 1);
        Frames(1);
        Key(vk, 0);
        if (shift) Key(VK_LSHIFT, 0);
        Frames(kGlideFrames);
    }
    // Writes the position straight into the state, past any limit the scroll code keeps, so a case
    // can start above the top (0, 0) or beyond the end (kLast, -3).
    static void At(int32_t first, int32_t fine) {
        ReaderState.firstLine = first;
        ReaderState.fineOffset = fine;
    }
};

// Each case reloads the page and sets the position by hand, so no case depends on the one before.
// A page key moves 31 lines and keeps the fine offset, so (1, 1) becomes (32, 1). A move that
// would reach or pass an end takes that end's exact position instead: 84 + 31 = 115 becomes (87,
// -2), and 31 - 31 = 0 becomes (1, 1), not (0, 0).
TEST_F(Keys, ScrollKeysFromAKnownPosition) {
    const struct {
        const char* what;
        int vk, shift;
        int32_t first, fine;         // before
        int32_t wantFirst, wantFine; // after the glide
    } cases[] = {
        {"PgDn from the top: the view less two lines", VK_NEXT, 0, 0, 0, kPageKeyLines, 0},
        {"Space as PgDn", VK_SPACE, 0, 0, 0, kPageKeyLines, 0},
        {"PgDn from LoadPage's position keeps its pixel", VK_NEXT, 0, 1, 1, 32, 1},
        {"PgUp back to the top, the page's opening", VK_PRIOR, 0, kPageKeyLines, 0, 1, 1},
        {"Shift+Space as PgUp", VK_SPACE, 1, 40, 0, 40 - kPageKeyLines, 0},
        {"PgUp near the top stops at the top", VK_PRIOR, 0, 10, -5, 1, 1},
        {"PgUp above the top (the wheel's) stays", VK_PRIOR, 0, 0, 0, 0, 0},
        {"PgDn near the end stops at the end, a held Down's", VK_NEXT, 0, kLast - 3, 0, kLast, -2},
        {"PgDn past the end (a held Down's from the top) stays", VK_NEXT, 0, kLast, -3, kLast, -3},
        {"Home from the middle, exactly", VK_HOME, 0, 50, -7, 1, 1},
        {"End from the middle, exactly", VK_END, 0, 50, 7, kLast, -2},
        {"End from the end stays", VK_END, 0, kLast, -2, kLast, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show(kLong);
        At(c.first, c.fine);
        Tap(c.vk, c.shift);
        EXPECT_EQ(ReaderState.firstLine, c.wantFirst);
        EXPECT_EQ(ReaderState.fineOffset, c.wantFine);
    }
}

// The view and the scrollbar's thumb, as the last present showed them.
std::vector<uint32_t> ViewAndThumb() {
    std::vector<uint32_t> out;
    // Both boxes include their right and bottom edges, hence the <=. The frame is stored row by
    // row, 800 pixels to a row.
    for (const ScreenBox& b : {kViewBox, kThumbTrack})
        for (int32_t y = b.top; y <= b.bottom; ++y)
            for (int32_t x = b.left; x <= b.right; ++x)
                out.push_back(HeadlessLastFrame()[y * 800 + x]);
    return out;
}

// Compares pixels, not line numbers, so a wrong fine offset or thumb position fails too. The
// 34-line page is the tight case: its furthest first line is 34 - 33 = 1, the line it also opens
// on, so only a few pixels can part its two ends.
TEST_F(Keys, HomeLandsOnTheOpeningViewAndEndWhereAHeldDownStops) {
    const struct {
        int32_t page;
        std::vector<int> taps;
        bool opening; // else a held Down's end
    } cases[] = {
        {kLong, {VK_END, VK_HOME}, true}, {kLong, {VK_NEXT, VK_PRIOR}, true},
        {kLong, {VK_END}, false},         {kLong, {VK_NEXT, VK_HOME, VK_END}, false},
        {kExact34, {VK_END}, false},      {kExact34, {VK_END, VK_HOME}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << ", " << c.taps.size() << " taps");
        Show(c.page);
        Frames(1);
        const std::vector<uint32_t> opening = ViewAndThumb();
        Key(VK_DOWN, 1);
        // Long enough for a held Down to run into the end of the long page, which makes this
        // picture the reference for End.
        Frames(600);
        Key(VK_DOWN, 0);
        Frames(1);
        const std::vector<uint32_t> heldDown = ViewAndThumb();
        // Loading the page again drops the position the held Down left, so the taps start from the
        // opening view.
        Show(c.page);
        Frames(1);
        for (int vk : c.taps)
            Tap(vk);
        EXPECT_TRUE(ViewAndThumb() == (c.opening ? opening : heldDown));
    }
}

TEST_F(Keys, TheGlideMovesSmoothlyAndSlowsToItsTarget) {
    Show(kLong);
    At(0, 0);
    Key(VK_NEXT, 1);
    std::vector<int32_t> seen;
    // Takes one reading per frame and runs two frames past the glide, to show that the position
    // stays put after arrival. The key goes up after the first frame, so a single press drives the
    // whole movement.
    for (int i = 0; i < kGlideFrames + 2; ++i) {
        HeadlessMagazineFrame();
        Key(VK_NEXT, 0);
        seen.push_back(ScrollPixels());
    }
    // The start is pixel 0, so the target position is also the full distance of the glide.
    const int32_t target = kPageKeyLines * kLinePitch;
    EXPECT_GT(seen.front(), 0) << "it starts at once";
    EXPECT_LT(seen.front(), target / 2) << "it does not jump";
    int32_t lastStep = seen.front();
    for (size_t i = 1; i < seen.size(); ++i) {
        // No step may be negative or larger than the one before, which rules out overshooting and
        // turning back as well as a late jump.
        const int32_t step = seen[i] - seen[i - 1];
        EXPECT_GE(step, 0);
        EXPECT_LE(step, lastStep) << "it slows down, frame " << i;
        lastStep = step;
    }
    // The frame that sees the press counts as the first of the glide, so the target is reached at
    // index kGlideFrames - 1.
    EXPECT_EQ(seen[kGlideFrames - 1], target);
    EXPECT_EQ(seen.back(), target);
}

TEST_F(Keys, TwoPressesAddUpAndOtherScrollingTakesOver) {
    Show(kLong);
    At(0, 0);
    Key(VK_NEXT, 1);
    Frames(1);
    Key(VK_NEXT, 0);
    Frames(2);
    // The second press comes while the first glide is still under way. Counted from the first
    // target it ends at 31 + 31 = 62; counted from the position reached so far it would fall
    // short.
    Tap(VK_NEXT);
    EXPECT_EQ(ReaderState.firstLine, 2 * kPageKeyLines)
        << "the second press pages on from the first's target";

    At(0, 0);
    Key(VK_END, 1);
    Frames(1);
    Key(VK_END, 0);
    Wheel(1); // three lines up, taken in by the next frame's mouse step
    Frames(1);
    const int32_t wheeled = ScrollPixels();
    // Being short of the end proves that the glide was cut off on its way, so the wait that
    // follows really tests that it does not resume.
    EXPECT_LT(wheeled, kLast * kLinePitch);
    Frames(kGlideFrames);
    EXPECT_EQ(ScrollPixels(), wheeled) << "the wheel stops the glide where it was";
}

TEST_F(Keys, AHeldPageKeyRepeatsAfterItsDelay) {
    Show(kLong);
    At(0, 0);
    Key(VK_NEXT, 1);
    Frames(kPageRepeatDelay);
    EXPECT_EQ(ReaderState.firstLine, kPageKeyLines) << "one page before the delay is over";
    // The first repeat falls on the frame after the delay and the second kPageRepeatEvery frames
    // later, so this wait covers exactly two. With the first press that asks for 3 * 31 = 93
    // lines; two pages alone would stop at 62.
    Frames(1 + kPageRepeatEvery);
    Key(VK_NEXT, 0);
    Frames(kGlideFrames);
    EXPECT_EQ(ReaderState.firstLine, kLast) << "three pages: 93 lines, held at the end";
}

TEST_F(Keys, KeysThatDoNotScroll) {
    // On a short page, during a page change, and held since before the
    // magazine's first frame, the scroll keys move nothing.
    Show(kShort);
    // The first line expected here is 0, not the 1 that LoadPage sets.
    Tap(VK_NEXT);
    Tap(VK_END);
    EXPECT_EQ(ReaderState.firstLine, 0);

    Show(kLong);
    At(0, 0);
    // Set after the page is loaded, so the frame that sees the key already finds a page change
    // running.
    ReaderState.transitionState = TransitionOpening;
    ReaderState.wipeExtent = 386;
    Tap(VK_NEXT);
    EXPECT_EQ(ScrollPixels(), 0);

    // Undoes what SetUp's frame did: the key now goes down without having been seen up, as if held
    // since before the start.
    ResetReadingKeys();
    Show(kLong);
    At(0, 0);
    ReaderState.transitionState = TransitionIdle;
    Key(VK_NEXT, 1);
    // Waiting beyond the repeat delay shows that neither the press nor a repeat gets through.
    Frames(kPageRepeatDelay + 20);
    EXPECT_EQ(ScrollPixels(), 0) << "a key held over the start waits for its release";
    Key(VK_NEXT, 0);
}

TEST_F(Keys, TabWalksThePagesInTheMenusOrderRound) {
    const struct {
        int32_t from;
        int shift;
        int32_t want;
    } cases[] = {{1, 0, 2}, {10, 0, 11}, {12, 0, 13}, {13, 0, 1}, {1, 1, 13}, {7, 1, 6}};
    // The pages form a ring of 13: Tab on 13 gives 1, and Shift+Tab on 1 gives 13. The selected
    // page changes with the key, while the shown page follows only once the wipe has got far
    // enough, hence the further 100 frames.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.shift ? " Shift+Tab" : " Tab"));
        Show(c.from);
        // A change still running would refuse the Tab, so each case starts from idle.
        ReaderState.transitionState = TransitionIdle;
        Tap(VK_TAB, c.shift);
        EXPECT_EQ(ReaderState.selectedPage, c.want);
        EXPECT_EQ(ReaderState.transitionState, TransitionClosing) << "with the wipe";
        Frames(100);
        EXPECT_EQ(ReaderState.shownPage, c.want);
    }
    // A second Tab during the wipe is refused, as a menu click is.
    Show(1);
    Tap(VK_TAB);
    // Had this press been accepted, the selection would be 3.
    Tap(VK_TAB);
    EXPECT_EQ(ReaderState.selectedPage, 2);
}

TEST_F(Keys, MMutesAndDigitsChooseTunes) {
    Tap('M');
    EXPECT_EQ(ReaderState.muted, 1);
    Key('M', 1);
    Frames(40); // held: one press
    Key('M', 0);
    Frames(1);
    EXPECT_EQ(ReaderState.muted, 0);

    // The cases run in order and share the current tune: the second '3' finds tune 3 playing and
    // starts nothing. The last key is the digit one past the last tune, which leaves tune 1 as it
    // is.
    const struct {
        int vk;
        int32_t wantTune;
        int wantPlays; // tunes started by the key
    } cases[] = {{'3', 3, 1}, {'3', 3, 0}, {'4', 4, 1}, {'1', 1, 1}, {'0' + TuneCount + 1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.vk));
        XmCalls::Reset();
        Tap(c.vk);
        EXPECT_EQ(ReaderState.currentTune, c.wantTune);
        int plays = 0;
        // Counts starts alone; stops are logged under another letter and do not matter here.
        for (int i = 0; i < XmCalls::Count(); ++i)
            plays += XmCalls::At(i).kind == 'P';
        EXPECT_EQ(plays, c.wantPlays);
    }
    Tap('M');
    Tap('2');
    EXPECT_EQ(ReaderState.muted, 0) << "a tune key clears the mute, as its tab does";
}

} // namespace
