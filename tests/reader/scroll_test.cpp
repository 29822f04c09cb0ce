// Scroll steps and their limits, short pages, the thumb mapping, the ticker
// speed keys and the 98-frame page transition.
#include <string>
#include <utility>

#include "display/keys.h"
#include "reader/scroll.h"
#include "reader_fixture.h"

namespace {

using Scroll = Reader;
using Position = std::pair<int, int>; // firstLine, fineOffset

std::vector<Position> HoldKey(int vk, int frames) {
    InputKeyEvent(vk, 1, 0);
    std::vector<Position> seen;
    for (int i = 0; i < frames; ++i) {
        HeadlessMagazineFrame();
        seen.push_back({ReaderState.firstLine, ReaderState.fineOffset});
    }
    InputKeyEvent(vk, 0, 0);
    return seen;
}

TEST_F(Scroll, HeldKeysStepThreePixelsAndStopAtTheTop) {
    Show(kLong);
    EXPECT_EQ(HoldKey(VK_UP, 6),
              (std::vector<Position>{{1, 4}, {1, 7}, {1, 10}, {0, 1}, {0, 1}, {0, 1}}));
    Show(kLong);
    EXPECT_EQ(HoldKey(VK_DOWN, 6),
              (std::vector<Position>{{1, -2}, {1, -5}, {1, -8}, {1, -11}, {2, -2}, {2, -5}}));
}

TEST_F(Scroll, HeldDownStopsAtTheLastFullView) {
    Show(kLong);
    const std::vector<Position> seen = HoldKey(VK_DOWN, 600);
    EXPECT_EQ(seen.back().first, 120 - 33);
    EXPECT_GE(seen.back().second, -12);
    EXPECT_LE(seen.back().second, 12);
    EXPECT_EQ(seen[seen.size() - 50], seen.back()); // at the limit nothing moves
}

TEST_F(Scroll, ShortPagesStayAtTheTopWhateverIsPressed) {
    for (int page : {kShort, kTags}) {
        SCOPED_TRACE(page);
        Show(page);
        HoldKey(VK_DOWN, 10);
        EXPECT_EQ(Position(ReaderState.firstLine, ReaderState.fineOffset), Position(0, 0));
        Pointer(300, 300); // page text
        Button(1);
        Frames(1);
        Pointer(300, 500);
        Frames(3);
        EXPECT_NE(ReaderState.pointerMode, 3);
        Button(0);
        Wheel(-2);
        Frames(1);
        Pointer(771, 300); // thumb track
        Button(1);
        Frames(2);
        Button(0);
        Frames(1);
        EXPECT_EQ(Position(ReaderState.firstLine, ReaderState.fineOffset), Position(0, 0));
    }
}

TEST_F(Scroll, PageOfThirtyFourLinesScrollsOneLine) {
    Show(kExact34);
    HoldKey(VK_DOWN, 40);
    EXPECT_EQ(ReaderState.firstLine, 1);
    EXPECT_EQ(ThumbOffset(), 394);
    HoldKey(VK_UP, 40);
    EXPECT_EQ(ReaderState.firstLine, 0);
    EXPECT_EQ(ThumbOffset(), 0);
}

TEST_F(Scroll, ThumbAndTrackMapBetweenLinesAndPixels) {
    const struct {
        int page, y, firstLine;
    } track[] = {
        {kLong, 127, 0},                        // round(87/394) = 0
        {kLong, 126, 0},    {kLong, 100, 0},    // clamped at the top
        {kLong, 323, 44},                       // 197 * (87/394) is 43.5: to the even 44
        {kLong, 520, 87},   {kLong, 599, 87},   // 520 or more shows the end
        {kExact34, 323, 0}, {kExact34, 324, 1}, // 197 * (1/394) falls just short of a half
    };
    for (const auto& c : track) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " y " << c.y);
        Show(c.page);
        TrackToFirstLine(c.y);
        EXPECT_EQ(ReaderState.firstLine, c.firstLine);
    }
    const struct {
        int firstLine, offset;
    } thumb[] = {{0, 0}, {1, 5}, {43, 195}, {44, 199}, {87, 394}}; // 394/87 = 4.5287...
    Show(kLong);
    for (const auto& c : thumb) {
        ReaderState.firstLine = c.firstLine;
        EXPECT_EQ(ThumbOffset(), c.offset) << c.firstLine;
    }
}

