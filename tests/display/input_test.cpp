// Window messages and the asynchronous key state, as every backend sees them.
#include <gtest/gtest.h>

#include "display/input.h"
#include "display/keys.h"

namespace {

WindowMessage Move(int x, int y) { return WindowMessage{MsgMouseMove, x, y, 0}; }
WindowMessage Simple(int kind, int delta = 0) { return WindowMessage{kind, 0, 0, delta}; }

class Input : public ::testing::Test {
  protected:
    void SetUp() override { InputReset(); }
};

TEST_F(Input, TakesOneMessagePerCallSoAClickSpansTwoFrames) {
    InputPostMessage(Simple(MsgButtonDown));
    InputPostMessage(Simple(MsgButtonUp));
    EXPECT_EQ(InputMouseButton(), 0) << "nothing is taken in before the first call";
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
    EXPECT_EQ(InputPendingMessages(), 1);
    InputTakeMessage();
    EXPECT_EQ(InputMouseX(), 40);
    EXPECT_EQ(InputMouseY(), 50);
}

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
    struct Case { int x, y, wantX, wantY; } cases[] = {
        {-5, -1, 0, 0}, {800, 600, 799, 599}, {1200, 300, 799, 300}, {399, 299, 399, 299}};
    for (const Case& c : cases) {
        InputPostMessage(Move(c.x, c.y));
        InputTakeMessage();
        EXPECT_EQ(InputMouseX(), c.wantX) << c.x;
        EXPECT_EQ(InputMouseY(), c.wantY) << c.y;
    }
}

TEST_F(Input, WheelCountsOnePerMessageBySign) {
    struct Case { int delta, change; } cases[] = {{1, 1}, {120, 1}, {0, 1}, {-1, -1}, {-360, -1}};
    for (const Case& c : cases) {
        int before = InputWheelCount();
        InputPostMessage(Simple(MsgWheel, c.delta));
        InputTakeMessage();
        EXPECT_EQ(InputWheelCount() - before, c.change) << "delta " << c.delta;
    }
    InputSetWheel(1, 0);
    EXPECT_EQ(InputWheelCount(), 0);
}

TEST_F(Input, CloseRequestIsIgnoredWithCloseHandlingOff) {
    InputSetCloseHandling(0);
    InputPostMessage(Simple(MsgClose));
    InputTakeMessage();
    EXPECT_EQ(InputCloseRequested(), 0);
    InputSetCloseHandling(1);
    InputPostMessage(Simple(MsgClose));
    InputTakeMessage();
    EXPECT_EQ(InputCloseRequested(), 1);
}

TEST_F(Input, FocusAndMinimiseDecideWhetherTheProgramIsActive) {
    EXPECT_EQ(InputActive(), 1);
    InputPostMessage(Simple(MsgFocusLost));
    InputTakeMessage();
    EXPECT_EQ(InputActive(), 0);
    InputPostMessage(Simple(MsgFocusGained));
    InputPostMessage(Simple(MsgMinimised));
    InputTakeMessage();
    InputTakeMessage();
    EXPECT_EQ(InputActive(), 0);
    InputPostMessage(Simple(MsgRestored));
    InputTakeMessage();
    EXPECT_EQ(InputActive(), 1);
}

// Each row: the key events before a query, then the states of two queries in a row.
TEST_F(Input, KeyStateBits) {
    struct Event { int down, repeat; };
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
        for (const Event& e : c.events) InputKeyEvent(VK_ESCAPE, e.down, e.repeat);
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
    EXPECT_EQ(InputKeyState('A'), 0);
    EXPECT_EQ(InputKeyState(-1), 0);
    EXPECT_EQ(InputKeyState(kKeyCount), 0);
}

}  // namespace
