// Shared by the reader's tests: the program started on the fixture pages,
// frames run one at a time, and the pointer, button, wheel and keys set so
// that the next frame sees them.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app/program.h"
#include "audio/xm_player.h"
#include "host/input.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_loop.h"
#include "reader/content.h"
#include "reader/state.h"
#include "tests/audio/xm_calls.h"

// Fixture pages: 1 long (120), 2 short (20), 3 exactly 34, 4 every tag (28),
// 5 a colour tag on line 1 (3), 6..12 short, 13 long.
enum FixturePage {
    kLong = 1,
    kShort = 2,
    kExact34 = 3,
    kTags = 4,
    kColourFirst = 5,
    kLongToo = 13
};
inline constexpr int kFixturePages = 13;

inline const std::vector<unsigned char>& FixtureBlob() {
    static std::vector<unsigned char> blob = [] {
        std::vector<unsigned char> b;
        if (FILE* f = std::fopen(FIXTURE_PAGES, "rb")) {
            int c;
            while ((c = std::fgetc(f)) != EOF)
                b.push_back(static_cast<unsigned char>(c));
            std::fclose(f);
        }
        return b;
    }();
    return blob;
}

// The program after its start-up, on the fixture pages, before any frame.
class Reader : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(FixtureBlob().empty()) << FIXTURE_PAGES;
        UsePageBlob(FixtureBlob().data(), FixtureBlob().size());
        HeadlessReset();
        ASSERT_EQ(StartUp(), 1);
        XmCalls::Reset();
    }
    // Every row a frame changed carried its mark, as a real screen needs.
    void TearDown() override { EXPECT_EQ(HeadlessUnmarkedRows(), 0); }
    // Shows page p at once, as the transition's midpoint would.
    static void Show(int32_t p) {
        ReaderState.selectedPage = p;
        ReaderState.shownPage = p;
        LoadPage(p);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            HeadlessMagazineFrame();
    }
    static void Pointer(int x, int y) {
        InputPostMessage(WindowMessage{MsgMouseMove, x, y, 0});
        InputTakeMessage();
    }
    static void Button(int down) {
        InputPostMessage(WindowMessage{down ? MsgButtonDown : MsgButtonUp, 0, 0, 0});
        InputTakeMessage();
    }
    static void Wheel(int notches) {
        for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) {
            InputPostMessage(WindowMessage{MsgWheel, 0, 0, notches < 0 ? -120 : 120});
            InputTakeMessage();
        }
    }
    static void Key(int vk, int down) { InputKeyEvent(vk, down, 0); }
};
