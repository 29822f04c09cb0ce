// The error box the program shows when the intro tune's output cannot be
// opened, driven headless: what closes it (and what does not), the intro it
// leaves to, and how its text is laid out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/error_box.h"
#include "app/program.h"
#include "audio/sid_player.h"
#include "audio/xm_player.h"
#include "display/keys.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_loop.h"
#include "reader/state.h"

namespace {

int lastBoxFrame, firstMagazineFrame;

void Watch(int frame, const uint32_t*) {
    if (ErrorBoxOpen()) lastBoxFrame = frame;
    if (ReaderState.headingPhase > 0 && firstMagazineFrame == 0) firstMagazineFrame = frame;
}

class ErrorBox : public ::testing::Test {
  protected:
    void SetUp() override {
        XmPlayer::Stop();
        SidPlayer::Stop();
        HeadlessReset();
        HeadlessAudioReset(1); // no audio device: the SID player's error
        HeadlessSetFrameHook(Watch);
        lastBoxFrame = firstMagazineFrame = 0;
    }
    void TearDown() override {
        HeadlessAudioReset(0);
        EXPECT_EQ(HeadlessUnmarkedRows(), 0); // as a real screen needs
    }
};

constexpr int kLimit = 60;      // Esc from here on: the box, then the intro end
constexpr int kIntroClick = 40; // leaves the intro once the box is closed

struct Input {
    int frame;
    char what; // 'k' key down, 'u' key up, 'm' move, 'd' button down, 'b' button up
    int a = 0, b = 0;
};

struct Case {
    const char* name;
    Input inputs[5];
    int lastBoxFrame; // the last frame that shows the box
};

// The OK button's centre, where the box puts it for a one-line text.
int OkX() {
    const ErrorBoxLayout at = ErrorBoxPlace(1);
    return (at.buttonLeft + at.buttonRight) / 2;
}
int OkY() {
    const ErrorBoxLayout at = ErrorBoxPlace(1);
    return (at.buttonTop + at.buttonBottom) / 2;
}

TEST_F(ErrorBox, ClosesOnReturnSpaceEscOrOkAndTheIntroFollows) {
    const Case cases[] = {
        {"Return", {{10, 'k', VK_RETURN}, {12, 'u', VK_RETURN}}, 10},
        {"Space", {{10, 'k', VK_SPACE}, {12, 'u', VK_SPACE}}, 10},
        {"Esc, which the intro does not see again",
         {{10, 'k', VK_ESCAPE}, {30, 'u', VK_ESCAPE}},
         10},
        {"a click on OK", {{8, 'm', OkX(), OkY()}, {10, 'd'}, {12, 'b'}}, 12},
        // None of these closes it; the Esc at the limit does.
        {"a click beside the box", {{8, 'm', 100, 100}, {10, 'd'}, {12, 'b'}}, kLimit},
        {"pressed on OK, released off it",
         {{8, 'm', OkX(), OkY()}, {10, 'd'}, {11, 'm', 100, 100}, {12, 'b'}},
         kLimit},
        {"pressed off OK, released on it",
         {{8, 'm', 100, 100}, {10, 'd'}, {11, 'm', OkX(), OkY()}, {12, 'b'}},
         kLimit},
        {"Return held down since before the box",
         {{0, 'k', VK_RETURN}, {20, 'u', VK_RETURN}},
         kLimit},
        {"another key", {{10, 'k', VK_UP}, {12, 'u', VK_UP}}, kLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const Input& in : c.inputs) {
            if (in.frame == 0 && in.what == 0) break;
            if (in.what == 'k' || in.what == 'u') HeadlessKeyAt(in.frame, in.a, in.what == 'k');
            if (in.what == 'm') HeadlessMoveAt(in.frame, in.a, in.b);
            if (in.what == 'd' || in.what == 'b') HeadlessButtonAt(in.frame, in.what == 'd');
        }
        HeadlessMoveAt(kIntroClick - 1, 400, 550);
        HeadlessButtonAt(kIntroClick, 1);
        HeadlessButtonAt(kIntroClick + 1, 0);
        HeadlessSetFrameLimit(kLimit);
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunHeadless(), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lastBoxFrame, c.lastBoxFrame);
        EXPECT_EQ(HeadlessErrorCount(), 1) << "shown once";
        EXPECT_EQ(err.rfind("Error: ", 0), 0u) << err;
        if (c.lastBoxFrame < kIntroClick)
            EXPECT_EQ(firstMagazineFrame, kIntroClick + 1) << "the intro runs until its click";
        else
            EXPECT_GT(firstMagazineFrame, kLimit) << "the intro ran after the limit's Esc";
    }
}