// Ticker key sequences: "L" / "R" press Left / Right, "l" / "r" let go, "."
// runs one frame. Keys change between frames, as the key state sees them.
std::string Times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

void PlayTickerKeys(const std::string& keys) {
    for (char c : keys) {
        if (c == '.')
            HeadlessMagazineFrame();
        else
            InputKeyEvent(c == 'L' || c == 'l' ? VK_LEFT : VK_RIGHT, c == 'L' || c == 'R', 0);
    }
}

TEST_F(Scroll, TickerSpeedChangesOncePerPressWithinFiveEachWay) {
    const struct {
        const char* what;
        int from;
        std::string keys;
        int speed, latch;
    } cases[] = {
        {"Left held for ten frames", -1, "L..........", -2, LatchLeft},
        {"six taps of Left stop at -5", -1, Times("L.l.", 6), -5, LatchNone},
        {"twelve taps of Right stop at 5", -5, Times("R.r.", 12), 5, LatchNone},
        {"Left and Right held: Left's step, then Right's, every frame", 0, "LR...", 0, LatchRight},
        // The release check reads the key first and takes the tap's "went down"
        // bit, so the press check that follows sees the key up.
        {"a tap shorter than a frame", -1, "Ll.", -1, LatchNone},
        {"taps shorter than a frame, both keys", 2, "LlRr.Rr.Ll.", 2, LatchNone},
        {"a tap of Right shorter than a frame while Left is held", 0, "L.Rr.", -1, LatchLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderState.tickerSpeed = c.from;
        ReaderState.tickerKeyLatch = LatchNone;
        PlayTickerKeys(c.keys);
        EXPECT_EQ(ReaderState.tickerSpeed, c.speed);
        EXPECT_EQ(ReaderState.tickerKeyLatch, c.latch);
        PlayTickerKeys("lr.");
    }
}

struct TransitionStep {
    int selected, shown, state, wipe;
    bool operator==(const TransitionStep&) const = default;
};

TEST_F(Scroll, PageChangeTakesNinetyEightFramesAndLoadsAtTheFortyNinth) {
    Show(kLong);
    Pointer(100, 80); // menu entry 2
    Button(1);
    Frames(1);
    Button(0);
    EXPECT_EQ((TransitionStep{ReaderState.selectedPage, ReaderState.shownPage,
                              ReaderState.transitionState, ReaderState.wipeExtent}),
              (TransitionStep{2, 1, 1, 1}));
    InputKeyEvent(VK_DOWN, 1, 0); // ignored while the wipe runs
    std::vector<TransitionStep> seen;
    for (int call = 1; call <= 98; ++call) {
        HeadlessMagazineFrame();
        seen.push_back({ReaderState.selectedPage, ReaderState.shownPage,
                        ReaderState.transitionState, ReaderState.wipeExtent});
    }
    InputKeyEvent(VK_DOWN, 0, 0);
    const struct {
        int call;
        TransitionStep after;
    } cases[] = {{1, {2, 1, 1, 9}},    {48, {2, 1, 1, 385}}, {49, {2, 2, 2, 386}},
                 {50, {2, 2, 2, 378}}, {97, {2, 2, 2, 2}},   {98, {2, 2, 0, -6}}};
    for (const auto& c : cases)
        EXPECT_EQ(seen[c.call - 1], c.after) << "call " << c.call;
    EXPECT_EQ(ReaderState.lineCount, 20);
}

TEST_F(Scroll, ClicksDuringTheWipeAreRefusedUntilItEnds) {
    Show(kLong);
    BeginPageChange(2);
    Pointer(100, 100); // menu entry 3, held through the wipe
    Button(1);
    Frames(97);
    EXPECT_EQ(ReaderState.selectedPage, 2);
    BeginPageChange(4);
    EXPECT_EQ(ReaderState.selectedPage, 2);
    Frames(1); // the wipe ends in this frame's RunTransition; the held click then acts
    EXPECT_EQ(ReaderState.selectedPage, 3);
    EXPECT_EQ(ReaderState.transitionState, 1);
    BeginPageChange(3); // the page already selected
    EXPECT_EQ(ReaderState.wipeExtent, 1);
}

TEST_F(Scroll, KeysDuringAWipeLeaveTheLoadedPageAtItsStart) {
    Show(kLong);
    BeginPageChange(kLongToo);
    HoldKey(VK_DOWN, 98);
    EXPECT_EQ(ReaderState.transitionState, 0);
    EXPECT_EQ(Position(ReaderState.firstLine, ReaderState.fineOffset), Position(1, 1));
}

TEST_F(Scroll, KeyTappedDuringAWipeIsNotTakenAfterIt) {
    for (int vk : {VK_UP, VK_DOWN}) {
        SCOPED_TRACE(vk);
        Show(kLong);
        BeginPageChange(kLongToo);
        Frames(20);
        Key(vk, 1); // pressed and let go again while the old page closes
        Frames(1);
        Key(vk, 0);
        Frames(78); // the wipe ends
        ASSERT_EQ(ReaderState.transitionState, 0);
        Frames(2);
        EXPECT_EQ(Position(ReaderState.firstLine, ReaderState.fineOffset), Position(1, 1));
    }
}

} // namespace

