// Window messages and the asynchronous key state, as every backend sees them.
#include <gtest/gtest.h>

#include <vector>

#include "display/keys.h"
#include "host/input.h"

namespace {

// The press, release and wheel kinds below go through Simple with x and y of 0; the position of a
// move stays as it was, since those kinds do not set it.
WindowMessage Move(int x, int y) {
    return WindowMessage{MsgMouseMove, x, y, 0};
}
WindowMessage Simple(int kind, int delta = 0) {
    return WindowMessage{kind, 0, 0, delta};
}

class Input : public ::testing::Test {
  protected:
    // The input functions take no handle and share one state, so each test starts from a reset.
    // Tests that run several rows call InputReset again wherever a row must not see what the last
    // one left.
    void SetUp() override { InputReset(); }
};

TEST_F(Input, TakesOneMessagePerCallSoAClickSpansTwoFrames) {
    InputPostMessage(Simple(MsgButtonDown));
    InputPostMessage(Simple(MsgButtonUp));
    EXPECT_EQ(InputMouseButton(), 0) << "nothing is taken in before the first call";
    // A call returns 1 when it took something in and 0 on an empty queue; the drain loops further
    // down end on that 0. Press and release stay two entries, so a program that reads the button
    // once a frame cannot miss a quick click.
    EXPECT_EQ(InputTakeMessage(), 1);
    EXPECT_EQ(InputMouseButton(), 1) << "the press is seen in its own frame";
    EXPECT_EQ(InputTakeMessage(), 1);
    EXPECT_EQ(InputMouseButton(), 0);
    EXPECT_EQ(InputTakeMessage(), 0) << "an empty queue takes nothing";
}

TEST_F(Input, ConsecutiveMovesMergeIntoTheLatest) {
    InputPostMessage(Move(10, 10));
    InputPostMessage(Move(20, 30));
    InputPostMessage(Move(40, 50));
    // The three moves occupy one entry, which holds the last position; 10,10 and 20,30 are never
    // seen by a reader.
    EXPECT_EQ(InputPendingMessages(), 1);
    InputTakeMessage();
    EXPECT_EQ(InputMouseX(), 40);
    EXPECT_EQ(InputMouseY(), 50);
}

// A press belongs to the position the pointer had when it came. If the move to 3,4 merged into the
// one to 1,2 ahead of the press, the click would land at 3,4.
TEST_F(Input, MovesAroundAButtonMessageStaySeparate) {
    InputPostMessage(Move(1, 2));
    InputPostMessage(Simple(MsgButtonDown));
    InputPostMessage(Move(3, 4));
    EXPECT_EQ(InputPendingMessages(), 3);
    InputTakeMessage();
    EXPECT_EQ(InputMouseX(), 1);
    InputTakeMessage();
    EXPECT_EQ(InputMouseX(), 1) << "the press does not move the pointer";
    InputTakeMessage();
    EXPECT_EQ(InputMouseX(), 3);
}

TEST_F(Input, PositionsAreClampedToThePicture) {
    // The picture is 800 by 600, so the last valid position is 799,599. The row 800,600 lies just
    // one past it on both axes, and 1200,300 shows that each axis is clamped on its own.
    struct Case {
        int x, y, wantX, wantY;
    } cases[] = {{-5, -1, 0, 0}, {800, 600, 799, 599}, {1200, 300, 799, 300}, {399, 299, 399, 299}};
    for (const Case& c : cases) {
        InputPostMessage(Move(c.x, c.y));
        InputTakeMessage();
        EXPECT_EQ(InputMouseX(), c.wantX) << c.x;
        EXPECT_EQ(InputMouseY(), c.wantY) << c.y;
    }
}

// Smooth wheel deltas in pixels (+ away from the reader) become notches.
TEST_F(Input, WheelPixelsGatherIntoNotches) {
    struct Case {
        const char* what;
        std::vector<double> pixels;
        int notches; // the wheel count after all of them
    };
    // An event of 50 pixels or more counts by itself, while smaller ones are summed: nine tens
    // make 90 and no notch, the tenth makes 100 and one. The rest is carried on: of seven thirties
    // the fourth reaches 120, counts one and leaves 20, and the seventh reaches 110 and counts the
    // second. On a turn back the 80 gathered upwards is dropped, so three times -40 gives -120 and
    // one notch down; a plain sum of -40 would give none.
    const Case cases[] = {
        {"a mouse notch", {100}, 1},
        {"a notch towards the reader", {-100}, -1},
        {"a larger notch is still one", {120}, 1},
        {"a fast turn reported at once", {300}, 3},
        {"half a notch in one event counts", {50}, 1},
        {"a trackpad's small steps gather", {10, 10, 10, 10, 10, 10, 10, 10, 10}, 0},
        {"... until they make a notch", {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, 1},
        {"and go on from there", {30, 30, 30, 30, 30, 30, 30}, 2},
        {"turning back drops the other way's part", {40, 40, -40, -40, -40}, -1},
        {"nothing for no movement", {0, 0}, 0},
        {"a notch after small steps starts afresh", {40, 100, 40}, 1},
    };
    for (const Case& c : cases) {
        InputReset();
        for (double p : c.pixels)
            InputPostWheelPixels(p);
        // Draining until 0 works however many entries a row has queued, including none for a row
        // without a notch.
        while (InputTakeMessage()) {
        }
        EXPECT_EQ(InputWheelCount(), c.notches) << c.what;
    }
}

TEST_F(Input, WheelCountsOnePerMessageBySign) {
    // Only the sign of the delta matters, not its size: -360 is one notch down, and 0 counts as
    // one up.
    struct Case {
        int delta, change;
    } cases[] = {{1, 1}, {120, 1}, {0, 1}, {-1, -1}, {-360, -1}};
    for (const Case& c : cases) {
        // The rows run on without a reset, so the change is measured against the count before each
        // message.
        int before = InputWheelCount();
        InputPostMessage(Simple(MsgWheel, c.delta));
        InputTakeMessage();
        EXPECT_EQ(InputWheelCount() - before, c.change) << "delta " << c.delta;
    }
    // After the five rows the count stands at 1 (three up, two down), so reading 0 here shows that
    // the call has set it.
    InputSetWheel(1, 0);
    EXPECT_EQ(InputWheelCount(), 0);
}

TEST_F(Input, CloseRequestIsIgnoredWithCloseHandlingOff) {
    InputSetCloseHandling(0);
    InputPostMessage(Simple(MsgClose));
    // The message is taken off the queue but leaves both flags at 0, because the handling is off
    // when it is taken in.
    InputTakeMessage();
    EXPECT_EQ(InputCloseRequested(), 0);
    EXPECT_EQ(InputWindowClosed(), 0);
    // A window's close button is no request to the close handling: it ends.
    InputPostMessage(Simple(MsgWindowClosed));
    InputTakeMessage();
    EXPECT_EQ(InputWindowClosed(), 1);
    EXPECT_EQ(InputCloseRequested(), 0);
    InputSetCloseHandling(1);
    InputPostMessage(Simple(MsgClose));
    InputTakeMessage();
    EXPECT_EQ(InputCloseRequested(), 1);
}

// Each row: window messages taken in one by one from the start-up state,
// and whether the window can be seen after them.
TEST_F(Input, TheWindowIsActiveWhileItCanBeSeenWithOrWithoutFocus) {
    // Minimised and hidden are two separate conditions, and the window is active only when neither
    // holds. Shown ends just the hiding and restored just the minimising, which is why the last
    // two rows stay at 0. Focus plays no part.
    struct Case {
        const char* what;
        std::vector<int> messages;
        int active;
    } cases[] = {
        {"at start-up", {}, 1},
        {"focus lost", {MsgFocusLost}, 1},
        {"focus lost and gained", {MsgFocusLost, MsgFocusGained}, 1},
        {"minimised", {MsgMinimised}, 0},
        {"minimised without focus, restored", {MsgFocusLost, MsgMinimised, MsgRestored}, 1},
        {"hidden", {MsgHidden}, 0},
        {"hidden and shown", {MsgHidden, MsgShown}, 1},
        {"shown while still minimised", {MsgMinimised, MsgHidden, MsgShown}, 0},
        {"restored while still hidden", {MsgHidden, MsgMinimised, MsgRestored}, 0},
    };
    for (const Case& c : cases) {
        InputReset();
        for (int kind : c.messages) {
            InputPostMessage(Simple(kind));
            // Each message is taken in before the next is posted, so these rows test the state
            // changes alone, without any merging in the queue.
            InputTakeMessage();
        }
        EXPECT_EQ(InputActive(), c.active) << c.what;
    }
}

TEST_F(Input, ConsecutiveWheelMessagesMergeIntoOneIntakeThatCountsEachNotch) {
    for (int i = 0; i < 300; ++i)
        InputPostMessage(Simple(MsgWheel, 120));
    for (int i = 0; i < 20; ++i)
        InputPostMessage(Simple(MsgWheel, -120));
    // Notches of both directions share the one entry, which keeps a signed count of messages: 300
    // up less 20 down is 280, whatever the size of the deltas.
    EXPECT_EQ(InputPendingMessages(), 1);
    InputTakeMessage();
    EXPECT_EQ(InputWheelCount(), 280);
    EXPECT_EQ(InputPendingMessages(), 0);
}

TEST_F(Input, WheelMessagesDoNotMergeAcrossAButtonMessage) {
    InputPostMessage(Simple(MsgWheel, 120));
    InputPostMessage(Simple(MsgButtonDown));
    InputPostMessage(Simple(MsgWheel, 120));
    InputPostMessage(Simple(MsgWheel, 120));
    // The three entries are the first notch, the press, and the last two notches merged. The count
    // therefore reads 1, 1 and 3 after the three calls.
    EXPECT_EQ(InputPendingMessages(), 3);
    InputTakeMessage();
    EXPECT_EQ(InputWheelCount(), 1) << "the notch before the press is taken in before it";
    InputTakeMessage();
    EXPECT_EQ(InputWheelCount(), 1);
    EXPECT_EQ(InputMouseButton(), 1);
    InputTakeMessage();
    EXPECT_EQ(InputWheelCount(), 3);
}

// Each row: a burst of messages, then a press and its release. The press must
// be taken within a few frames, the release in a frame after it, nothing of
// the burst may be lost, and the queue must drain.
TEST_F(Input, AClickBehindABurstIsTakenWithinAFewFramesAndNeverDropped) {
    // The limit of 3 leaves room for one wheel entry, one move and the press; the focus row gets
    // one more for the window changes. With the pointer moving, merging only direct neighbours
    // would leave 601 entries ahead of the press, so moves and notches must also merge past each
    // other.
    struct Case {
        const char* what;
        int wheels; // notches, alternating with moves when `moves`
        int moves;
        int downWheels;    // of the notches, how many turn down
        int windowChanges; // focus lost / gained pairs before the burst
        int pressWithin;   // frames until the button reads 1
    } cases[] = {
        {"511 wheel messages", 511, 0, 0, 0, 3},
        {"100 notches", 100, 0, 0, 0, 3},
        {"300 notches", 300, 0, 0, 0, 3},
        {"5000 notches", 5000, 0, 0, 0, 3},
        {"300 notches, either way", 300, 0, 120, 0, 3},
        {"300 notches with the pointer moving", 300, 1, 0, 0, 3},
        {"600 focus changes, then 600 notches", 600, 0, 0, 300, 4},
    };
    for (const Case& c : cases) {
        InputReset();
        for (int i = 0; i < c.windowChanges; ++i) {
            InputPostMessage(Simple(MsgFocusLost));
            InputPostMessage(Simple(MsgFocusGained));
        }
        for (int i = 0; i < c.wheels; ++i) {
            if (c.moves) InputPostMessage(Move(i % 800, 300));
            InputPostMessage(Simple(MsgWheel, i < c.downWheels ? -120 : 120));
        }
        // A position the burst has not ended on: reading 400 at the end shows that the latest move
        // won.
        InputPostMessage(Move(400, 300));
        InputPostMessage(Simple(MsgButtonDown));
        InputPostMessage(Simple(MsgButtonUp));
        int frames = 0, pressedAt = 0;
        while (InputTakeMessage()) {
            ++frames;
            if (InputMouseButton() && !pressedAt) pressedAt = frames;
            // Stops a queue that never drains, or drains one message at a time, from running on
            // without end.
            ASSERT_LE(frames, 2000) << c.what;
        }
        EXPECT_GE(pressedAt, 1) << c.what << ": the press was lost";
        EXPECT_LE(pressedAt, c.pressWithin) << c.what;
        // The release is the last message posted, so the loop must end exactly one frame after the
        // press, with nothing left behind it.
        EXPECT_EQ(frames, pressedAt + 1) << c.what << ": the release comes in the next frame";
        EXPECT_EQ(InputMouseButton(), 0) << c.what << ": the release was lost";
        // Each notch down takes away one and also fails to add one, hence the factor 2: 300
        // notches with 120 down give 180 - 120 = 60.
        EXPECT_EQ(InputWheelCount(), c.wheels - 2 * c.downWheels)
            << c.what << ": notches were lost";
        EXPECT_EQ(InputMouseX(), 400) << c.what;
    }
}

TEST_F(Input, AQueueFullOfClicksMakesRoomWithoutLosingTheButtonsLastState) {
    for (int i = 0; i < 400; ++i) {
        InputPostMessage(Simple(MsgButtonDown));
        InputPostMessage(Simple(MsgButtonUp));
    }
    InputPostMessage(Simple(MsgButtonDown));
    // 801 button messages were posted and at most 512 entries may wait, so some clicks have to
    // give way. What must survive is the final state, here a button held down.
    EXPECT_LE(InputPendingMessages(), 512);
    while (InputTakeMessage()) {
    }
    EXPECT_EQ(InputMouseButton(), 1) << "the last press still holds the button down";
    InputPostMessage(Simple(MsgButtonUp));
    InputTakeMessage();
    EXPECT_EQ(InputMouseButton(), 0);
}

// Each row: the key events before a query, then the states of two queries in a row.
TEST_F(Input, AFingerMovesThePointerUndrawnScrollsByPixelsAndLiftsAway) {
    InputPostMessage(WindowMessage{MsgTouchMove, 300, 200, 0});
    InputPostMessage(Simple(MsgScrollPixels, 12));
    InputPostMessage(Simple(MsgScrollPixels, -5));
    InputPostMessage(Simple(MsgScrollPixels, 40));
    EXPECT_EQ(InputPendingMessages(), 2) << "the finger's scrolling merges into one entry";
    InputTakeMessage();
    EXPECT_EQ(InputMouseX(), 300);
    EXPECT_EQ(InputPointerShown(), 0) << "no pointer under a finger";
    InputTakeMessage();
    // Unlike the wheel, which counts one per message, scrolling adds up the deltas themselves: 12
    // - 5 + 40 = 47.
    EXPECT_EQ(InputScrollPixels(), 47);
    EXPECT_EQ(InputPointerAway(), 0);
    InputPostMessage(Simple(MsgPointerAway));
    InputTakeMessage();
    EXPECT_EQ(InputPointerAway(), 1);
    InputPostMessage(Move(10, 10));
    InputTakeMessage();
    EXPECT_EQ(InputPointerAway(), 0);
    EXPECT_EQ(InputPointerShown(), 1) << "a mouse move brings the pointer back";
}

// A close of the window and a finger's scrolling queued one after the other,
// in either order: neither is lost to the other.
TEST_F(Input, AWindowCloseAndFingerScrollingBothArriveInEitherOrder) {
    const bool closeFirst[] = {false, true};
    for (bool first : closeFirst) {
        InputReset();
        if (first) InputPostMessage(Simple(MsgWindowClosed));
        InputPostMessage(Simple(MsgScrollPixels, 30));
        if (!first) InputPostMessage(Simple(MsgWindowClosed));
        while (InputPendingMessages() > 0)
            InputTakeMessage();
        EXPECT_EQ(InputWindowClosed(), 1) << (first ? "close first" : "close second");
        EXPECT_EQ(InputScrollPixels(), 30) << (first ? "close first" : "close second");
    }
}

// Every pair of message kinds (and a second one of the first kind after
// them), queued before one intake, leaves the state that taking each in on
// its own would leave: merging keeps the latest of a state and adds up the
// counts, it never loses a message of another kind.
TEST_F(Input, QueuedMessagesOfAnyTwoKindsLeaveWhatTakingEachAloneWould) {
    struct State {
        int x, y, button, shown, away, pixels, wheel, active, closeAsked, closed;
        // The defaulted comparison covers every field, so a field added here is compared without
        // further work, provided the lambda below fills it.
        bool operator==(const State&) const = default;
    };
    auto state = [] {
        return State{InputMouseX(),       InputMouseY(),      InputMouseButton(),
                     InputPointerShown(), InputPointerAway(), InputScrollPixels(),
                     InputWheelCount(),   InputActive(),      InputCloseRequested(),
                     InputWindowClosed()};
    };
    auto message = [](int kind, int n) {
        // Position and delta depend on n, so a merge that keeps the wrong message shows up. Wheel
        // deltas alternate in sign; for the scrolling kind the first and third messages add 7 and
        // 21, making 28.
        return WindowMessage{kind, 10 * n + kind, 5 * n + kind,
                             kind == MsgWheel ? (n % 2 ? 1 : -1) : 7 * n};
    };
    auto drain = [] {
        while (InputPendingMessages() > 0)
            InputTakeMessage();
    };
    // The loops rely on the kinds being consecutive values from MsgMouseMove to MsgWindowClosed; a
    // kind numbered outside that range would not be tried.
    for (int a = MsgMouseMove; a <= MsgWindowClosed; ++a)
        for (int b = MsgMouseMove; b <= MsgWindowClosed; ++b) {
            // The third message checks order across the middle one: hidden, shown, hidden must end
            // hidden, which fails if the last is folded into the first ahead of the shown.
            const WindowMessage list[3] = {message(a, 1), message(b, 2), message(a, 3)};
            InputReset();
            // With the handling off a close request would change nothing, and its pairs would not
            // show whether one had been lost.
            InputSetCloseHandling(1);
            for (const WindowMessage& m : list) {
                InputPostMessage(m);
                drain();
            }
            const State alone = state();
            InputReset();
            InputSetCloseHandling(1);
            for (const WindowMessage& m : list)
                InputPostMessage(m);
            drain();
            EXPECT_TRUE(state() == alone) << "kinds " << a << ", " << b << ", " << a;
        }
}

TEST_F(Input, KeyStateBits) {
    struct Event {
        int down, repeat;
    };
    // Bit 0x8000 says the key is down now, bit 0x0001 that it was pressed since the last query. A
    // query clears the low bit, so the second reading never has it, and an auto-repeat does not
    // set it.
    struct Case {
        const char* what;
        std::vector<Event> events;
        int first, second;
    } cases[] = {
        {"untouched", {}, 0x0000, 0x0000},
        {"newly down", {{1, 0}}, 0x8001, 0x8000},
        {"pressed and released between queries", {{1, 0}, {0, 0}}, 0x0001, 0x0000},
        {"held with auto-repeats", {{1, 0}, {1, 1}, {1, 1}}, 0x8001, 0x8000},
        {"a repeat alone is no press", {{1, 1}}, 0x8000, 0x8000},
        {"released", {{1, 0}, {0, 0}, {1, 0}}, 0x8001, 0x8000},
    };
    for (const Case& c : cases) {
        InputReset();
        for (const Event& e : c.events)
            InputKeyEvent(VK_ESCAPE, e.down, e.repeat);
        // The cast drops any sign extension: as a signed 16-bit value 0x8001 is -32767 and would
        // not equal the expected number.
        EXPECT_EQ(static_cast<uint16_t>(InputKeyState(VK_ESCAPE)), c.first) << c.what;
        EXPECT_EQ(static_cast<uint16_t>(InputKeyState(VK_ESCAPE)), c.second) << c.what;
    }
}

TEST_F(Input, EachKeyKeepsItsOwnPressBit) {
    InputKeyEvent('A', 1, 0);
    InputKeyEvent(VK_UP, 1, 0);
    EXPECT_EQ(static_cast<uint16_t>(InputKeyState('A')), 0x8001);
    EXPECT_EQ(static_cast<uint16_t>(InputKeyState(VK_UP)), 0x8001) << "querying A leaves Up's bit";
    InputReleaseAllKeys();
    // A's press bit went with the query above, so 0 here means the release cleared the down bit
    // too.
    EXPECT_EQ(InputKeyState('A'), 0);
    // Codes outside the key range read as untouched; -1 is also what the key name lookups give for
    // an unknown name.
    EXPECT_EQ(InputKeyState(-1), 0);
    EXPECT_EQ(InputKeyState(kKeyCount), 0);
}

} // namespace