TEST_F(ErrorBox, ShowsOverTheIntrosFirstPictureAndGoesWhenClosed) {
    // The intro's first picture where the audio output opens.
    HeadlessAudioReset(0);
    ASSERT_EQ(StartUp(), 1);
    ASSERT_FALSE(ErrorBoxOpen());
    ASSERT_EQ(IntroPass(), 1);
    HeadlessShowPass();
    const std::vector<uint32_t> intro(HeadlessLastFrame(), HeadlessLastFrame() + 800 * 600);
    SidPlayer::Stop();

    HeadlessReset();
    HeadlessAudioReset(1);
    HeadlessKeyAt(3, VK_RETURN, 1);
    ASSERT_EQ(StartUp(), 1);
    ASSERT_TRUE(ErrorBoxOpen());
    ASSERT_EQ(ErrorBoxPass(), 1);
    HeadlessShowPass();
    const uint32_t* shown = HeadlessLastFrame();
    const ErrorBoxLayout at = ErrorBoxPlace(1);
    EXPECT_EQ(shown[(at.top + 5) * 800 + at.left + 5], 0x902020u) << "the title bar";
    int differ = 0; // outside the box, its shadow and the pointer
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool box = x >= at.left && x <= at.right + 6 && y >= at.top && y <= at.bottom + 6;
            const bool pointer = x < 16 && y < 16; // where the mouse is at first
            differ += !box && !pointer && shown[y * 800 + x] != intro[y * 800 + x];
        }
    EXPECT_EQ(differ, 0) << "the box is shown over the intro's first picture";
    while (ErrorBoxPass())
        HeadlessShowPass();
    EXPECT_EQ(HeadlessFrameCount(), 3);
    ASSERT_EQ(IntroPass(), 1);
    HeadlessShowPass();
    EXPECT_NE(HeadlessLastFrame()[(at.top + 5) * 800 + at.left + 5], 0x902020u) << "gone";
}

// The window's close button (a window, not full screen) ends the program
// from the box as from the intro, with exit code 0, nothing presented after
// it; a close request in full screen changes nothing there either (the
// limit's Esc closes the box). Stepped too, as the browser steps.
TEST_F(ErrorBox, AClosedWindowEndsTheProgramFromIt) {
    struct Case {
        const char* what;
        MessageKind message;
        int lastBoxFrame;
        int ends; // the flow ends at the box's last frame
    } cases[] = {
        {"the close button", MsgWindowClosed, 10, 1},
        {"a close request in full screen", MsgClose, kLimit, 0},
    };
    for (const Case& c : cases)
        for (int stepped = 0; stepped < 2; ++stepped) {
            SCOPED_TRACE(std::string(c.what) + (stepped ? ", stepped" : ""));
            SetUp();
            HeadlessMessageAt(10, WindowMessage{c.message, 0, 0, 0});
            HeadlessSetFrameLimit(kLimit);
            testing::internal::CaptureStderr();
            if (stepped) {
                ASSERT_EQ(StartUp(), 1);
                ResetFlow();
                for (uint32_t ms = 0;
                     HeadlessFrameCount() <= kLimit && HeadlessStepAt(ms) != FlowEnded; ms += 17) {
                }
            } else {
                EXPECT_EQ(RunHeadless(), 0);
            }
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(lastBoxFrame, c.lastBoxFrame);
            EXPECT_EQ(Flow.stage == FlowEnded && HeadlessFrameCount() == c.lastBoxFrame, c.ends);
        }
}

TEST_F(ErrorBox, TheStepByStepFlowShowsItBeforeTheIntroToo) {
    HeadlessKeyAt(4, VK_RETURN, 1);
    ASSERT_EQ(StartUp(), 1);
    ResetFlow();
    uint32_t now = 0;
    while (HeadlessFrameCount() < 8)
        ASSERT_EQ(HeadlessStepAt(now += 16), FlowIntro);
    EXPECT_EQ(lastBoxFrame, 4) << "the box, then the intro from the next step on";
    EXPECT_FALSE(ErrorBoxOpen());
}

TEST(ErrorBoxText, IsBrokenBetweenWordsIntoAtMostEightLines) {
    struct Row {
        const char* text;
        std::vector<std::string> lines;
    } rows[] = {
        {"", {}},
        {"No sound device is installed.", {"No sound device is installed."}},
        {"Audio target 'pulseaudio' not available: the connection to the server was refused",
         {"Audio target 'pulseaudio' not available: the", "connection to the server was refused"}},
        {"two\nlines", {"two", "lines"}},
        {"a-word-longer-than-any-line-of-the-box-can-hold-at-all",
         {"a-word-longer-than-any-line-of-the-box-can-h", "old-at-all"}},
        {"1\n2\n3\n4\n5\n6\n7\n8", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9", {"1", "2", "3", "4", "5", "6", "7", "8..."}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        char out[kErrorBoxLines][kErrorBoxColumns + 1];
        const int n = WrapErrorText(r.text, out);
        ASSERT_EQ(n, static_cast<int>(r.lines.size()));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(out[i], r.lines[static_cast<size_t>(i)]);
            EXPECT_LE(std::strlen(out[i]), static_cast<size_t>(kErrorBoxColumns));
        }
    }
}

} // namespace
