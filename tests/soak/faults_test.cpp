// Faults a reader's machine throws at the program, each of which must leave
// it running: it still leaves the intro on the click, and the magazine ends
// only when Esc is pressed at the frame limit, with exit code 0.
#include <gtest/gtest.h>

#include "app/program.h"
#include "display/keys.h"
#include "host/input.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_loop.h"
#include "reader/state.h"

namespace {

constexpr int kClick = 40;  // the click that leaves the intro
constexpr int kLimit = 400; // Esc from here on

struct Event {
    int frame;
    int kind; // a MessageKind, or 0 for a key
    int vk = 0, down = 0;
};

struct Fault {
    const char* name;
    int noAudio;
    int introLeftBy; // frame whose input leaves the intro
    Event events[6] = {};
};

// The events of each case; frames before kClick fall in the intro, after it
// in the reader.
const Fault kFaults[] = {
    // The error box first, closed by Return.
    {"NoAudioDevice", 1, kClick, {{5, 0, VK_RETURN, 1}, {7, 0, VK_RETURN, 0}}},
    {"FocusLostAndRegainedInBoth",
     0,
     kClick,
     {{10, MsgFocusLost}, {20, MsgFocusGained}, {100, MsgFocusLost}, {160, MsgFocusGained}}},
    {"MinimisedAndRestoredInBoth",
     0,
     kClick,
     {{10, MsgMinimised}, {25, MsgRestored}, {120, MsgMinimised}, {200, MsgRestored}}},
    {"FocusLostForGood", 0, kClick, {{100, MsgFocusLost}}},
    {"CloseRequestsInBoth", 0, kClick, {{15, MsgClose}, {90, MsgClose}, {91, MsgClose}}},
    {"EscHeldAcrossTheHandOver", 0, 20, {{20, 0, VK_ESCAPE, 1}, {150, 0, VK_ESCAPE, 0}}},
    // Taken once: it leaves the intro, and the magazine runs on.
    {"EscPressedAndReleasedWithinAFrame", 0, 20, {{20, 0, VK_ESCAPE, 1}, {20, 0, VK_ESCAPE, 0}}},
};

void PrintTo(const Fault& f, std::ostream* out) {
    *out << f.name;
}

int firstReaderFrame, lastFrame;

void Watch(int frame, const uint32_t*) {
    if (ReaderState.headingPhase > 0 && firstReaderFrame == 0) firstReaderFrame = frame;
    lastFrame = frame;
}

class Survives : public ::testing::TestWithParam<Fault> {};

TEST_P(Survives, AndEndsOnlyOnEscAtTheLimit) {
    const Fault& f = GetParam();
    HeadlessReset();
    if (f.noAudio) HeadlessAudioReset(1);
    firstReaderFrame = lastFrame = 0;
    HeadlessSetFrameHook(Watch);
    if (f.introLeftBy == kClick) {
        HeadlessButtonAt(kClick, 1);
        HeadlessButtonAt(kClick + 1, 0);
    }
    for (const Event& e : f.events) {
        if (e.frame == 0) break;
        if (e.kind)
            HeadlessMessageAt(e.frame, WindowMessage{e.kind, 0, 0, 0});
        else
            HeadlessKeyAt(e.frame, e.vk, e.down);
    }
    HeadlessSetFrameLimit(kLimit);

    EXPECT_EQ(RunHeadless(), 0);
    EXPECT_EQ(firstReaderFrame, f.introLeftBy + 1)
        << "the intro ends at the test after the way out";
    EXPECT_GE(lastFrame, kLimit) << "the magazine ended before Esc was pressed at the limit";
    EXPECT_LE(lastFrame, kLimit + 2);
}

INSTANTIATE_TEST_SUITE_P(Faults, Survives, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
