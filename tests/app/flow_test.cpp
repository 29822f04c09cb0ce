// The program's flow from start to end, driven headless: how the intro ends,
// the hand-over, how the magazine ends, and the display that cannot open.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/program.h"
#include "audio/xm_player.h"
#include "display/clock.h"
#include "display/keys.h"
#include "host/backend.h"
#include "host/input.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_loop.h"
#include "reader/content.h"
#include "reader/scroll.h"
#include "reader/state.h"
#include "tests/audio/xm_calls.h"

namespace {

struct Seen {
    int frame;
    int headingPhase; // 0 while the intro runs, +14 per magazine frame
    double clock;
    int64_t pausedMs;
};
std::vector<Seen> seen;

void Record(int frame, const uint32_t*) {
    seen.push_back(Seen{frame, ReaderState.headingPhase, ClockSeconds(), HeadlessPausedMs()});
}

class Flow : public ::testing::Test {
  protected:
    void SetUp() override {
        seen.clear();
        HeadlessReset();
        HeadlessSetFrameHook(Record);
        XmCalls::Reset();
    }
    // Every row a frame changed carried its mark, as a real screen needs.
    void TearDown() override { EXPECT_EQ(HeadlessUnmarkedRows(), 0); }
    // The first frame presented by a magazine pass, 0 if none was.
    static int FirstMagazineFrame() {
        for (const Seen& s : seen)
            if (s.headingPhase > 0) return s.frame;
        return 0;
    }
};

TEST_F(Flow, NoDisplayEndsWithMinusOneBeforeAnythingIsShownOrPlayed) {
    HeadlessSetDisplayFails(1);
    EXPECT_EQ(RunHeadless(), -1);
    EXPECT_EQ(HeadlessFrameCount(), 0);
    EXPECT_EQ(HeadlessCursorShown(), 1) << "the cursor is hidden only after the display opened";
    EXPECT_EQ(XmCalls::Count(), 0);
}

TEST_F(Flow, LeftButtonEndsTheIntroAtTheNextTest) {
    HeadlessButtonAt(5, 1);
    HeadlessSetFrameLimit(20);
    EXPECT_EQ(RunHeadless(), 0);
    EXPECT_EQ(FirstMagazineFrame(), 6);
    // A real wait (a pause, not a spin on the clock), once, between the
    // intro's last picture and the magazine's first.
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(seen[5].pausedMs - seen[4].pausedMs, kHandOverMs) << "the hand-over waits 50 ms";
}

TEST_F(Flow, APressTakenInEndsTheIntroEvenWhenReleasedSince) {
    HeadlessButtonAt(5, 1);
    HeadlessButtonAt(5, 0); // taken in one present later
    HeadlessSetFrameLimit(20);
    RunHeadless();
    EXPECT_EQ(FirstMagazineFrame(), 6);
}

TEST_F(Flow, TheFirstButtonTestReadsZeroBeforeAnyMessageIsTakenIn) {
    HeadlessButtonAt(0, 1); // queued before the first present
    HeadlessSetFrameLimit(20);
    RunHeadless();
    EXPECT_EQ(FirstMagazineFrame(), 2) << "one intro frame is shown first";
}

TEST_F(Flow, EscHeldAcrossTheHandOverEndsOnlyOnTheNextFreshPress) {
    HeadlessKeyAt(10, VK_ESCAPE, 1);
    HeadlessKeyAt(30, VK_ESCAPE, 0);
    HeadlessKeyAt(40, VK_ESCAPE, 1);
    EXPECT_EQ(RunHeadless(), 0);
    EXPECT_EQ(FirstMagazineFrame(), 11);
    EXPECT_EQ(HeadlessFrameCount(), 40);
}

TEST_F(Flow, EscPressedAndReleasedBetweenTwoTestsIsSeenOnce) {
    HeadlessKeyAt(3, VK_ESCAPE, 1);
    HeadlessKeyAt(3, VK_ESCAPE, 0);
    HeadlessKeyAt(20, VK_ESCAPE, 1);
    HeadlessKeyAt(20, VK_ESCAPE, 0);
    HeadlessSetFrameLimit(60);
    EXPECT_EQ(RunHeadless(), 0);
    EXPECT_EQ(FirstMagazineFrame(), 4) << "the first press ends the intro";
    EXPECT_EQ(HeadlessFrameCount(), 20) << "the second the magazine";
}

TEST_F(Flow, ACloseRequestLeavesTheProgramRunning) {
    HeadlessMessageAt(3, WindowMessage{MsgClose, 0, 0, 0});
    HeadlessButtonAt(10, 1);
    HeadlessMessageAt(20, WindowMessage{MsgClose, 0, 0, 0});
    HeadlessSetFrameLimit(50);
    EXPECT_EQ(RunHeadless(), 0);
    EXPECT_EQ(HeadlessFrameCount(), 50);
}

// The close button of the magazine's window (a window, not full screen)
// ends it at the next test with exit code 0, in the intro without the
// magazine, in the magazine as the close tab does; the stepped flow too.
TEST_F(Flow, AClosedWindowEndsTheRunAtTheNextTest) {
    struct Case {
        const char* what;
        int clickAt, closeAt;
        int frames, firstMagazineFrame;
    } cases[] = {
        {"in the intro", 0, 4, 4, 0},
        {"in the magazine", 3, 10, 10, 4},
    };
    for (const Case& c : cases)
        for (int stepped = 0; stepped < 2; ++stepped) {
            SetUp();
            if (c.clickAt) HeadlessButtonAt(c.clickAt, 1);
            HeadlessMessageAt(c.closeAt, WindowMessage{MsgWindowClosed, 0, 0, 0});
            HeadlessSetFrameLimit(100);
            if (stepped) {
                ASSERT_EQ(StartUp(), 1);
                ResetFlow();
                for (uint32_t ms = 0; ms < 10000 && HeadlessStepAt(ms) != FlowEnded; ms += 17) {
                }
            } else {
                EXPECT_EQ(RunHeadless(), 0) << c.what;
            }
            EXPECT_EQ(HeadlessFrameCount(), c.frames) << c.what << (stepped ? ", stepped" : "");
            EXPECT_EQ(FirstMagazineFrame(), c.firstMagazineFrame) << c.what;
        }
}

TEST_F(Flow, TheClockAdvancesOneSixtiethPerPresent) {
    HeadlessSetStartClock(500.0);
    HeadlessSetFrameLimit(10);
    RunHeadless();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_DOUBLE_EQ(seen[0].clock, 500.0 + 1.0 / 60.0);
    EXPECT_NEAR(seen[2].clock - seen[1].clock, 1.0 / 60.0, 1e-9);
}

TEST_F(Flow, TheMagazineStartsTuneOneAtTheHandOver) {
    HeadlessButtonAt(2, 1);
    HeadlessSetFrameLimit(10);
    RunHeadless();
    ASSERT_GE(XmCalls::Count(), 2);
    EXPECT_EQ(XmCalls::At(0).kind, 'S');
    EXPECT_EQ(XmCalls::At(1).kind, 'P');
}

// A session long enough to carry the heading phase past 2^31 wraps it round
// as a 32-bit counter does (about a month at 60 frames a second).
TEST_F(Flow, HeadingPhaseWrapsRoundAfterItsLargestValue) {
    ASSERT_EQ(StartUp(), 1);
    ReaderState.headingPhase = INT32_MAX - 13;
    HeadlessMagazineFrame();
    EXPECT_EQ(ReaderState.headingPhase, INT32_MIN);
    HeadlessMagazineFrame();
    EXPECT_EQ(ReaderState.headingPhase, INT32_MIN + 14);
}

TEST_F(Flow, StartUpCanRunAgainFromTheStartState) {
    HeadlessSetFrameLimit(5);
    RunHeadless();
    ReaderState.currentTune = 3;
    ReaderState.exitRequested = 1;
    HeadlessReset();
    ASSERT_EQ(StartUp(), 1);
    EXPECT_EQ(ReaderState.currentTune, 1);
    EXPECT_EQ(ReaderState.exitRequested, 0);
    EXPECT_EQ(ReaderState.selectedPage, 1);
}

// A driver that cannot block steps the same flow: the hand-over waits for its
// 50 ms by the time it is given, and the frames are those of RunHeadless.
TEST_F(Flow, SteppedFlowKeepsTheHandOverAsTimeAndShowsTheSameFrames) {
    HeadlessButtonAt(5, 1);
    HeadlessSetFrameLimit(20);
    ASSERT_EQ(StartUp(), 1);
    ResetFlow();
    struct Row {
        uint32_t nowMs;
        int stage;
    };
    // The counter is near its wrap, so the wait is measured across it.
    const uint32_t t0 = 0xFFFFFFF0u;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(HeadlessStepAt(t0), FlowIntro);
    const Row rows[] = {
        {t0, FlowHandOver},      // the test ends the intro: the SID stops
        {t0 + 49, FlowHandOver}, // not yet 50 ms of silence
        {t0 + 50, FlowMagazine}, // tune 1 starts, the first magazine pass
    };
    for (const Row& r : rows)
        EXPECT_EQ(HeadlessStepAt(r.nowMs), r.stage) << r.nowMs;
    EXPECT_EQ(FirstMagazineFrame(), 6);
    ASSERT_GE(XmCalls::Count(), 2);
    EXPECT_EQ(XmCalls::At(1).kind, 'P');
    int steps = 0;
    while (HeadlessStepAt(t0 + 100) != FlowEnded && steps < 100)
        ++steps;
    EXPECT_EQ(::Flow.stage, FlowEnded);
    EXPECT_EQ(HeadlessStepAt(t0 + 100), FlowEnded) << "a step after the end does nothing";
    EXPECT_EQ(HeadlessFrameCount(), 20) << "as RunHeadless with the same script";
}

// A page the host asks for from outside (a link, a kept place, a search hit):
// asked in the intro, the magazine's first picture is of it; asked in the
// magazine, the next pass opens it, with the wipe when asked so (after a
// wipe under way), else at once; a page the issue lacks asks nothing.
TEST_F(Flow, APageAskedForOpensAtTheRightPass) {
    struct Case {
        const char* what;
        int askAt;     // 0: in the intro; else the magazine pass after which it is asked
        int wipeFirst; // a menu wipe to page 2 under way when asked
        int32_t page, line;
        int wipe;
        int32_t shownAfterOne; // the page shown one pass after the ask
        int32_t selected;      // the page chosen at the end
        int32_t firstLine;     // its first line at the end
    } cases[] = {
        {"in the intro, from a line", 0, 0, 4, 12, 0, 4, 4, 12},
        {"in the intro, with the wipe asked", 0, 0, 3, 0, 1, 3, 3, kOpenFirstLine},
        {"in the magazine, at once", 2, 0, 4, 12, 0, 4, 4, 12},
        {"in the magazine, with the wipe", 2, 0, 4, 0, 1, 1, 4, kOpenFirstLine},
        {"during a wipe, at once", 2, 1, 4, 12, 0, 4, 4, 12},
        {"during a wipe, with the wipe after it", 2, 1, 4, 0, 1, 1, 4, kOpenFirstLine},
        {"no such page", 2, 0, 999, 0, 0, 1, 1, kOpenFirstLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessReset();
        HeadlessButtonAt(2, 1);
        HeadlessButtonAt(3, 0);
        ASSERT_EQ(StartUp(), 1);
        PauseMs(kScreenSettleMs);
        ResetFlow();
        if (c.askAt == 0) AskForPage(c.page, c.line, c.wipe);
        while (HeadlessStep() != FlowMagazine) {
        }
        for (int pass = 1; pass < c.askAt; ++pass)
            HeadlessStep();
        if (c.wipeFirst) BeginPageChange(2);
        if (c.askAt > 0) AskForPage(c.page, c.line, c.wipe);
        if (c.askAt > 0) HeadlessStep();
        EXPECT_EQ(ReaderState.shownPage, c.shownAfterOne);
        for (int pass = 0; pass < 200; ++pass)
            HeadlessStep();
        EXPECT_EQ(ReaderState.selectedPage, c.selected);
        EXPECT_EQ(ReaderState.shownPage, c.selected);
        EXPECT_EQ(ReaderState.transitionState, TransitionIdle);
        EXPECT_EQ(ReaderState.firstLine, c.firstLine);
        EXPECT_EQ(::Flow.askedPage, 0) << "taken";
    }
}

} // namespace