namespace {

// The same change in a whole run through the headless seam: Esc leaves the
// intro (frame 1), the magazine's first frame is 2, the click is taken in at
// present 4 and handled in frame 5.
struct WipeRun {
    int shown[200], state[200];
    bool rowsBlack[200];
};
WipeRun wipeRun;

TEST(WipeSession, LoadsAtTheFortyNinthFrameAfterTheClickAndEndsAtTheNinetyEighth) {
    UsePageBlob(FixtureBlob().data(), FixtureBlob().size());
    HeadlessReset();
    wipeRun = WipeRun{};
    HeadlessKeyAt(1, VK_ESCAPE, 1);
    HeadlessKeyAt(2, VK_ESCAPE, 0);
    HeadlessMoveAt(3, 100, 80);
    HeadlessButtonAt(4, 1);
    HeadlessButtonAt(5, 0);
    HeadlessSetFrameLimit(150);
    HeadlessSetFrameHook([](int frame, const uint32_t* picture) {
        if (frame >= 200) return;
        wipeRun.shown[frame] = ReaderState.shownPage;
        wipeRun.state[frame] = ReaderState.transitionState;
        bool black = true;
        for (int row : {169, 353, 372, 556})
            for (int x = 24; x <= 752; ++x)
                black = black && picture[row * 800 + x] == 0;
        wipeRun.rowsBlack[frame] = black;
    });
    EXPECT_EQ(RunHeadless(), 0);
    HeadlessSetFrameHook(nullptr);
    EXPECT_EQ(wipeRun.state[4], 0);
    EXPECT_EQ(wipeRun.state[5], 1);
    EXPECT_EQ(wipeRun.shown[5 + 48], 1);
    EXPECT_EQ(wipeRun.shown[5 + 49], 2);
    EXPECT_EQ(wipeRun.state[5 + 97], 2);
    EXPECT_EQ(wipeRun.state[5 + 98], 0);
    EXPECT_FALSE(wipeRun.rowsBlack[5 + 23]); // call 23: the top rows reach 345 only
    EXPECT_TRUE(wipeRun.rowsBlack[5 + 24]);  // call 24: rows 169..353 and 372..556, two apart
}

} // namespace
